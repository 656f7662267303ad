// The raw host system underneath the services: POSIX-shaped file-system calls, the
// environment, the kernel version and child processes. The DOS emulation and the native style
// are written once over this interface, so they run unchanged over the real disk (PosixHost)
// and over the in-memory fake (FakeHost). Paths here are host paths; nothing is emulated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ardvex::platform {

// What kind of object a host path names.
enum class HostKind { regular, directory, symlink, other };

struct HostStat {
  HostKind kind = HostKind::other;
  long long size = 0;
  long long mtime_ns = 0;
  long long ctime_ns = 0;  // the last change of the file or of its attributes
  unsigned mode = 0;  // permission bits (07777)
  unsigned long long device = 0;
  unsigned long long inode = 0;
  unsigned long nlink = 0;
  unsigned uid = 0, gid = 0;
};

// Bits of Host::open's flags (mapped to O_* by the POSIX host, which adds O_CLOEXEC always).
constexpr int HOST_READ = 0x01;
constexpr int HOST_WRITE = 0x02;
constexpr int HOST_CREATE = 0x04;
constexpr int HOST_TRUNCATE = 0x08;
constexpr int HOST_EXCLUSIVE = 0x10;
constexpr int HOST_NOFOLLOW = 0x20;
// Opening does not wait (O_NONBLOCK): a FIFO that turns up where a regular file was is
// opened at once and then refused, instead of blocking the run.
constexpr int HOST_NONBLOCK = 0x40;

// Every call that can fail returns -1 (or none) and leaves the reason in errno.
class Host {
 public:
  virtual ~Host() = default;

  virtual int stat(const std::string& path, HostStat* out) = 0;   // follows symbolic links
  virtual int lstat(const std::string& path, HostStat* out) = 0;  // does not follow the last
  // The names in a directory, without "." and "..", in no particular order.
  virtual int read_directory(const std::string& path, std::vector<std::string>* names) = 0;
  // The same names with what each one is, where the directory itself says so without a
  // further call (kinds[i] a HostKind, or -1 when only a stat can tell: symbolic links and
  // entries of unknown type). This default knows no kind.
  virtual int read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                                   std::vector<signed char>* kinds) {
    int result = read_directory(path, names);
    kinds->assign(result == 0 ? names->size() : 0, -1);
    return result;
  }
  // Returns a descriptor (close-on-exec) or -1.
  virtual int open(const std::string& path, int flags, unsigned mode) = 0;
  // A descriptor (close-on-exec) for the process's standard input, or -1.
  virtual int open_standard_input() { return open("/dev/stdin", 0, 0); }
  virtual long read(int fd, void* buffer, size_t count) = 0;
  // Reads at offset without moving the descriptor's position (pread); this default seeks
  // there and reads, which moves it.
  virtual long read_at(int fd, void* buffer, size_t count, long long offset) {
    if (seek(fd, offset, 0) != offset) return -1;
    return read(fd, buffer, count);
  }
  virtual long write(int fd, const void* buffer, size_t count) = 0;  // one call: may be short
  // Writes at offset without moving the position (pwrite; one call: may be short); this
  // default seeks there and writes.
  virtual long write_at(int fd, const void* buffer, size_t count, long long offset) {
    if (seek(fd, offset, 0) != offset) return -1;
    return write(fd, buffer, count);
  }
  virtual long long seek(int fd, long long offset, int origin) = 0;  // 0 set, 1 current, 2 end
  virtual int truncate(int fd, long long length) = 0;
  virtual int fsync(int fd) = 0;
  // Asks the host to start writing the given range of fd's data to disk without waiting
  // (a hint: a later fsync then has less to wait for); nothing where there is no such call.
  virtual void start_writeback(int /*fd*/, long long /*offset*/, long long /*length*/) {}
  virtual int fstat(int fd, HostStat* out) = 0;
  virtual int fchmod(int fd, unsigned mode) = 0;
  virtual int fchown(int fd, unsigned uid, unsigned gid) = 0;
  // Takes an exclusive lock on the open file without waiting, held until the descriptor is
  // closed (flock); -1 with EWOULDBLOCK when someone else holds one. This default takes none.
  virtual int lock_exclusive(int /*fd*/) { return 0; }
  virtual int close(int fd) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int mkdir(const std::string& path, unsigned mode) = 0;
  virtual int access_write(const std::string& path) = 0;  // access(path, W_OK)
  virtual int getcwd(std::string* out) = 0;
  virtual int chdir(const std::string& path) = 0;
  virtual int realpath(const std::string& path, std::string* out) = 0;
  // The target a symbolic link holds, as written in it (readlink); -1 when path is no link.
  virtual int readlink(const std::string& path, std::string* out) = 0;
  // The process's file-mode creation mask (umask), left as it is.
  virtual unsigned umask() = 0;
  // The effective user id of the process (geteuid).
  virtual unsigned effective_uid() = 0;

  // Gives each of the standard descriptors 0, 1 and 2 that the process was started without
  // a stand-in that every transfer refuses (EBADF), so that no file the program opens takes
  // its number and receives what was meant for the stream. This default does nothing.
  virtual void hold_missing_standard_streams() {}

  // The kernel release as major and minor numbers (uname).
  virtual std::pair<int, int> kernel_version() = 0;
  // The time of day in nanoseconds since 1970, on the clock that file times are set by.
  virtual long long clock_ns() = 0;
  // The name of this machine (its node name); empty when it cannot be told.
  virtual std::string node_name() = 0;

  // The environment, in the process's order, as NAME=value texts.
  virtual std::vector<std::string> environment() = 0;
  virtual std::optional<std::string> get_env(const std::string& name) = 0;
  virtual void set_env(const std::string& name, const std::string& value) = 0;
  virtual void unset_env(const std::string& name) = 0;

  // True where names follow Windows: drive letters, letter case ignored by the file system,
  // ";" between the entries of PATH. The native style then takes those rules.
  virtual bool windows_names() { return false; }
  // A host path as the host's own programs and its interpreter read it (Windows: with "\").
  virtual std::string command_form(const std::string& host_path) { return host_path; }
  // The option character of the host's command interpreter: '-' for "sh -c line", '/' for
  // "cmd.exe /c line".
  virtual char switch_char() { return '-'; }

  // Starts program (a host path) with argv and the current environment and waits for it.
  virtual ChildResult spawn(const std::string& program, const std::vector<std::string>& argv) = 0;
};

}  // namespace ardvex::platform
