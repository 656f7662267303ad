// What the file-system lookups of a stretch of a run found, so that a later run can tell
// whether the same lookups would find the same: every host path looked at (stat, lstat,
// opened for reading, the write-access probe), every directory listed (by the status of the
// directory: adding, removing or renaming an entry moves its times), and the paths that
// resolving links and the working directory gave. The services log through a host that
// passes every call on (LoggingHost) while a log is handed to them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host.h"

namespace ardvex::platform {

enum class LookupKind : uint8_t {
  status,        // stat of the path (links followed); also what an open for reading met
  entry_status,  // lstat of the path
  listing,       // the directory was listed: its names and kinds, and its stat
  write_access,  // access(path, W_OK)
  real_path,     // realpath
  link_text,     // readlink
  working_dir,   // getcwd (the path is empty)
};

struct Lookup {
  LookupKind kind = LookupKind::status;
  // listing: only the names in text were looked for in it (each with its kind, or
  // kAbsentEntry), not the whole listing.
  bool narrow = false;
  std::string path;
  int result = 0;   // 0, or -1 for a failed call (the errno is not kept)
  int status = 0;   // listing: the result of the directory's stat (0 or -1)
  HostStat stat;    // status, entry_status, listing: what was found
  // real_path, link_text, working_dir: what was found; listing: the names, ascending,
  // each followed by a zero byte and its kind (as read_directory_kinds gives it).
  std::string text;
};

// The kind a narrow listing gives a name that is not in the directory.
constexpr signed char kAbsentEntry = -3;

// The names and kinds of a listing in the form Lookup::text keeps them.
std::string listing_text(const std::vector<std::string>& names, const std::vector<signed char>& kinds);

// Whether the same lookup made now finds what was logged. A directory is taken as the same
// by its identity, kind and permissions (its times and size move with its entries, which
// its listing shows); a listing by its stat, or where that moved by its names and kinds.
// fresh: the times logged do not show that nothing changed (the same clock tick), so a
// file or a listing is compared by what it holds, or taken as changed.
bool lookup_holds(Host& host, const Lookup& logged, bool fresh);
// Whether a lookup's times count at all (status and listing kinds that found something).
bool lookup_has_times(const Lookup& lookup);

class LookupLog {
 public:
  // Notes what a lookup found; the first answer for a path is kept, and a later one that
  // differs marks the log unsteady (the disk changed while it was logged).
  void note(Lookup lookup);
  // Notes that the listing of directory was asked for name alone, or used whole (searched,
  // or looked up in another letter case).
  void asked(const std::string& directory, std::string_view name);
  void used_whole(const std::string& directory);
  // The lookups logged; a listing asked only for some names keeps those alone (narrow).
  std::vector<Lookup> lookups() const;
  bool steady() const { return steady_; }
  void clear();

 private:
  std::vector<Lookup> lookups_;
  std::unordered_map<std::string, size_t> index_;  // kind and path -> position
  struct Asked {
    bool whole = false;
    std::vector<std::string> names;
  };
  std::unordered_map<std::string, Asked> asked_;  // by directory
  bool steady_ = true;
};

// A host that passes every call on to another and, while a log is set, notes the lookups
// in it. Only the thread that set the log may make calls while it is set.
class LoggingHost : public Host {
 public:
  explicit LoggingHost(std::shared_ptr<Host> inner) : inner_(std::move(inner)) {}
  void set_log(LookupLog* log) { log_ = log; }
  Host& inner() { return *inner_; }

  int stat(const std::string& path, HostStat* out) override;
  int lstat(const std::string& path, HostStat* out) override;
  int read_directory(const std::string& path, std::vector<std::string>* names) override {
    return inner_->read_directory(path, names);
  }
  int read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                           std::vector<signed char>* kinds) override;
  int open(const std::string& path, int flags, unsigned mode) override;
  int open_standard_input() override { return inner_->open_standard_input(); }
  long read(int fd, void* buffer, size_t count) override { return inner_->read(fd, buffer, count); }
  long read_at(int fd, void* buffer, size_t count, long long offset) override {
    return inner_->read_at(fd, buffer, count, offset);
  }
  long write(int fd, const void* buffer, size_t count) override {
    return inner_->write(fd, buffer, count);
  }
  long write_at(int fd, const void* buffer, size_t count, long long offset) override {
    return inner_->write_at(fd, buffer, count, offset);
  }
  long long seek(int fd, long long offset, int origin) override {
    return inner_->seek(fd, offset, origin);
  }
  int truncate(int fd, long long length) override { return inner_->truncate(fd, length); }
  int fsync(int fd) override { return inner_->fsync(fd); }
  void start_writeback(int fd, long long offset, long long length) override {
    inner_->start_writeback(fd, offset, length);
  }
  int fstat(int fd, HostStat* out) override { return inner_->fstat(fd, out); }
  int fchmod(int fd, unsigned mode) override { return inner_->fchmod(fd, mode); }
  int fchown(int fd, unsigned uid, unsigned gid) override { return inner_->fchown(fd, uid, gid); }
  int lock_exclusive(int fd) override { return inner_->lock_exclusive(fd); }
  int close(int fd) override { return inner_->close(fd); }
  int unlink(const std::string& path) override { return inner_->unlink(path); }
  int rename(const std::string& from, const std::string& to) override {
    return inner_->rename(from, to);
  }
  int mkdir(const std::string& path, unsigned mode) override { return inner_->mkdir(path, mode); }
  int access_write(const std::string& path) override;
  int getcwd(std::string* out) override;
  int chdir(const std::string& path) override { return inner_->chdir(path); }
  int realpath(const std::string& path, std::string* out) override;
  int readlink(const std::string& path, std::string* out) override;
  unsigned umask() override { return inner_->umask(); }
  unsigned effective_uid() override { return inner_->effective_uid(); }
  void hold_missing_standard_streams() override { inner_->hold_missing_standard_streams(); }
  std::pair<int, int> kernel_version() override { return inner_->kernel_version(); }
  long long clock_ns() override { return inner_->clock_ns(); }
  std::string node_name() override { return inner_->node_name(); }
  std::vector<std::string> environment() override { return inner_->environment(); }
  std::optional<std::string> get_env(const std::string& name) override {
    return inner_->get_env(name);
  }
  void set_env(const std::string& name, const std::string& value) override {
    inner_->set_env(name, value);
  }
  void unset_env(const std::string& name) override { inner_->unset_env(name); }
  bool windows_names() override { return inner_->windows_names(); }
  std::string command_form(const std::string& host_path) override {
    return inner_->command_form(host_path);
  }
  char switch_char() override { return inner_->switch_char(); }
  ChildResult spawn(const std::string& program, const std::vector<std::string>& argv) override {
    return inner_->spawn(program, argv);
  }

 private:
  void keep(Lookup lookup);  // into the log, errno kept
  void note(LookupKind kind, const std::string& path);  // what the lookup gives now
  std::shared_ptr<Host> inner_;
  LookupLog* log_ = nullptr;
};

}  // namespace ardvex::platform
