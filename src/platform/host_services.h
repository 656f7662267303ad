// The services written over a Host: the part both styles share (files, attributes, the
// environment, children, the listing cache), and the two styles themselves. Each style says
// how a program name becomes a host path; everything else follows from that.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dir_cache.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "platform/lookup_log.h"
#include "platform/services.h"

namespace ardvex::platform {

class HostServices : public Services {
 public:
  HostServices(std::shared_ptr<Host> host, bool dos_indexes);

  std::optional<unsigned> get_attributes(std::string_view name) override;
  std::optional<unsigned> get_kind_attributes(std::string_view name) override;
  std::unique_ptr<File> open(std::string_view name, OpenMode mode, int* error = nullptr) override;
  std::unique_ptr<File> open_standard_input() override;
  bool remove(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to, int* error = nullptr) override;
  std::optional<FileStat> stat(std::string_view name) override;
  std::optional<FileStat> stat_entry(std::string_view name) override;
  std::optional<std::string> read_file(std::string_view name, int* error = nullptr) override;
  std::string host_path(std::string_view name) override;
  std::string command_form(const std::string& host_path) override {
    return host_->command_form(host_path);
  }
  bool windows_names() override { return host_->windows_names(); }
  void invalidate_cache() override;
  std::optional<uint64_t> listing_generation() override { return generation_; }
  void follow_generations(Services& before) override;
  std::optional<long long> clock_ns() override { return host_->clock_ns(); }
  std::unique_ptr<File> open_host_path(const std::string& host_path) override;
  std::string node_name() override { return host_->node_name(); }
  std::vector<std::string> environment() override;
  std::optional<std::string> get_env(std::string_view name) override;
  void set_env(std::string_view name, std::string_view value) override;
  void unset_env(std::string_view name) override;
  ChildResult run_child(const std::string& host_program,
                        const std::vector<std::string>& argv) override;

  Host& host() { return *host_; }
  Host* underlying_host() override { return host_.get(); }
  bool log_lookups(LookupLog* log) override;

 protected:
  // The host path of an existing name; none with the reason in *error when it is not found.
  virtual std::optional<std::string> resolve_existing(std::string_view name, int* error) = 0;
  // The host path under which name is opened for creation: the existing entry when there is
  // one, else the name as it will be created. None when its directory is not found.
  virtual std::optional<std::string> resolve_for_create(std::string_view name, int* error) = 0;
  // The same for a name a caller gave: a name holding a NUL byte names no file (ENOENT),
  // as the host would see only the part before it and open a different file.
  std::optional<std::string> existing_path(std::string_view name, int* error);
  std::optional<std::string> path_for_create(std::string_view name, int* error);

  // stat or (follow false) lstat of an existing name; none with errno set.
  std::optional<FileStat> stat_name(std::string_view name, bool follow);

  // The attribute bits of an existing host path except the read-only bit, none when it
  // does not exist; from the listing cache where it can tell.
  std::optional<unsigned> kind_attributes(const std::string& path);
  // Why an existing host path may not be opened as OpenMode::read_regular (EISDIR, ENXIO),
  // or 0, as the listings tell it.
  int not_regular_reason(const std::string& path);

  // The host, through a logging host that passes every call on (log_lookups).
  std::shared_ptr<LoggingHost> logging_;
  std::shared_ptr<Host> host_;
  DirectoryCache cache_;
  // Moved on whenever answers may change (listing_generation). An object that takes over
  // from another continues after its number (follow_generations), so that answers kept
  // from the one replaced are never taken.
  uint64_t generation_ = 1;
  void new_generation() { ++generation_; }
};

// DOS style: drives, 8.3 names, case-insensitive lookup, upper-case directory search.
class DosServices : public HostServices {
 public:
  DosServices(std::shared_ptr<Host> host, const DriveMap& drives);

  Style style() const override { return Style::dos; }
  int current_drive() override { return current_; }
  std::optional<std::string> current_directory(int drive) override;
  std::pair<int, int> version() override { return {5, 0}; }
  std::vector<std::string> find_files(std::string_view pattern) override;
  bool change_directory(std::string_view path) override;
  char switch_char() override { return host_->switch_char(); }
  void invalidate_cache() override;

  // Maps (or, with an empty root, unmaps) a drive; its current directory becomes its root.
  // The root must be an absolute host directory; start-up checks that, this does not.
  void set_drive_root(int drive, const std::string& root);

 protected:
  std::optional<std::string> resolve_existing(std::string_view name, int* error) override;
  std::optional<std::string> resolve_for_create(std::string_view name, int* error) override;

 private:
  using Components = std::vector<std::string>;  // host names below a drive's root

  std::string directory_path(int drive, const Components& at) const;
  std::optional<std::string> lookup(const std::string& directory, const std::string& component);
  std::optional<Components> start(int drive, bool rooted);
  bool walk(int drive, Components* at, const std::vector<std::string>& parts, size_t count);
  const std::optional<Components>& c_current();

  // The current drive (C: on POSIX) holds the process working directory; the names c_*
  // below are about that drive.
  DriveMap drives_;
  int current_ = DRIVE_C;
  std::string c_real_root_;                   // its root with symbolic links resolved
  std::array<Components, 26> drive_current_;  // the current directory of the other drives
  bool c_current_known_ = false;
  std::optional<Components> c_current_;  // its current directory, from the working directory
};

// Native style: names are host paths, exact case, glob directory search.
class NativeServices : public HostServices {
 public:
  explicit NativeServices(std::shared_ptr<Host> host);

  Style style() const override { return Style::native; }
  // -1, or on Windows the drive of the working directory.
  int current_drive() override;
  std::optional<std::string> current_directory(int drive) override;
  std::pair<int, int> version() override;
  std::vector<std::string> find_files(std::string_view pattern) override;
  bool change_directory(std::string_view path) override;
  char switch_char() override { return host_->switch_char(); }

 protected:
  std::optional<std::string> resolve_existing(std::string_view name, int* error) override;
  std::optional<std::string> resolve_for_create(std::string_view name, int* error) override;
};

}  // namespace ardvex::platform
