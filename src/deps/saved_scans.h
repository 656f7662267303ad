// The persistent scan cache: the include lines of the files a run read (scan_matches.h),
// kept in a file for the next run, so that a file whose entry still holds is not read
// again: only resolution and output are redone.
//
// An entry is found under the file's host path and holds while the file's size,
// modification and change times (nanoseconds), device and inode are those it was read
// with, and the digest of what decides its matching (its patterns, whether system patterns
// are tried, the name style) is the same. A file whose modification or change time is not
// safely older than the moment the run began is saved without being trusted: an edit in
// the same tick of a coarse clock could leave its times unchanged. A file that is damaged,
// cut short, from another format or another machine is ignored with one warning and made
// anew. Writing it goes to a new file beside it that is renamed over it once synced; a
// failure is a warning and never fails the run.
//
// It also keeps what the last run found the makefile to be when that run's block was the
// one the makefile held already: the makefile's stat fingerprint and the digest of what
// the block is made of. A run whose block has the same digest, finding the makefile with the
// same fingerprint, knows the makefile to be unchanged without reading it again. The same
// rule of safely old times holds for the makefile's fingerprint.
//
// And it may keep the memo of a whole scan (deps/whole_scan.h): the settings it started
// with, the file specifications it was handed, every lookup of the disk it made, the
// include lines of each file it read (by digest) and what it came to, with the digest of
// the block the makefile was found holding after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diag/reporter.h"
#include "deps/scan_matches.h"
#include "platform/lookup_log.h"
#include "platform/services.h"

namespace ardvex::deps {

// The default name of the cache file (in the current directory).
inline constexpr const char* kScanCacheDefaultName = "_ardvex_.scn";

// The digest of what decides how a file is matched.
uint64_t scan_digest(const FilePatterns& patterns, bool native);

// What a file's status says of its content: the same size, times and place mean the same
// file unchanged (with times safely older than the moment it is compared against).
struct StatFingerprint {
  long long size = 0, mtime_ns = 0, ctime_ns = 0;
  unsigned long long device = 0, inode = 0;

  static StatFingerprint of(const platform::FileStat& stat) {
    return {stat.size, stat.mtime_ns, stat.ctime_ns, stat.device, stat.inode};
  }
  bool operator==(const StatFingerprint&) const = default;
  // Both times before moment_ns.
  bool older_than(long long moment_ns) const {
    return mtime_ns < moment_ns && ctime_ns < moment_ns;
  }
};

// The digest of a file's include lines (equal lines, equal digests).
std::string lines_digest(const MatchedLines& lines);

// A file whose include lines a scan took: its name, its device and inode, and the digest of
// its lines.
struct ReadFile {
  std::string name, lines;
  unsigned long long device = 0, inode = 0;
};

// What a whole scan started from, met and came to (deps/whole_scan.h).
struct ScanMemo {
  std::string settings;            // the digest of the settings it started with
  std::vector<std::string> specs;  // the file specifications, in order
  std::vector<platform::Lookup> lookups;
  std::vector<ReadFile> reads;
  uint16_t spec_matched = 0, record_produced = 0;
  bool check_missing = false;
  uint64_t unresolved = 0;   // the include names found nowhere and not listed
  std::string block_digest;  // the block the makefile held after it
  // By lookup: its times were not safely older than the moment the memo was written, so
  // that the same times do not show the same thing (set when it is read back).
  std::vector<bool> fresh;
};

class EncodedReader;  // deps/saved_scans.cpp

class SavedScans {
 public:
  // Reads the cache file name once (later calls for the same name do nothing); an absent
  // file is an empty cache, one that cannot be believed gives the warning. The file is read
  // and later written through os.
  void open(platform::Services& os, const diag::Reporter& reporter, const std::string& name);
  bool is_open() const { return open_; }
  // The saved lines of the file at host_path, when its entry holds for stat and digest.
  const MatchedLines* find(const std::string& host_path, const platform::FileStat& stat,
                           uint64_t digest) const;
  // Records what this run read of a file (replacing its entry).
  void put(const std::string& host_path, const platform::FileStat& stat, uint64_t digest,
           MatchedLines lines);
  // The digest of the block the makefile at host_path held when a run found it unchanged,
  // while it is by stat the same file; else null.
  const std::string* makefile_block(const std::string& host_path,
                                    const platform::FileStat& stat) const;
  // Records that the makefile at host_path, as stat shows it, holds the block of
  // block_digest (forgets the record instead when its times are not safely old).
  void set_makefile(const std::string& host_path, const platform::FileStat& stat,
                    std::string_view block_digest);
  void forget_makefile();  // the makefile is not known to hold any block
  // The memo of a whole scan, when one is kept; recording one replaces it.
  const ScanMemo* memo() const { return memo_ ? &*memo_ : nullptr; }
  void set_memo(ScanMemo memo);
  void forget_memo();
  // Writes the cache file when an entry changed; a failure is a warning.
  void save(const diag::Reporter& reporter);
  void clear();

  // The encoded form and its reading (for the tests).
  std::string encode() const;
  bool decode(std::string_view bytes);

 private:
  struct Entry {
    StatFingerprint stat;
    uint64_t digest = 0;
    bool trusted = false;  // its times were safely older than the moment it was taken
    MatchedLines lines;
  };
  struct Makefile {
    std::string host_path;
    StatFingerprint stat;
    std::string block_digest;
  };
  bool trusted(const platform::FileStat& stat) const;

  platform::Services* os_ = nullptr;  // what open read the file through
  bool open_ = false;
  bool changed_ = false;
  std::string name_;
  std::string node_;           // this machine's name
  long long began_ns_ = 0;     // the moment the cache was opened, before any file was read
  mutable std::unordered_map<std::string, Entry> entries_;  // made on first use
  std::optional<Makefile> makefile_;  // only with trusted times
  std::optional<ScanMemo> memo_;
  void mark_fresh(ScanMemo& memo, long long moment_ns) const;
  // The entries as read from the file, checked but not made yet (load_entries makes them).
  mutable std::string pending_;
  mutable uint64_t pending_count_ = 0;
  long long pending_written_ns_ = 0;
  bool read_entries(EncodedReader& in, uint64_t count, long long written_ns, bool keep) const;
  void load_entries() const;
};

}  // namespace ardvex::deps
