// An in-memory host for tests: directories, regular files, symbolic links, hard links,
// special files, owner permission bits and a working directory. Every call through the Host
// interface is logged in order ("stat /src/x.h", "readdir /src", "open /m", "write /m",
// "rename /a /b"), so a test can assert the exact probe order; any kind of call can be made
// to fail at its Nth occurrence (once, or from then on) with a chosen errno, and a write can
// be cut short.
//
// Typical use, with the fake as the system of the objects under test:
//   platform::FakeSystem sys(platform::Style::dos);
//   sys.host().add_file("/tree/src/main.c", "#include \"defs.h\"\n");
//   sys.set_cwd("/tree");
//   ... the code under test is given sys (a platform::System) or sys.services() ...
//   EXPECT_EQ(sys.host().log({FakeOp::readdir}), (std::vector<std::string>{"readdir /tree"}));
// Set-up calls (add_*, set_*) are neither logged nor failed.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/services.h"

namespace ardvex::platform {

// The kinds of logged calls; `any` counts every call (for faults only).
enum class FakeOp {
  any, stat, lstat, readdir, open, read, write, seek, truncate, fsync, fstat, fchmod, fchown,
  close, unlink, rename, mkdir, access, getcwd, chdir, realpath, spawn, readlink, count_
};

class FakeHost : public Host {
 public:
  // One program start seen by spawn.
  struct Spawn {
    std::string program;
    std::vector<std::string> argv;
  };
  using SpawnHandler =
      std::function<ChildResult(const std::string& program, const std::vector<std::string>& argv)>;

  // An empty root "/", working directory "/", umask 022, kernel 6.1, empty environment.
  FakeHost();
  ~FakeHost() override;

  // Set-up. Paths are absolute or relative to the fake working directory; missing parent
  // directories are made (mode 0755). An existing file is replaced.
  void add_dir(const std::string& path, unsigned mode = 0755);
  void add_file(const std::string& path, std::string_view content, unsigned mode = 0644);
  void add_symlink(const std::string& path, const std::string& target);
  // A FIFO, device or socket (HostKind::other). Opening it succeeds and reads give nothing;
  // the log shows whether anything opened it.
  void add_special(const std::string& path);
  void add_hard_link(const std::string& existing, const std::string& path);
  void set_mode(const std::string& path, unsigned mode);  // symbolic links followed
  void set_cwd(const std::string& path);                  // an existing directory
  void set_kernel_version(int major, int minor);
  void set_effective_uid(unsigned uid) { effective_uid_ = uid; }  // 1000 until set
  // Moves the fake clock on (files added later get the later time).
  void advance_clock(long long ns) { clock_ns_ += ns; }
  void set_node_name(std::string name) { node_name_ = std::move(name); }
  void set_spawn_handler(SpawnHandler handler);

  // Inspection (not logged).
  bool exists(const std::string& path) const;  // without following a final symbolic link
  std::optional<std::string> content(const std::string& path) const;  // a regular file's bytes
  std::optional<unsigned> mode(const std::string& path) const;
  std::vector<std::string> list(const std::string& directory) const;  // sorted; empty if none
  const std::vector<Spawn>& spawns() const { return spawns_; }
  int open_descriptors() const {  // other threads may be opening files meanwhile
    const std::lock_guard<std::recursive_mutex> hold(mutex_);
    return static_cast<int>(fds_.size());
  }

  // The call log, optionally only the calls of some kinds.
  std::vector<std::string> log(std::initializer_list<FakeOp> only = {}) const;
  void clear_log() { log_.clear(); }

  // Faults, counted from the moment they are set: the nth call of op (1 = the next) fails with
  // error, once (fail_nth) or from then on (fail_from, the disk "stops"). short_write_nth makes
  // the nth write transfer at most max_bytes.
  void fail_nth(FakeOp op, int nth, int error);
  void fail_from(FakeOp op, int nth, int error);
  void short_write_nth(int nth, size_t max_bytes);
  void clear_faults() { faults_.clear(); }

  // Host.
  int stat(const std::string& path, HostStat* out) override;
  int lstat(const std::string& path, HostStat* out) override;
  int read_directory(const std::string& path, std::vector<std::string>* names) override;
  int open(const std::string& path, int flags, unsigned mode) override;
  long read(int fd, void* buffer, size_t count) override;
  long write(int fd, const void* buffer, size_t count) override;
  long long seek(int fd, long long offset, int origin) override;
  int truncate(int fd, long long length) override;
  int fsync(int fd) override;
  int fstat(int fd, HostStat* out) override;
  int fchmod(int fd, unsigned mode) override;
  int fchown(int fd, unsigned uid, unsigned gid) override;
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
  unsigned effective_uid() override { return effective_uid_; }
  std::pair<int, int> kernel_version() override { return kernel_; }
  // The fake clock: files added or written get its time.
  long long clock_ns() override { return clock_ns_; }
  std::string node_name() override { return node_name_; }
  std::vector<std::string> environment() override;
  std::optional<std::string> get_env(const std::string& name) override;
  void set_env(const std::string& name, const std::string& value) override;
  void unset_env(const std::string& name) override;
  // Logged as "spawn <program>". Runs the handler; without one, a program that is a regular
  // file of the fake ends with status 0, any other gives launch_error ENOENT.
  ChildResult spawn(const std::string& program, const std::vector<std::string>& argv) override;

  struct Node;

 private:
  struct Resolved;
  struct Descriptor;
  struct Fault {
    FakeOp op;
    long at;
    int error;
    bool from_then_on;
    long short_bytes;  // >= 0: a short write instead of a failure
  };

  int resolve(const std::string& path, bool follow_last, Resolved* out) const;
  std::shared_ptr<Node> make_parents(const std::string& path, std::string* last);
  // Logs and counts a call; false (errno set) when a fault hits it. *short_limit is set for
  // a short write.
  bool enter(FakeOp op, std::string text, long* short_limit = nullptr);
  long long tick();

  std::shared_ptr<Node> root_;
  std::string cwd_ = "/";
  std::map<int, std::unique_ptr<Descriptor>> fds_;
  int next_fd_ = 3;
  unsigned long long next_inode_ = 2;
  long long clock_ns_ = 1000000000LL * 1700000000LL;
  std::string node_name_ = "fake";
  // Held by every host call: files may be read from several threads at once.
  mutable std::recursive_mutex mutex_;
  std::pair<int, int> kernel_{6, 1};
  unsigned effective_uid_ = 1000;
  std::vector<std::pair<std::string, std::string>> env_;
  std::vector<std::pair<FakeOp, std::string>> log_;
  long calls_[static_cast<int>(FakeOp::count_)] = {};
  std::vector<Fault> faults_;
  SpawnHandler spawn_handler_;
  std::vector<Spawn> spawns_;
};

// A fake host and services of a style over it, not installed anywhere.
struct FakeServices {
  std::shared_ptr<FakeHost> host;
  std::unique_ptr<Services> services;
};
FakeServices make_fake_services(Style style);

// A system whose services are of a style over a fresh FakeHost: handed to the objects under
// test wherever a run hands them its platform::System.
class FakeSystem : public System {
 public:
  explicit FakeSystem(Style style = Style::dos);
  explicit FakeSystem(FakeServices fake);

  FakeHost& host() { return *host_; }
  // Moves the fake working directory (making it if needed) and lets the services see it.
  void set_cwd(const std::string& path);
  // DOS style: maps drive letter to a fake directory (made if needed).
  void map_drive(char letter, const std::string& directory);

 private:
  std::shared_ptr<FakeHost> host_;
};

}  // namespace ardvex::platform
