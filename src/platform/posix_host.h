// The host system of the real machine: thin wrappers over the POSIX calls. Every descriptor
// it opens is close-on-exec, so that children inherit only the standard streams.
#pragma once

#include "platform/host.h"

namespace ardvex::platform {

class PosixHost : public Host {
 public:
  int stat(const std::string& path, HostStat* out) override;
  int lstat(const std::string& path, HostStat* out) override;
  int read_directory(const std::string& path, std::vector<std::string>* names) override;
  int read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                           std::vector<signed char>* kinds) override;
  int open(const std::string& path, int flags, unsigned mode) override;
  int open_standard_input() override;
  long read(int fd, void* buffer, size_t count) override;
  long read_at(int fd, void* buffer, size_t count, long long offset) override;
  long write_at(int fd, const void* buffer, size_t count, long long offset) override;
  long write(int fd, const void* buffer, size_t count) override;
  long long seek(int fd, long long offset, int origin) override;
  int truncate(int fd, long long length) override;
  int fsync(int fd) override;
  void start_writeback(int fd, long long offset, long long length) override;
  int fstat(int fd, HostStat* out) override;
  int fchmod(int fd, unsigned mode) override;
  int fchown(int fd, unsigned uid, unsigned gid) override;
  int lock_exclusive(int fd) override;
  void hold_missing_standard_streams() override;
  int close(int fd) override;
  int unlink(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  int mkdir(const std::string& path, unsigned mode) override;
  int access_write(const std::string& path) override;
  int getcwd(std::string* out) override;
  int chdir(const std::string& path) override;
  int realpath(const std::string& path, std::string* out) override;
  int readlink(const std::string& path, std::string* out) override;
  unsigned umask() override;
  unsigned effective_uid() override;
  std::pair<int, int> kernel_version() override;
  long long clock_ns() override;
  std::string node_name() override;
  std::vector<std::string> environment() override;
  std::optional<std::string> get_env(const std::string& name) override;
  void set_env(const std::string& name, const std::string& value) override;
  void unset_env(const std::string& name) override;
  // posix_spawn and waitpid, with the signal rules of platform/signals.h while it waits.
  ChildResult spawn(const std::string& program, const std::vector<std::string>& argv) override;
};

// Reads "major.minor..." of a kernel release text; (0, 0) when it holds no number.
std::pair<int, int> parse_kernel_release(const std::string& release);

}  // namespace ardvex::platform
