/*
 * Carries out the host calls through POSIX system calls and hands results back as plain numbers,
 * strings and HostStat records. Most failures come back as -1 with errno telling the cause, so
 * directory reading restores errno after its cleanup. Transfers, opens, syncs and locks are
 * repeated when a signal interrupts them. The methods keep nothing in the object: descriptors,
 * working directory, file mask and environment belong to the whole process.
 */
#include "platform/posix_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace ardvex::platform {

namespace {

// Shared by stat, lstat and fstat, so that their results can be compared field by field. The
// symlink kind comes up through lstat, since stat follows links.
void fill(const struct stat& st, HostStat* out) {
  if (S_ISREG(st.st_mode))
    out->kind = HostKind::regular;
  else if (S_ISDIR(st.st_mode))
    out->kind = HostKind::directory;
  else if (S_ISLNK(st.st_mode))
    out->kind = HostKind::symlink;
  else
    out->kind = HostKind::other;
  out->size = st.st_size;
  // Widened before multiplying, so the product does not depend on the width of time_t: 2 s and 5
  // ns give 2000000005.
  out->mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  out->ctime_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  // Keeps the permission, set-user-ID, set-group-ID and sticky bits; the file type is dropped here
  // because kind carries it.
  out->mode = st.st_mode & 07777;
  out->device = st.st_dev;
  out->inode = st.st_ino;
  out->nlink = st.st_nlink;
  out->uid = st.st_uid;
  out->gid = st.st_gid;
}

// What a directory entry's type says of its kind: a HostKind, or -1 for a symbolic link or a
// file system that does not say.
signed char kind_of_entry_type(unsigned char type) {
  switch (type) {
    case DT_REG:
      return static_cast<signed char>(HostKind::regular);
    case DT_DIR:
      return static_cast<signed char>(HostKind::directory);
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK:
      return static_cast<signed char>(HostKind::other);
    default:
      return -1;
  }
}

}  // namespace

// On failure out is left untouched and errno stays as the system call set it.
int PosixHost::stat(const std::string& path, HostStat* out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  fill(st, out);
  return 0;
}

int PosixHost::lstat(const std::string& path, HostStat* out) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return -1;
  fill(st, out);
  return 0;
}

int PosixHost::read_directory(const std::string& path, std::vector<std::string>* names) {
  std::vector<signed char> kinds;
  return read_directory_kinds(path, names, &kinds);
}

int PosixHost::read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                                    std::vector<signed char>* kinds) {
  // Both vectors start empty and grow together in take, so the same index in each describes one
  // entry. Entries come in the order the system gives them, unsorted, and a failure midway leaves
  // those already read.
  names->clear();
  kinds->clear();
  auto take = [&](const char* name, unsigned char type) {
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
    names->emplace_back(name);
    kinds->push_back(kind_of_entry_type(type));
  };
#if defined(__linux__) && defined(__GLIBC__)
  // The records straight from the kernel: the C library's directory stream would ask for
  // the descriptor's status and flags first (three calls per directory that tell nothing
  // here, since the open already demands a directory).
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  // Records are read in place through a dirent64 pointer, so the buffer must have that type's
  // alignment.
  alignas(struct dirent64) char buffer[32768];
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the end of the directory and a negative count a failure. errno is saved first
    // because close may change it, and a complete listing leaves it at 0.
    if (got <= 0) {
      const int saved = got < 0 ? errno : 0;
      ::close(fd);
      errno = saved;
      return saved == 0 ? 0 : -1;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      take(entry->d_name, entry->d_type);
      // Records vary in length, so each one says where the next begins: lengths 24 and 32 in a
      // batch of 56 bytes put at to 24, then to 56, where the loop ends.
      at += entry->d_reclen;
    }
  }
#else
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return -1;
  // readdir returns null both at the end and on failure; clearing errno first is what lets the two
  // be told apart afterwards.
  errno = 0;
  while (struct dirent* entry = ::readdir(dir)) take(entry->d_name, entry->d_type);
  int saved = errno;
  ::closedir(dir);
  errno = saved;
  return saved == 0 ? 0 : -1;
#endif
}

// A duplicate lets the caller close its descriptor while descriptor 0 stays open. The two share
// one file position, so reading through either moves both.
int PosixHost::open_standard_input() { return ::fcntl(0, F_DUPFD_CLOEXEC, 0); }

int PosixHost::open(const std::string& path, int flags, unsigned mode) {
  int oflags = O_CLOEXEC;
  // The access mode is a single choice, not a pair of bits to combine, so reading and writing
  // together need O_RDWR. With neither flag the file is opened for reading.
  if ((flags & HOST_READ) && (flags & HOST_WRITE))
    oflags |= O_RDWR;
  else if (flags & HOST_WRITE)
    oflags |= O_WRONLY;
  else
    oflags |= O_RDONLY;
  if (flags & HOST_CREATE) oflags |= O_CREAT;
  if (flags & HOST_TRUNCATE) oflags |= O_TRUNC;
  if (flags & HOST_EXCLUSIVE) oflags |= O_EXCL;
  if (flags & HOST_NOFOLLOW) oflags |= O_NOFOLLOW;
  if (flags & HOST_NONBLOCK) oflags |= O_NONBLOCK;
  int fd;
  do {
    fd = ::open(path.c_str(), oflags, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// May return fewer bytes than count, and 0 at the end of the file. Only a call interrupted before
// it moved any data is repeated, so nothing is read twice.
long PosixHost::read(int fd, void* buffer, size_t count) {
  ssize_t n;
  do {
    n = ::read(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long PosixHost::read_at(int fd, void* buffer, size_t count, long long offset) {
  ssize_t n;
  do {
    // Reads at the given offset without moving the descriptor's own position, so it does not
    // disturb read or seek.
    n = ::pread(fd, buffer, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long PosixHost::write_at(int fd, const void* buffer, size_t count, long long offset) {
  ssize_t n;
  do {
    n = ::pwrite(fd, buffer, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

// A short count is returned as it is; the caller has to write the remaining bytes itself.
long PosixHost::write(int fd, const void* buffer, size_t count) {
  ssize_t n;
  do {
    n = ::write(fd, buffer, count);
  } while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

long long PosixHost::seek(int fd, long long offset, int origin) {
  // An origin of 0 counts from the start and 1 from the current position; any other value counts
  // from the end.
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  return ::lseek(fd, static_cast<off_t>(offset), whence);
}

int PosixHost::truncate(int fd, long long length) {
  return ::ftruncate(fd, static_cast<off_t>(length));
}

int PosixHost::fsync(int fd) {
  int r;
  do {
    r = ::fsync(fd);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Only asks Linux to begin writing the range's changed pages. It reports no failure and does not
// make the data durable, which is still the work of fsync; elsewhere it does nothing.
void PosixHost::start_writeback(int fd, long long offset, long long length) {
#ifdef __linux__
  ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
  (void)offset;
  (void)length;
#endif
}

int PosixHost::fstat(int fd, HostStat* out) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  fill(st, out);
  return 0;
}

int PosixHost::fchmod(int fd, unsigned mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }

int PosixHost::fchown(int fd, unsigned uid, unsigned gid) { return ::fchown(fd, uid, gid); }

int PosixHost::lock_exclusive(int fd) {
  int result;
  do {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; only
    // an interrupted call is tried again.
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

void PosixHost::hold_missing_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    // Only EBADF shows that the descriptor is closed; on other outcomes it is left alone.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the other way round: reading standard output or writing standard input fails.
    int stand_in = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (stand_in < 0 || stand_in == fd) continue;
    ::dup2(stand_in, fd);
    ::close(stand_in);
  }
}

int PosixHost::close(int fd) {
  // A close interrupted by a signal has still released the descriptor on Linux: no retry.
  return ::close(fd);
}

int PosixHost::unlink(const std::string& path) { return ::unlink(path.c_str()); }

int PosixHost::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int PosixHost::mkdir(const std::string& path, unsigned mode) {
  return ::mkdir(path.c_str(), static_cast<mode_t>(mode));
}

int PosixHost::access_write(const std::string& path) { return ::access(path.c_str(), W_OK); }

int PosixHost::getcwd(std::string* out) {
  std::string buffer(256, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size())) {
      out->assign(buffer.c_str());
      return 0;
    }
    // ERANGE means the path did not fit, so the buffer doubles from 256 to 512 and so on; other
    // errors end the call.
    if (errno != ERANGE) return -1;
    buffer.resize(buffer.size() * 2);
  }
}

int PosixHost::chdir(const std::string& path) { return ::chdir(path.c_str()); }

int PosixHost::realpath(const std::string& path, std::string* out) {
  // Given a null buffer, the library allocates one of the right size, which must be freed once the
  // text is copied.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return -1;
  out->assign(resolved);
  std::free(resolved);
  return 0;
}

int PosixHost::readlink(const std::string& path, std::string* out) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return -1;
    // readlink writes no ending zero and cuts a long target without saying so. A completely filled
    // buffer may therefore be a cut one: a target of exactly 256 bytes is read again with 512.
    if (static_cast<size_t>(n) < target.size()) {
      target.resize(static_cast<size_t>(n));
      *out = std::move(target);
      return 0;
    }
    target.resize(target.size() * 2);
  }
}

unsigned PosixHost::umask() {
  // The mask can be read here only by replacing it, so the next call puts the old one back;
  // otherwise later files would get every permission bit asked for.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<unsigned>(mask);
}

unsigned PosixHost::effective_uid() { return static_cast<unsigned>(::geteuid()); }

// Reads the leading number and the one after the first dot, ignoring the rest: "5.15.0-91-generic"
// gives 5 and 15, "6" gives 6 and 0, and text without a leading digit or dot gives 0 and 0.
std::pair<int, int> parse_kernel_release(const std::string& release) {
  int major = 0, minor = 0;
  size_t i = 0;
  while (i < release.size() && release[i] >= '0' && release[i] <= '9')
    major = major * 10 + (release[i++] - '0');
  if (i < release.size() && release[i] == '.') {
    ++i;
    while (i < release.size() && release[i] >= '0' && release[i] <= '9')
      minor = minor * 10 + (release[i++] - '0');
  }
  return {major, minor};
}

std::pair<int, int> PosixHost::kernel_version() {
  struct utsname names;
  if (::uname(&names) != 0) return {0, 0};
  return parse_kernel_release(names.release);
}

// Wall-clock time in the same unit and epoch as the file times from fill, so the two can be
// compared. It can jump when the system clock is set; 0 stands for a failed call.
long long PosixHost::clock_ns() {
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string PosixHost::node_name() {
  struct utsname names;
  if (::uname(&names) != 0) return {};
  return names.nodename;
}

std::vector<std::string> PosixHost::environment() {
  std::vector<std::string> out;
  // Each entry is copied whole as "NAME=value". environ itself may be null, as after clearenv,
  // which gives an empty list.
  for (char** entry = environ; entry && *entry; ++entry) out.emplace_back(*entry);
  return out;
}

std::optional<std::string> PosixHost::get_env(const std::string& name) {
  // The pointer leads into the environment, which a later set_env may change, so the value is
  // copied. A variable set to nothing gives an empty string, not none.
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void PosixHost::set_env(const std::string& name, const std::string& value) {
  ::setenv(name.c_str(), value.c_str(), 1);
}

void PosixHost::unset_env(const std::string& name) { ::unsetenv(name.c_str()); }

}  // namespace ardvex::platform
