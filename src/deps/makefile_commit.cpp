// The commit of a new makefile.
//
// Steps, each of which may end the run before the rename without touching the makefile:
//   1. find the file the name finally stands for (symbolic links followed; the link stays);
//   2. create "_ardvex_.tmp" beside it exclusively (mode 0600, no link followed): an existing
//      one means another run holds the makefile, or a crash left the file behind;
//   3. write the whole content, give it the old mode (and owner), sync, close;
//   4. check that the makefile is still what was read (same file, size, time and bytes);
//   5. rename over the target, then sync the directory so that the rename itself lasts.
// The temporary file is registered for the signal cleanup while it exists and removed on
// every failure. When no temporary file can live beside the makefile, the content is
// written in place instead: checked first, then written in one pass and cut to length; a
// write or cut that fails puts the old content back.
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
std::string directory_of(const std::string& name) {
  std::string directory = name.substr(0, base_name_offset(name));
  if (directory.empty() || directory.back() == ':') directory += '.';
  return directory;
}

// Pieces in which the makefile is read: a makefile of a large tree is never held whole.
constexpr size_t kReadPiece = 256 * 1024;

// Reads the file in pieces, handing each to take; false with *error set when it cannot be
// opened or read.
template <typename Take>
bool read_in_pieces(const std::string& name, int* error, Take take) {
  std::unique_ptr<platform::File> file = platform::services().open(name, platform::OpenMode::read, error);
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
bool unchanged_since_read(const std::string& name, const OldMakefile& old) {
  platform::Services& os = platform::services();
  std::optional<platform::FileStat> now = os.stat(name);
  if (!old.existed) return !now;
  if (!now || now->device != old.stat.device || now->inode != old.stat.inode ||
      now->size != old.stat.size || now->mtime_ns != old.stat.mtime_ns)
    return false;
  ContentDigest digest;
  int error = 0;
  if (!read_in_pieces(name, &error, [&](std::string_view bytes) { digest.add(bytes); }))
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

size_t total_size(const std::vector<std::string_view>& pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  return size;
}

// The temporary file from its creation to its rename: registered for the signal cleanup,
// and removed when the commit does not get as far as the rename.
class TempFile {
 public:
  explicit TempFile(std::string name)
      : name_(std::move(name)),
        slot_(platform::register_temp_file(platform::services().host_path(name_))) {}
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (renamed_) return;
    platform::unregister_temp_file(slot_);
    // Listings cached while the failure happened may be stale or failed themselves.
    platform::services().invalidate_cache();
    platform::services().remove(name_);
  }
  void renamed() {
    platform::unregister_temp_file(slot_);
    renamed_ = true;
  }

 private:
  std::string name_;
  int slot_;
  bool renamed_ = false;
};

class TempReplacement : public MakefileReplacement {
 public:
  TempReplacement(const std::string& name, const std::string& target, const std::string& temp_name,
                  std::unique_ptr<platform::File> file, const OldMakefile& old)
      : name_(name), target_(target), temp_(temp_name), temp_name_(temp_name),
        file_(std::move(file)), old_(old) {}

  void write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (!write_all(*file_, bytes)) fail(name_, errno);
    // The disk starts on what is written while the rest is made, so that the sync before
    // the rename has only the last part to wait for.
    written_ += static_cast<long long>(bytes.size());
    if (written_ - handed_to_disk_ >= kWritebackStep) {
      file_->start_writeback(handed_to_disk_, written_ - handed_to_disk_);
      handed_to_disk_ = written_;
    }
  }

  void finish() override {
    platform::Services& os = platform::services();
    const MakefileHostFacts& host = makefile_host_facts();
    errno = 0;
    if (old_.existed && host.may_change_owner() &&
        file_->set_owner(old_.stat.uid, old_.stat.gid) != 0)
      fail(name_, errno);
    const unsigned mode = old_.existed ? (old_.stat.mode & 07777) : host.creation_mode();
    errno = 0;
    if (file_->set_mode(mode) != 0) fail(name_, errno);
    errno = 0;
    if (file_->sync() != 0) fail(name_, errno);
    errno = 0;
    const int closed = file_->close();
    file_.reset();
    if (closed != 0) fail(name_, errno);

    if (!unchanged_since_read(target_, old_)) fail_changed(name_);
    int error = 0;
    if (!os.rename(temp_name_, target_, &error)) fail(name_, error);
    temp_.renamed();

    error = 0;
    std::unique_ptr<platform::File> directory =
        os.open(directory_of(target_), platform::OpenMode::read, &error);
    if (!directory) fail(name_, error);
    errno = 0;
    if (directory->sync() != 0 || directory->close() != 0) fail(name_, errno);
  }

 private:
  std::string name_;
  std::string target_;
  TempFile temp_;
  std::string temp_name_;
  std::unique_ptr<platform::File> file_;
  const OldMakefile& old_;
  static constexpr long long kWritebackStep = 1024 * 1024;
  long long written_ = 0;
  long long handed_to_disk_ = 0;
};

// A write in place that stopped part way (a full disk, an I/O error) has left part of the
// new text over the old one: the old content goes back at the start and the file is cut to
// its old size (a makefile that did not exist is removed again), then the run ends with
// the failure's own reason.
[[noreturn]] void fail_in_place(const std::string& name, const OldMakefile& old,
                                platform::File& file, int error) {
  if (old.existed) {
    if (file.seek(0, 0) == 0 && write_all(file, old.content))
      file.truncate(static_cast<long long>(old.content.size()));
    file.close();
  } else {
    file.close();
    platform::services().remove(name);
  }
  fail(name, error);
}

// The checks of a makefile after it is read: it must be a regular file that may be
// written.
void check_old_makefile(const std::string& name, OldMakefile& old) {
  platform::Services& os = platform::services();
  std::optional<platform::FileStat> after = os.stat(name);
  if (!after || !after->regular) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  std::optional<unsigned> attributes = os.get_attributes(name);
  if (!attributes || (*attributes & platform::ATTR_READ_ONLY))
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  old.existed = true;
  old.stat = *after;
}

void write_in_place(const std::string& name, const OldMakefile& old,
                    const std::vector<std::string_view>& text) {
  platform::Services& os = platform::services();
  if (!unchanged_since_read(name, old)) fail_changed(name);
  int error = 0;
  std::unique_ptr<platform::File> file = os.open(
      name, old.existed ? platform::OpenMode::read_write : platform::OpenMode::create_truncate,
      &error);
  if (!file) {
    if (!old.existed) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
    fail(name, error);
  }
  errno = 0;
  if (file->seek(0, 0) != 0) fail(name, errno);
  // One pass means one write: the pieces are joined first (this fallback is rare).
  std::string joined;
  joined.reserve(total_size(text));
  for (std::string_view piece : text) joined += piece;
  if (!write_all(*file, std::string_view(joined))) fail_in_place(name, old, *file, errno);
  errno = 0;
  if (file->truncate(static_cast<long long>(joined.size())) != 0)
    fail_in_place(name, old, *file, errno);
  errno = 0;
  if (file->sync() != 0) fail(name, errno);
  errno = 0;
  if (file->close() != 0) fail(name, errno);
}

}  // namespace

OldMakefile read_old_makefile(const std::string& name) {
  platform::Services& os = platform::services();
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
  check_old_makefile(name, old);
  old.content = std::move(*content);
  old.digest.add(old.content);
  return old;
}

OldMakefile read_old_makefile_frame(const std::string& name, std::string_view line_end,
                                    MakefileFrame& frame) {
  platform::Services& os = platform::services();
  OldMakefile old;
  MakefileLayoutReader layout(line_end);
  std::optional<platform::FileStat> before = os.stat(name);
  if (before && !before->regular) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  int error = 0;
  const bool read = read_in_pieces(name, &error, [&](std::string_view bytes) {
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
  check_old_makefile(name, old);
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
    file_ = platform::services().open(name_, platform::OpenMode::read, &error);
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

void commit_makefile(const std::string& name, const OldMakefile& old, const std::string& text,
                     bool announce_temp) {
  commit_makefile(name, old, std::vector<std::string_view>{text}, announce_temp);
}

std::unique_ptr<MakefileReplacement> begin_replacement(const std::string& name,
                                                       const OldMakefile& old, bool announce_temp) {
  platform::Services& os = platform::services();
  std::optional<std::string> target = makefile_host_facts().final_target(name);
  if (!target || (old.existed && old.stat.nlink > 1)) return nullptr;
  const std::string temp_name =
      target->substr(0, base_name_offset(*target)) + std::string(kTempName);
  int error = 0;
  std::unique_ptr<platform::File> file =
      os.open(temp_name, platform::OpenMode::create_exclusive, &error);
  if (file) {
    auto replacement = std::make_unique<TempReplacement>(name, *target, temp_name, std::move(file), old);
    if (announce_temp) diag::progress(Msg::MkfCreatingTemp, temp_name);
    return replacement;
  }
  if (refuses_new_files(error)) return nullptr;
  // No directory to create the makefile in: it can be neither opened nor created.
  if (!old.existed && (error == ENOENT || error == ENOTDIR))
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  diag::fatal_exit(5, Msg::MkfCantOpenTempReason, temp_name, reason(error));
}

void commit_makefile(const std::string& name, const OldMakefile& old,
                     const std::vector<std::string_view>& text, bool announce_temp) {
  if (std::unique_ptr<MakefileReplacement> replacement = begin_replacement(name, old, announce_temp)) {
    for (std::string_view piece : text) replacement->write(piece);
    replacement->finish();
    return;
  }
  write_in_place(name, old, text);
}

}  // namespace ardvex::deps
