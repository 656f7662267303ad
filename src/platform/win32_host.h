// The host system of a Windows machine: the wide-character Win32 calls behind the POSIX-
// shaped Host interface. Host paths are Windows paths written with "/" ("C:/src/main.c"),
// so that the services above join and split them as on POSIX; they are turned into "\"
// and UTF-16 at each call. Descriptors are small numbers for handles this host keeps; none
// of them is inheritable, so children inherit only the standard streams.
#pragma once

#include <windows.h>

#include <map>

#include "platform/host.h"

namespace ardvex::platform {

// UTF-8 and UTF-16 texts; host paths with "/" to Windows paths with "\" and back (a drive
// letter in upper case).
std::wstring to_wide(std::string_view text);
std::string from_wide(std::wstring_view text);
std::wstring to_windows_path(std::string_view host_path);
std::string from_windows_path(std::wstring_view path);
// The errno that best tells a Win32 error.
int errno_of_win32(DWORD error);

class WindowsHost : public Host {
 public:
  ~WindowsHost() override;

  int stat(const std::string& path, HostStat* out) override;
  int lstat(const std::string& path, HostStat* out) override;
  int read_directory(const std::string& path, std::vector<std::string>* names) override;
  int read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                           std::vector<signed char>* kinds) override;
  int open(const std::string& path, int flags, unsigned mode) override;
  int open_standard_input() override;
  long read(int fd, void* buffer, size_t count) override;
  long read_at(int fd, void* buffer, size_t count, long long offset) override;
  long write(int fd, const void* buffer, size_t count) override;
  long write_at(int fd, const void* buffer, size_t count, long long offset) override;
  long long seek(int fd, long long offset, int origin) override;
  int truncate(int fd, long long length) override;
  // FlushFileBuffers; a directory has nothing to flush (renames are written through).
  int fsync(int fd) override;
  int fstat(int fd, HostStat* out) override;
  // Sets or clears the read-only attribute after the owner's write bit.
  int fchmod(int fd, unsigned mode) override;
  int fchown(int fd, unsigned uid, unsigned gid) override;  // nothing to do: 0
  // LockFileEx on one byte far past any file's end: the lock keeps other runs out, as
  // flock does, without keeping anyone from reading or writing the data (Windows locks of
  // a range are mandatory).
  int lock_exclusive(int fd) override;
  int close(int fd) override;
  int unlink(const std::string& path) override;
  // MoveFileExW replacing the target, written through before it returns.
  int rename(const std::string& from, const std::string& to) override;
  int mkdir(const std::string& path, unsigned mode) override;
  int access_write(const std::string& path) override;
  int getcwd(std::string* out) override;
  int chdir(const std::string& path) override;
  int realpath(const std::string& path, std::string* out) override;
  // Links on Windows are followed like the files they stand for: no path is a link here.
  int readlink(const std::string& path, std::string* out) override;
  unsigned umask() override { return 0; }             // new files are 0666: writable
  unsigned effective_uid() override { return 1; }     // no user gives files away
  std::pair<int, int> kernel_version() override;
  long long clock_ns() override;
  std::string node_name() override;
  std::vector<std::string> environment() override;
  std::optional<std::string> get_env(const std::string& name) override;
  void set_env(const std::string& name, const std::string& value) override;
  void unset_env(const std::string& name) override;
  std::string command_form(const std::string& host_path) override;
  bool windows_names() override { return true; }
  char switch_char() override { return '/'; }
  // CreateProcessW and a wait, with Ctrl-C and Ctrl-Break left to the child meanwhile.
  ChildResult spawn(const std::string& program, const std::vector<std::string>& argv) override;

 private:
  struct Open {
    HANDLE handle;
    bool directory;
  };
  Open* find(int fd);
  int add(HANDLE handle, bool directory);

  std::map<int, Open> open_;
  int next_fd_ = 3;
};

// The command line CreateProcessW gets for argv: each argument quoted by the rules of the
// C runtime's parser, except that everything after an argument "/c" is the interpreter's
// line and is passed as it is.
std::wstring windows_command_line(const std::vector<std::string>& argv);

}  // namespace ardvex::platform
