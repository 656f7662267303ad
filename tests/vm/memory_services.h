// A small in-memory file system behind the platform services, for the tests of the virtual
// file store: files are byte strings, every open/remove is logged, and the next create,
// seek, read, write, close or remove can be made to fail.
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ardvex::vm::testing {

// Keeps a whole file system in a map from name to shared byte string, and stands in for the disk
// behind the platform interface. Opening a file looks up or creates its string and hands out a
// handle that shares it, so reads and writes through the handle and lookups by name see the same
// bytes. Handles go back to the owning object for the fault settings, so a fault set by a test
// also reaches files that are already open. Each injected failure switches itself off once it has
// fired, which lets a test retry the same call.
class MemoryServices : public platform::Services {
 public:
  using Content = std::shared_ptr<std::string>;

  // Faults: a countdown of calls that still succeed (-1 never fails, 0 fails the next).
  struct Faults {
    int create_errno = 0;  // the next creation fails with this errno (0: none)
    int seeks_left = -1;
    int reads_left = -1;
    int writes_left = -1;
    // Takes effect only together with writes_left: with writes_left at 0, a write of 16 bytes
    // stores 8 and returns 8.
    bool short_write = false;  // the failing write writes half and reports it
    bool close_fails = false;
    bool remove_fails = false;
  };

  platform::Style style_value = platform::Style::dos;
  std::string cwd = "WORK";  // without leading separator, as current_directory reports it
  // Names are compared byte for byte, with no folding of case or separators and no resolving
  // against cwd.
  std::map<std::string, Content> files;
  std::vector<std::string> log;  // "create NAME", "create_exclusive NAME", "remove NAME", ...
  Faults faults;

  bool exists(const std::string& name) const { return files.count(name) != 0; }
  // A missing file gives the same empty string as an empty one; exists() tells them apart.
  std::string content(const std::string& name) const {
    auto it = files.find(name);
    return it == files.end() ? std::string() : *it->second;
  }
  int count_log(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }

  platform::Style style() const override { return style_value; }
  std::optional<unsigned> get_attributes(std::string_view name) override {
    if (!exists(std::string(name))) return std::nullopt;
    return 0u;
  }
  // Drives count from 0, so 2 is C:; the native style has no drives.
  int current_drive() override { return style_value == platform::Style::dos ? 2 : -1; }
  std::optional<std::string> current_directory(int) override { return cwd; }
  std::pair<int, int> version() override { return {5, 0}; }
  std::vector<std::string> find_files(std::string_view) override { return {}; }
  bool change_directory(std::string_view path) override {
    cwd = std::string(path);
    return true;
  }
  char switch_char() override { return '-'; }

  std::unique_ptr<platform::File> open(std::string_view name_view, platform::OpenMode mode,
                                       int* error) override {
    std::string name(name_view);
    auto fail = [&](int e) {
      if (error) *error = e;
      return std::unique_ptr<platform::File>();
    };
    switch (mode) {
      case platform::OpenMode::read:
      case platform::OpenMode::read_regular:
      case platform::OpenMode::read_write:
        log.push_back("open " + name);
        // Must return before the lookup at the end, where files[name] would insert a null string
        // for a missing name.
        if (!exists(name)) return fail(ENOENT);
        break;
      case platform::OpenMode::create_truncate:
      case platform::OpenMode::create_exclusive: {
        bool exclusive = mode == platform::OpenMode::create_exclusive;
        log.push_back((exclusive ? "create_exclusive " : "create ") + name);
        // Comes after the log entry and before the existence check, so a refused creation is still
        // logged but leaves the files untouched.
        if (faults.create_errno != 0) {
          int e = faults.create_errno;
          faults.create_errno = 0;
          return fail(e);
        }
        if (exclusive && exists(name)) return fail(EEXIST);
        if (!exists(name)) files[name] = std::make_shared<std::string>();
        // Empties the string in place instead of replacing it, so handles already open on this
        // name see the truncation too.
        files[name]->clear();
        break;
      }
    }
    if (error) *error = 0;
    // The handle holds its own reference to the string: after remove() drops the name, the open
    // file can still be read and written.
    return std::make_unique<MemoryFile>(this, files[name]);
  }
  bool remove(std::string_view name) override {
    // Logged before the fault is tested, so count_log() counts failed attempts as well.
    log.push_back("remove " + std::string(name));
    if (faults.remove_fails) {
      faults.remove_fails = false;
      return false;
    }
    return files.erase(std::string(name)) != 0;
  }
  bool rename(std::string_view, std::string_view, int* error) override {
    if (error) *error = ENOSYS;
    return false;
  }
  std::optional<platform::FileStat> stat(std::string_view name) override {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    platform::FileStat s;
    s.regular = true;
    s.size = static_cast<long long>(it->second->size());
    return s;
  }
  std::optional<std::string> read_file(std::string_view name, int* error) override {
    auto it = files.find(std::string(name));
    if (it == files.end()) {
      if (error) *error = ENOENT;
      return std::nullopt;
    }
    return *it->second;
  }
  std::string host_path(std::string_view name) override {
    return "/nonexistent-vm-test/" + std::string(name);
  }
  void invalidate_cache() override {}
  std::vector<std::string> environment() override { return {}; }
  std::optional<std::string> get_env(std::string_view) override { return std::nullopt; }
  void set_env(std::string_view, std::string_view) override {}
  void unset_env(std::string_view) override {}
  platform::ChildResult run_child(const std::string&, const std::vector<std::string>&) override {
    platform::ChildResult r;
    r.launch_error = ENOSYS;
    return r;
  }

 private:
  // Counts one call against a countdown; true when this call must fail.
  static bool due(int& left) {
    if (left < 0) return false;
    if (left == 0) {
      // Back to never failing: a countdown of 2 lets two calls pass, fails the third and lets
      // later ones through.
      left = -1;
      return true;
    }
    --left;
    return false;
  }

  class MemoryFile : public platform::File {
   public:
    MemoryFile(MemoryServices* host, Content content) : host_(host), content_(std::move(content)) {}
    long read(void* buffer, size_t count) override {
      if (due(host_->faults.reads_left)) return -1;
      const std::string& c = *content_;
      // Also guards the unsigned subtraction below, which would wrap if a seek had left the
      // position past the end.
      if (position_ >= static_cast<long long>(c.size())) return 0;
      size_t n = std::min(count, c.size() - static_cast<size_t>(position_));
      c.copy(static_cast<char*>(buffer), n, static_cast<size_t>(position_));
      position_ += static_cast<long long>(n);
      return static_cast<long>(n);
    }
    long write(const void* buffer, size_t count) override {
      if (due(host_->faults.writes_left)) {
        if (!host_->faults.short_write) return -1;
        count /= 2;
      }
      std::string& c = *content_;
      size_t end = static_cast<size_t>(position_) + count;
      // Fills a gap left by a seek with zeros: size 10, position 16 and 4 bytes give size 20, with
      // bytes 10 to 15 zero. Without it, replace() would throw for a position past the end.
      if (c.size() < end) c.resize(end, '\0');
      c.replace(static_cast<size_t>(position_), count, static_cast<const char*>(buffer), count);
      position_ += static_cast<long long>(count);
      return static_cast<long>(count);
    }
    long long seek(long long offset, int origin) override {
      if (due(host_->faults.seeks_left)) return -1;
      long long base = origin == 0 ? 0 : origin == 1 ? position_ : static_cast<long long>(content_->size());
      // A target before the start fails and leaves the position alone; one past the end is
      // accepted and the file grows only at the next write.
      if (base + offset < 0) return -1;
      position_ = base + offset;
      return position_;
    }
    int truncate(long long length) override {
      content_->resize(static_cast<size_t>(length));
      return 0;
    }
    int sync() override { return 0; }
    int close() override {
      if (host_->faults.close_fails) {
        host_->faults.close_fails = false;
        return -1;
      }
      return 0;
    }

   private:
    // Not owned; the services object must outlive its open files.
    MemoryServices* host_;
    Content content_;
    long long position_ = 0;
  };
};

}  // namespace ardvex::vm::testing
