// The commit of a new makefile.
//
// Steps, each of which may end the run before the rename without touching the makefile:
//   1. find the file the name finally stands for (symbolic links followed; the link stays);
//   2. create "_ardvex_.tmp" beside it exclusively (mode 0600, no link followed): an existing
//      one means another run holds the makefile, or a crash left the file behind; give it
//      the old owner and group;
//   3. write the whole content, give it the old mode, sync;
//   4. check that the makefile is still what was read (same file, size, time and bytes);
//   5. check that "_ardvex_.tmp" still names the file written (device and inode of the
//      descriptor, open all along), rename it over the target, close it, then sync the
//      directory so that the rename itself lasts.
// The temporary file is registered for the signal cleanup while it exists and removed on
// every failure. When no temporary file can live beside the makefile, or it could not get
// the old owner and group, the content is written in place instead, under the same lock
// (where the directory takes it) and a lock on the makefile itself: checked under them,
// then written in one pass and cut to length with the signals held back; a write or cut
// that fails puts the old content back.
#include "deps/makefile_commit.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include "deps/file_types.h"
#include "deps/makefile_host.h"
#include "diag/report.h"
#include "platform/signals.h"

namespace ardvex::deps {

using diag::Msg;

namespace {

constexpr std::string_view kTempName = "_ardvex_.tmp";

std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

[[noreturn]] void fail(const std::string& name, int error) {
  diag::fatal_exit(5, Msg::MkfCantUpdateReason, name, reason(error));
}

[[noreturn]] void fail_changed(const std::string& name) {
  diag::fatal_exit(5, Msg::MkfCantUpdateReason, name, diag::text(Msg::MkfChangedMeanwhile));
}

// A directory that will not take a new file (then the content is written in place).
bool refuses_new_files(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The directory part of name, as a name the platform can open.
std::string directory_of(platform::Services& os, const std::string& name) {
  std::string directory = name.substr(0, base_name_offset(platform::style_traits(os), name));
  if (directory.empty() || directory.back() == ':') directory += '.';
  return directory;
}

// Pieces in which the makefile is read: a makefile of a large tree is never held whole.
constexpr size_t kReadPiece = 256 * 1024;

// Reads the file in pieces, handing each to take; false with *error set when it cannot be
// opened or read.
template <typename Take>
bool read_in_pieces(platform::Services& os, const std::string& name, int* error, Take take) {
  std::unique_ptr<platform::File> file = os.open(name, platform::OpenMode::read, error);
  if (!file) return false;
  std::string buffer(kReadPiece, '\0');
  for (;;) {
    errno = 0;
    long n = file->read(buffer.data(), buffer.size());
    if (n < 0) {
      *error = errno != 0 ? errno : EIO;
      return false;
    }
    if (n == 0) break;
    take(std::string_view(buffer.data(), static_cast<size_t>(n)));
  }
  file->close();
  return true;
}

// True when the makefile is still the file that was read: the same file, size and time,
// and the same bytes (by their digest).
bool unchanged_since_read(platform::Services& os, const std::string& name, const OldMakefile& old) {
  std::optional<platform::FileStat> now = os.stat(name);
  if (!old.existed) return !now;
  if (!now || now->device != old.stat.device || now->inode != old.stat.inode ||
      now->size != old.stat.size || now->mtime_ns != old.stat.mtime_ns)
    return false;
  ContentDigest digest;
  int error = 0;
  if (!read_in_pieces(os, name, &error, [&](std::string_view bytes) { digest.add(bytes); }))
    return false;
  return digest == old.digest;
}

// Writes all of text into file at its current position; false with errno on failure.
bool write_all(platform::File& file, std::string_view text) {
  errno = 0;
  long written = file.write(text.data(), text.size());
  if (written == static_cast<long>(text.size())) return true;
  if (errno == 0) errno = EIO;
  return false;
}

// "_ardvex_.tmp" beside the makefile's target: the lock against a second run and, unless
// the content goes in place, the new makefile. From its creation to its rename (or its
// removal) it is registered for the signal cleanup; creating and registering it is one
// step that no signal cuts in two, and so are the rename and the unregistering. Its
// descriptor stays open to the end, so that its device and inode keep naming it: a name
// that no longer stands for them belongs to someone else and is never renamed or removed.
class LockFile {
 public:
  // Creates name exclusively; null with *error set when it cannot be created.
  static std::unique_ptr<LockFile> create(platform::Services& os, const std::string& name, int* error) {
    // Worked out while the file does not exist yet: afterwards a signal could come first.
    const std::string host_path = os.host_path(name);
    std::unique_ptr<LockFile> lock(new LockFile(os, name));
    {
      platform::DeferredSignals hold;
      lock->file_ = os.open(name, platform::OpenMode::create_exclusive, error);
      if (!lock->file_) {
        lock->gone_ = true;  // never made: nothing to remove
        return nullptr;
      }
      lock->slot_ = platform::register_temp_file(host_path);
    }
    errno = 0;
    std::optional<platform::FileStat> identity = lock->file_->stat();
    if (!identity) {
      *error = errno != 0 ? errno : EIO;
      return nullptr;  // removed again
    }
    lock->identity_ = *identity;
    lock->identity_known_ = true;
    return lock;
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  // Removes the file unless it was renamed or its name stands for another file now.
  ~LockFile() {
    if (gone_) return;
    platform::DeferredSignals hold;
    platform::unregister_temp_file(slot_);
    // Listings cached while the failure happened may be stale or failed themselves.
    os_.invalidate_cache();
    std::optional<platform::FileStat> entry = os_.stat_entry(name_);
    if (!entry || !identity_known_ || same_file(*entry)) os_.remove(name_);
  }

  const std::string& name() const { return name_; }
  platform::File& file() { return *file_; }
  // What the file was when created (its owner and group among it).
  const platform::FileStat& identity() const { return identity_; }

  // Renames the file over target once its name is seen to stand for it still; fails the
  // run (the target untouched) when it does not, or when the rename fails.
  void rename_over(const std::string& target, const std::string& makefile) {
    platform::DeferredSignals hold;
    errno = 0;
    std::optional<platform::FileStat> entry = os_.stat_entry(name_);
    if (!entry && errno != ENOENT) fail(makefile, errno);
    if (!entry || !same_file(*entry)) {
      // Not ours any more: nothing is removed on the way out.
      platform::unregister_temp_file(slot_);
      gone_ = true;
      diag::fatal_exit(5, Msg::MkfCantUpdateReason, makefile,
                       diag::format(diag::text(Msg::MkfLockLost), name_));
    }
    int error = 0;
    if (!os_.rename(name_, target, &error)) fail(makefile, error);
    platform::unregister_temp_file(slot_);
    gone_ = true;
  }

  // Closes the descriptor (the file stays); 0, or -1 with errno.
  int close() {
    errno = 0;
    return file_->close();
  }

 private:
  LockFile(platform::Services& os, std::string name) : os_(os), name_(std::move(name)) {}

  bool same_file(const platform::FileStat& entry) const {
    return entry.regular && entry.device == identity_.device && entry.inode == identity_.inode;
  }

  platform::Services& os_;
  std::string name_;
  std::unique_ptr<platform::File> file_;
  int slot_ = -1;
  platform::FileStat identity_;  // of the open descriptor
  bool identity_known_ = false;
  bool gone_ = false;  // renamed, or no longer ours: nothing to remove
};

// The lock beside target for a new content of name; null when the directory refuses new
// files (then the content goes in place). A lock held already, and other failures, end
// the run.
std::unique_ptr<LockFile> take_lock(platform::Services& os, const std::string& name,
                                    const OldMakefile& old, const std::string& target) {
  const std::string temp_name =
      target.substr(0, base_name_offset(platform::style_traits(os), target)) + std::string(kTempName);
  int error = 0;
  if (std::unique_ptr<LockFile> lock = LockFile::create(os, temp_name, &error)) return lock;
  if (refuses_new_files(error)) return nullptr;
  // No directory to create the makefile in: it can be neither opened nor created.
  if (!old.existed && (error == ENOENT || error == ENOTDIR))
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  if (error == EEXIST) diag::fatal_exit(5, Msg::MkfLockExists, temp_name, reason(error));
  diag::fatal_exit(5, Msg::MkfCantOpenTempReason, temp_name, reason(error));
}

// Gives the new file the old one's owner and group. False when they cannot be kept (the
// process may not give the file away, or is no member of the group): the content then goes
// in place. Other failures end the run.
bool keep_owner(platform::Services& os, const std::string& name, const OldMakefile& old,
                LockFile& lock, const MakefileHostFacts& facts) {
  if (!old.existed) return true;
  const platform::FileStat& made = lock.identity();
  if (made.uid == old.stat.uid && made.gid == old.stat.gid) return true;
  if (made.uid != old.stat.uid && !facts.may_change_owner(os)) return false;
  errno = 0;
  if (lock.file().set_owner(old.stat.uid, old.stat.gid) == 0) return true;
  if (errno == EPERM || errno == EINVAL) return false;
  fail(name, errno);
}

class TempReplacement : public MakefileReplacement {
 public:
  TempReplacement(platform::Services& os, const std::string& name, const std::string& target,
                  std::unique_ptr<LockFile> lock, const OldMakefile& old, unsigned creation_mode)
      : os_(os), name_(name), target_(target), lock_(std::move(lock)), old_(old),
        creation_mode_(creation_mode) {}

  void write(std::string_view bytes) override {
    if (bytes.empty()) return;
    platform::File& file = lock_->file();
    if (!write_all(file, bytes)) fail(name_, errno);
    // The disk starts on what is written while the rest is made, so that the sync before
    // the rename has only the last part to wait for.
    written_ += static_cast<long long>(bytes.size());
    if (written_ - handed_to_disk_ >= kWritebackStep) {
      file.start_writeback(handed_to_disk_, written_ - handed_to_disk_);
      handed_to_disk_ = written_;
    }
  }

  void finish() override {
    platform::Services& os = os_;
    platform::File& file = lock_->file();
    const unsigned mode = old_.existed ? (old_.stat.mode & 07777) : creation_mode_;
    errno = 0;
    if (file.set_mode(mode) != 0) fail(name_, errno);
    errno = 0;
    if (file.sync() != 0) fail(name_, errno);

    if (!unchanged_since_read(os, target_, old_)) fail_changed(name_);
    lock_->rename_over(target_, name_);
    // Closed only now: until the rename its open descriptor kept its inode from being
    // given to another file. Everything was synced before.
    if (lock_->close() != 0) fail(name_, errno);

    int error = 0;
    std::unique_ptr<platform::File> directory =
        os.open(directory_of(os, target_), platform::OpenMode::read, &error);
    if (!directory) fail(name_, error);
    errno = 0;
    if (directory->sync() != 0 || directory->close() != 0) fail(name_, errno);
  }

 private:
  platform::Services& os_;
  std::string name_;
  std::string target_;
  std::unique_ptr<LockFile> lock_;
  const OldMakefile& old_;
  unsigned creation_mode_;  // the mode of a new makefile
  static constexpr long long kWritebackStep = 1024 * 1024;
  long long written_ = 0;
  long long handed_to_disk_ = 0;
};

// A write in place that stopped part way (a full disk, an I/O error) has left part of the
// new text over the old one: the old content goes back at the start and the file is cut to
// its old size (a makefile that did not exist is removed again), then the run ends with
// the failure's own reason. Called with the signals held back.
[[noreturn]] void fail_in_place(platform::Services& os, const std::string& name, const OldMakefile& old,
                                platform::File& file, int error) {
  if (old.existed) {
    if (file.seek(0, 0) == 0 && write_all(file, old.content))
      file.truncate(static_cast<long long>(old.content.size()));
    file.close();
  } else {
    file.close();
    os.remove(name);
  }
  fail(name, error);
}

// The checks of a makefile after it is read: it must be a regular file that may be
// written.
void check_old_makefile(platform::Services& os, const std::string& name, OldMakefile& old) {
  std::optional<platform::FileStat> after = updatable_makefile(os, name);
  if (!after) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  old.existed = true;
  old.stat = *after;
}

// Another run writing in place holds the makefile's own lock; the lock file beside it is
// taken too where the directory takes new files, so that a run that would replace the
// makefile waits its turn as well.
void write_in_place(platform::Services& os, const MakefileHostFacts& facts, const std::string& name,
                    const OldMakefile& old,
                    const ContentPieces& text) {
  std::unique_ptr<LockFile> lock;
  if (std::optional<std::string> target = facts.final_target(os, name))
    lock = take_lock(os, name, old, *target);
  if (!old.existed && !unchanged_since_read(os, name, old)) fail_changed(name);
  int error = 0;
  std::unique_ptr<platform::File> file = os.open(
      name, old.existed ? platform::OpenMode::read_write : platform::OpenMode::create_truncate,
      &error);
  if (!file) {
    if (!old.existed) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
    fail(name, error);
  }
  errno = 0;
  // A file system without such locks leaves only the lock file to keep runs apart.
  if (file->lock_exclusive() != 0 && (errno == EWOULDBLOCK || errno == EAGAIN))
    diag::fatal_exit(5, Msg::MkfCantUpdateReason, name, diag::text(Msg::MkfBusy));
  if (old.existed) {
    // Under the locks: the file opened is the one read, and nobody changed it meanwhile.
    std::optional<platform::FileStat> opened = file->stat();
    if (!opened || opened->device != old.stat.device || opened->inode != old.stat.inode ||
        !unchanged_since_read(os, name, old))
      fail_changed(name);
  }
  {
    // From the first byte written to the sync of the cut, a signal would leave a mixture
    // of the two texts: it waits, and ends the run once the makefile is whole again.
    platform::DeferredSignals hold;
    errno = 0;
    if (file->seek(0, 0) != 0) fail(name, errno);
    // Small pieces are gathered into writes of kInPlaceWrite bytes or more (a small
    // makefile goes in one write).
    constexpr size_t kInPlaceWrite = 64 * 1024;
    std::string gathered;
    long long size = 0;
    auto write_gathered = [&] {
      if (!write_all(*file, std::string_view(gathered))) fail_in_place(os, name, old, *file, errno);
      size += static_cast<long long>(gathered.size());
      gathered.clear();
    };
    text([&](std::string_view piece) {
      gathered += piece;
      if (gathered.size() >= kInPlaceWrite) write_gathered();
    });
    if (!gathered.empty()) write_gathered();
    errno = 0;
    if (file->truncate(size) != 0) fail_in_place(os, name, old, *file, errno);
    errno = 0;
    if (file->sync() != 0) fail(name, errno);
  }
  errno = 0;
  if (file->close() != 0) fail(name, errno);
}

}  // namespace

std::optional<platform::FileStat> updatable_makefile(platform::Services& os, const std::string& name) {
  std::optional<platform::FileStat> stat = os.stat(name);
  if (!stat || !stat->regular) return std::nullopt;
  std::optional<unsigned> attributes = os.get_attributes(name);
  if (!attributes || (*attributes & platform::ATTR_READ_ONLY)) return std::nullopt;
  return stat;
}

OldMakefile read_old_makefile(platform::Services& os, const std::string& name) {
  OldMakefile old;
  // Not read at all when it is no regular file (a FIFO would block the read).
  std::optional<platform::FileStat> before = os.stat(name);
  if (before && !before->regular) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  int error = 0;
  std::optional<std::string> content = os.read_file(name, &error);
  if (!content) {
    if (error == ENOENT) return old;
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  }
  check_old_makefile(os, name, old);
  old.content = std::move(*content);
  old.digest.add(old.content);
  return old;
}

OldMakefile read_old_makefile_frame(platform::Services& os, const std::string& name,
                                    std::string_view line_end,
                                    MakefileFrame& frame) {
  OldMakefile old;
  MakefileLayoutReader layout(line_end);
  std::optional<platform::FileStat> before = os.stat(name);
  if (before && !before->regular) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  int error = 0;
  const bool read = read_in_pieces(os, name, &error, [&](std::string_view bytes) {
    old.digest.add(bytes);
    layout.add(bytes);
  });
  if (!read) {
    if (error == ENOENT) {
      frame = MakefileLayoutReader(line_end).finish();
      frame.opening = frame.opening.substr(line_end.size());  // a new file: markers only
      return OldMakefile{};
    }
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  }
  check_old_makefile(os, name, old);
  frame = layout.finish();
  return old;
}

void OldMakefileReader::close() {
  if (file_) file_->close();
  file_.reset();
  position_ = -1;
}

std::string_view OldMakefileReader::read(long long offset, size_t size) {
  if (!file_) {
    int error = 0;
    file_ = os_.open(name_, platform::OpenMode::read, &error);
    if (!file_) fail(name_, error);
  }
  if (position_ != offset) {
    errno = 0;
    if (file_->seek(offset, 0) != offset) fail(name_, errno);
    position_ = offset;
  }
  if (size > kReadPiece) size = kReadPiece;
  if (buffer_.size() < size) buffer_.resize(size);
  errno = 0;
  long n = file_->read(buffer_.data(), size);
  if (n < 0) {
    position_ = -1;
    fail(name_, errno);
  }
  position_ += n;
  return std::string_view(buffer_.data(), static_cast<size_t>(n));
}

void commit_makefile(platform::Services& os, const diag::Reporter& reporter, const MakefileHostFacts& facts,
                     const std::string& name, const OldMakefile& old, const std::string& text, bool announce_temp) {
  commit_makefile(os, reporter, facts, name, old, std::vector<std::string_view>{text}, announce_temp);
}

std::unique_ptr<MakefileReplacement> begin_replacement(platform::Services& os, const diag::Reporter& reporter,
                                                       const MakefileHostFacts& facts,
                                                       const std::string& name,
                                                       const OldMakefile& old, bool announce_temp) {
  std::optional<std::string> target = facts.final_target(os, name);
  if (!target || (old.existed && old.stat.nlink > 1)) return nullptr;
  std::unique_ptr<LockFile> lock = take_lock(os, name, old, *target);
  if (!lock || !keep_owner(os, name, old, *lock, facts)) return nullptr;
  const std::string temp_name = lock->name();
  auto replacement = std::make_unique<TempReplacement>(os, name, *target, std::move(lock), old,
                                                        facts.creation_mode(os));
  if (announce_temp) diag::progress(reporter, Msg::MkfCreatingTemp, temp_name);
  return replacement;
}

void commit_makefile(platform::Services& os, const diag::Reporter& reporter, const MakefileHostFacts& facts,
                     const std::string& name, const OldMakefile& old, const std::vector<std::string_view>& text,
                     bool announce_temp) {
  if (std::unique_ptr<MakefileReplacement> replacement =
          begin_replacement(os, reporter, facts, name, old, announce_temp)) {
    for (std::string_view piece : text) replacement->write(piece);
    replacement->finish();
    return;
  }
  write_in_place(os, facts, name, old, [&](const std::function<void(std::string_view)>& put) {
    for (std::string_view piece : text) put(piece);
  });
}

void commit_makefile_in_place(platform::Services& os, const MakefileHostFacts& facts,
                              const std::string& name,
                              const OldMakefile& old, const ContentPieces& pieces) {
  write_in_place(os, facts, name, old, pieces);
}

}  // namespace ardvex::deps
