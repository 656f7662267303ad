// The part of the services both styles share. A style turns a program name into a host path
// (resolve_existing, resolve_for_create); the calls here then go to the host unchanged.
#include "platform/host_services.h"

#include <cerrno>

namespace ardvex::platform {

namespace {

FileStat to_file_stat(const HostStat& st) {
  FileStat out;
  out.regular = st.kind == HostKind::regular;
  out.directory = st.kind == HostKind::directory;
  out.size = st.size;
  out.mtime_ns = st.mtime_ns;
  out.ctime_ns = st.ctime_ns;
  out.mode = st.mode;
  out.device = st.device;
  out.inode = st.inode;
  out.nlink = st.nlink;
  out.uid = st.uid;
  out.gid = st.gid;
  return out;
}

// An open host descriptor. Holds the host alive for as long as the file is open.
class HostFile : public File {
 public:
  // opened: what an fstat found right after the open, if one was made; the first stat()
  // answers with it instead of asking again (readers ask at once, for the size).
  HostFile(std::shared_ptr<Host> host, int fd, std::optional<HostStat> opened = std::nullopt)
      : host_(std::move(host)), fd_(fd), opened_(opened) {}
  ~HostFile() override { close(); }

  long read(void* buffer, size_t count) override {
    if (fd_ < 0) return fail_closed();
    return host_->read(fd_, buffer, count);
  }

  long read_at(void* buffer, size_t count, long long offset) override {
    if (fd_ < 0) return fail_closed();
    return host_->read_at(fd_, buffer, count, offset);
  }

  long write_at(const void* buffer, size_t count, long long offset) override {
    if (fd_ < 0) return fail_closed();
    const char* bytes = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
      long n = host_->write_at(fd_, bytes + done, count - done,
                               offset + static_cast<long long>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (n == 0) break;  // no progress: report the short count
      done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
  }

  // Every transfer goes to the offset given (the fake host seeks there inside the call).
  bool positional() const override { return true; }

  long write(const void* buffer, size_t count) override {
    if (fd_ < 0) return fail_closed();
    const char* bytes = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
      long n = host_->write(fd_, bytes + done, count - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (n == 0) break;  // no progress: report the short count
      done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
  }

  long long seek(long long offset, int origin) override {
    if (fd_ < 0) return fail_closed();
    return host_->seek(fd_, offset, origin);
  }

  int truncate(long long length) override {
    if (fd_ < 0) return fail_closed();
    return host_->truncate(fd_, length);
  }

  void start_writeback(long long offset, long long length) override {
    if (fd_ >= 0) host_->start_writeback(fd_, offset, length);
  }

  int sync() override {
    if (fd_ < 0) return fail_closed();
    return host_->fsync(fd_);
  }

  std::optional<FileStat> stat() override {
    if (opened_ && fd_ >= 0) {
      FileStat first = to_file_stat(*opened_);
      opened_.reset();
      return first;
    }
    HostStat st;
    if (fd_ < 0 || host_->fstat(fd_, &st) != 0) return std::nullopt;
    return to_file_stat(st);
  }

  int set_mode(unsigned mode) override {
    if (fd_ < 0) return fail_closed();
    return host_->fchmod(fd_, mode);
  }

  int set_owner(unsigned uid, unsigned gid) override {
    if (fd_ < 0) return fail_closed();
    return host_->fchown(fd_, uid, gid);
  }

  int lock_exclusive() override {
    if (fd_ < 0) return fail_closed();
    return host_->lock_exclusive(fd_);
  }

  int close() override {
    if (fd_ < 0) return 0;
    int fd = fd_;
    fd_ = -1;
    return host_->close(fd);
  }

 private:
  static int fail_closed() {
    errno = EBADF;
    return -1;
  }

  std::shared_ptr<Host> host_;
  int fd_;
  std::optional<HostStat> opened_;
};

void set_error(int* error, int value) {
  if (error) *error = value;
}

// A name holding a NUL byte names no file: the host would see only the part before it (and
// the DOS style's 8.3 cut could drop the rest), silently opening a different file.
bool names_no_file(std::string_view name) { return name.find('\0') != std::string_view::npos; }

}  // namespace

std::optional<std::string> HostServices::existing_path(std::string_view name, int* error) {
  if (!names_no_file(name)) return resolve_existing(name, error);
  set_error(error, ENOENT);
  return std::nullopt;
}

std::optional<std::string> HostServices::path_for_create(std::string_view name, int* error) {
  if (!names_no_file(name)) return resolve_for_create(name, error);
  set_error(error, ENOENT);
  return std::nullopt;
}

HostServices::HostServices(std::shared_ptr<Host> host, bool dos_indexes)
    : logging_(std::make_shared<LoggingHost>(std::move(host))), host_(logging_), cache_(*host_, dos_indexes) {}

bool HostServices::log_lookups(LookupLog* log) {
  invalidate_cache();
  logging_->set_log(log);
  cache_.set_log(log);
  return true;
}

std::optional<unsigned> HostServices::kind_attributes(const std::string& path) {
  std::optional<signed char> cached = cache_.kind_of_path(path);
  HostKind kind;
  if (cached) {
    if (*cached == KIND_MISSING) return std::nullopt;
    kind = static_cast<HostKind>(*cached);
  } else {
    HostStat st;
    if (host_->stat(path, &st) != 0) return std::nullopt;
    kind = st.kind;
  }
  unsigned attributes = 0;
  if (kind == HostKind::directory) attributes |= ATTR_DIRECTORY;
  // A FIFO, socket or device is no plain file: it carries the system bit, so that the
  // engine never lists or reads it as a header.
  if (kind == HostKind::other) attributes |= ATTR_SYSTEM;
  return attributes;
}

std::optional<unsigned> HostServices::get_attributes(std::string_view name) {
  int error = 0;
  std::optional<std::string> path = existing_path(name, &error);
  if (!path) return std::nullopt;
  std::optional<unsigned> attributes = kind_attributes(*path);
  if (attributes && host_->access_write(*path) != 0) *attributes |= ATTR_READ_ONLY;
  return attributes;
}

std::optional<unsigned> HostServices::get_kind_attributes(std::string_view name) {
  int error = 0;
  std::optional<std::string> path = existing_path(name, &error);
  if (!path) return std::nullopt;
  return kind_attributes(*path);
}

std::unique_ptr<File> HostServices::open_standard_input() {
  int fd = host_->open_standard_input();
  if (fd < 0) return nullptr;
  return std::make_unique<HostFile>(host_, fd);
}

std::unique_ptr<File> HostServices::open(std::string_view name, OpenMode mode, int* error) {
  int flags = 0;
  unsigned permissions = 0;
  switch (mode) {
    case OpenMode::read:
      flags = HOST_READ;
      break;
    case OpenMode::read_regular:
      flags = HOST_READ | HOST_NONBLOCK;
      break;
    case OpenMode::read_write:
      flags = HOST_READ | HOST_WRITE;
      break;
    case OpenMode::create_truncate:
      flags = HOST_WRITE | HOST_CREATE | HOST_TRUNCATE;
      permissions = 0666;
      break;
    case OpenMode::create_exclusive:
      flags = HOST_READ | HOST_WRITE | HOST_CREATE | HOST_EXCLUSIVE | HOST_NOFOLLOW;
      permissions = 0600;
      break;
  }
  int reason = 0;
  bool creates = mode == OpenMode::create_truncate || mode == OpenMode::create_exclusive;
  std::optional<std::string> path =
      creates ? path_for_create(name, &reason) : existing_path(name, &reason);
  if (!path) {
    set_error(error, reason);
    errno = reason;
    return nullptr;
  }
  if (mode == OpenMode::read_regular) reason = not_regular_reason(*path);
  int fd = reason != 0 ? -1 : host_->open(*path, flags, permissions);
  std::optional<HostStat> opened;
  if (fd >= 0 && mode == OpenMode::read_regular) {
    // What was opened is checked too: the name may have changed since it was looked at.
    HostStat st;
    if (host_->fstat(fd, &st) != 0) {
      reason = errno;
    } else if (st.kind != HostKind::regular) {
      reason = st.kind == HostKind::directory ? EISDIR : ENXIO;
    } else {
      opened = st;
    }
    if (reason != 0) {
      host_->close(fd);
      fd = -1;
    }
  }
  int saved = reason != 0 ? reason : errno;
  // Dropped after the call: the lookup above has just filled the cache again.
  if (mode != OpenMode::read && mode != OpenMode::read_regular) invalidate_cache();
  if (fd < 0) {
    set_error(error, saved);
    errno = saved;
    return nullptr;
  }
  return std::make_unique<HostFile>(host_, fd, opened);
}

int HostServices::not_regular_reason(const std::string& path) {
  std::optional<unsigned> attributes = kind_attributes(path);
  // A name the listings do not show is left to the open, which tells why.
  if (!attributes) return 0;
  if (*attributes & ATTR_DIRECTORY) return EISDIR;
  if (*attributes & ATTR_SYSTEM) return ENXIO;
  return 0;
}

std::unique_ptr<File> HostServices::open_host_path(const std::string& host_path) {
  // As OpenMode::read_regular, without the listings: opened without waiting (a FIFO would
  // wait for a writer) and taken only when it is a regular file.
  if (host_path.empty()) return nullptr;
  // Straight to the host: other threads call this, and only the one that logs may log.
  const int fd = logging_->inner().open(host_path, HOST_READ | HOST_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  HostStat st;
  if (host_->fstat(fd, &st) != 0 || st.kind != HostKind::regular) {
    host_->close(fd);
    return nullptr;
  }
  return std::make_unique<HostFile>(host_, fd, st);
}

bool HostServices::remove(std::string_view name) {
  int reason = 0;
  std::optional<std::string> path = existing_path(name, &reason);
  if (!path) {
    errno = reason;
    return false;
  }
  bool removed = host_->unlink(*path) == 0;
  int saved = errno;
  invalidate_cache();
  errno = saved;
  return removed;
}

bool HostServices::rename(std::string_view from, std::string_view to, int* error) {
  int reason = 0;
  std::optional<std::string> from_path = existing_path(from, &reason);
  std::optional<std::string> to_path;
  if (from_path) to_path = path_for_create(to, &reason);
  if (!to_path) {
    set_error(error, reason);
    errno = reason;
    return false;
  }
  bool renamed = host_->rename(*from_path, *to_path) == 0;
  int saved = errno;
  invalidate_cache();
  if (!renamed) {
    set_error(error, saved);
    errno = saved;
  }
  return renamed;
}

std::optional<FileStat> HostServices::stat_name(std::string_view name, bool follow) {
  int reason = 0;
  std::optional<std::string> path = existing_path(name, &reason);
  HostStat st;
  if (!path) {
    errno = reason;
    return std::nullopt;
  }
  if ((follow ? host_->stat(*path, &st) : host_->lstat(*path, &st)) != 0) return std::nullopt;
  return to_file_stat(st);
}

std::optional<FileStat> HostServices::stat(std::string_view name) { return stat_name(name, true); }

std::optional<FileStat> HostServices::stat_entry(std::string_view name) {
  return stat_name(name, false);
}

std::optional<std::string> HostServices::read_file(std::string_view name, int* error) {
  std::unique_ptr<File> file = open(name, OpenMode::read_regular, error);
  if (!file) return std::nullopt;
  // Read straight into the result, sized by what the file holds now (a byte more, so that
  // the read that finds the end needs no room of its own): no copy, and no room left over
  // by doubling, which for a makefile of a large tree would be as much again. A file that
  // grows meanwhile, or whose size is not known, is read on in doubling steps.
  std::optional<FileStat> st = file->stat();
  const size_t room = st && st->regular && st->size > 0 ? static_cast<size_t>(st->size) + 1 : 65536;
  std::string content(room, '\0');
  size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(content.size() * 2);
    long n = file->read(content.data() + used, content.size() - used);
    if (n < 0) {
      set_error(error, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  content.resize(used);
  file->close();
  return content;
}

std::string HostServices::host_path(std::string_view name) {
  int reason = 0;
  return path_for_create(name, &reason).value_or(std::string());
}

void HostServices::invalidate_cache() {
  cache_.clear();
  new_generation();
}

void HostServices::follow_generations(Services& before) {
  std::optional<uint64_t> last = before.listing_generation();
  if (last && *last >= generation_) generation_ = *last + 1;
}

std::vector<std::string> HostServices::environment() { return host_->environment(); }

std::optional<std::string> HostServices::get_env(std::string_view name) {
  return host_->get_env(std::string(name));
}

void HostServices::set_env(std::string_view name, std::string_view value) {
  host_->set_env(std::string(name), std::string(value));
}

void HostServices::unset_env(std::string_view name) { host_->unset_env(std::string(name)); }

ChildResult HostServices::run_child(const std::string& host_program,
                                    const std::vector<std::string>& argv) {
  ChildResult result = host_->spawn(host_program, argv);
  invalidate_cache();
  return result;
}

}  // namespace ardvex::platform
