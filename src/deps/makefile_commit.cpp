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

// True when the makefile is still the file that was read, byte for byte.
bool unchanged_since_read(const std::string& name, const OldMakefile& old) {
  platform::Services& os = platform::services();
  std::optional<platform::FileStat> now = os.stat(name);
  if (!old.existed) return !now;
  if (!now || now->device != old.stat.device || now->inode != old.stat.inode ||
      now->size != old.stat.size || now->mtime_ns != old.stat.mtime_ns)
    return false;
  std::optional<std::string> content = os.read_file(name);
  return content && *content == old.content;
}

// Writes all of text into file at its current position; false with errno on failure.
bool write_all(platform::File& file, std::string_view text) {
  errno = 0;
  long written = file.write(text.data(), text.size());
  if (written == static_cast<long>(text.size())) return true;
  if (errno == 0) errno = EIO;
  return false;
}

// Writes the pieces one after the other; false with errno on failure.
bool write_all(platform::File& file, const std::vector<std::string_view>& pieces) {
  for (std::string_view piece : pieces)
    if (!piece.empty() && !write_all(file, piece)) return false;
  return true;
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

void replace_through_temp(const std::string& name, const std::string& target,
                          const std::string& temp_name, std::unique_ptr<platform::File> file,
                          const OldMakefile& old, const std::vector<std::string_view>& text,
                          bool announce_temp) {
  platform::Services& os = platform::services();
  const MakefileHostFacts& host = makefile_host_facts();
  TempFile temp(temp_name);
  if (announce_temp) diag::progress(Msg::MkfCreatingTemp, temp_name);

  if (!write_all(*file, text)) fail(name, errno);
  errno = 0;
  if (old.existed && host.may_change_owner() && file->set_owner(old.stat.uid, old.stat.gid) != 0)
    fail(name, errno);
  const unsigned mode = old.existed ? (old.stat.mode & 07777) : host.creation_mode();
  errno = 0;
  if (file->set_mode(mode) != 0) fail(name, errno);
  errno = 0;
  if (file->sync() != 0) fail(name, errno);
  errno = 0;
  const int closed = file->close();
  file.reset();
  if (closed != 0) fail(name, errno);

  if (!unchanged_since_read(target, old)) fail_changed(name);
  int error = 0;
  if (!os.rename(temp_name, target, &error)) fail(name, error);
  temp.renamed();

  error = 0;
  std::unique_ptr<platform::File> directory =
      os.open(directory_of(target), platform::OpenMode::read, &error);
  if (!directory) fail(name, error);
  errno = 0;
  if (directory->sync() != 0 || directory->close() != 0) fail(name, errno);
}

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
  std::optional<platform::FileStat> after = os.stat(name);
  if (!after || !after->regular) diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  std::optional<unsigned> attributes = os.get_attributes(name);
  if (!attributes || (*attributes & platform::ATTR_READ_ONLY))
    diag::fatal_exit(5, Msg::MkfCantUpdate, name);
  old.existed = true;
  old.content = std::move(*content);
  old.stat = *after;
  return old;
}

void commit_makefile(const std::string& name, const OldMakefile& old, const std::string& text,
                     bool announce_temp) {
  commit_makefile(name, old, std::vector<std::string_view>{text}, announce_temp);
}

void commit_makefile(const std::string& name, const OldMakefile& old,
                     const std::vector<std::string_view>& text, bool announce_temp) {
  platform::Services& os = platform::services();
  std::optional<std::string> target = makefile_host_facts().final_target(name);
  if (target && !(old.existed && old.stat.nlink > 1)) {
    const std::string temp_name =
        target->substr(0, base_name_offset(*target)) + std::string(kTempName);
    int error = 0;
    std::unique_ptr<platform::File> file =
        os.open(temp_name, platform::OpenMode::create_exclusive, &error);
    if (file) {
      replace_through_temp(name, *target, temp_name, std::move(file), old, text, announce_temp);
      return;
    }
    if (!refuses_new_files(error)) {
      // No directory to create the makefile in: it can be neither opened nor created.
      if (!old.existed && (error == ENOENT || error == ENOTDIR))
        diag::fatal_exit(5, Msg::MkfCantUpdate, name);
      diag::fatal_exit(5, Msg::MkfCantOpenTempReason, temp_name, reason(error));
    }
  }
  write_in_place(name, old, text);
}

}  // namespace ardvex::deps
