// The memo of a whole scan, kept in the persistent scan cache: a run whose scanning part
// would meet exactly what the recorded one met (the same settings when the first file
// specification comes, the same specifications in the same order with nothing between
// them, every lookup of the disk answered the same) comes to what it came to, so it
// scans nothing; and with the makefile known to hold the block that run wrote, the block
// is not made either.
//
// A memo is recorded only by a run that uses the scan cache, writes a makefile (not
// standard output, not --check), runs no section command (no .PROCESS. preprocessing, no
// .INIT, no %do), prints no progress, explains nothing, and whose scanning part printed
// nothing: so a run that uses it prints what the recorded one printed after its scan. It
// holds the digest of the settings (the flags, the engine's and the scans' settings, the
// style, the working directory, every entry of the symbol table: attributes, patterns,
// search lists, file types, macros), the specifications, the lookups the services made
// meanwhile (platform/lookup_log.h: every path looked at, every directory listed, by its
// status), the digest of the include lines of each file read, and what the scan came to
// (the counts the end of the run reads and the digest of the block).
//
// A lookup answered otherwise now fails the memo, except the status of a file the scan
// read: a file touched (its times moved) whose include lines are still the same holds.
// A lookup whose times were not safely older than the moment the memo was written is
// taken as changed. The check is made when the first specification comes; specifications
// that follow are held back while they are the memo's; anything else (another argument, a
// specification the memo does not hold, too few of them) makes the run scan the held ones
// then, as it would have, logging a new memo. Only a complete match with the makefile
// found holding the memo's block skips the scan.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deps/saved_scans.h"
#include "platform/lookup_log.h"

namespace ardvex::deps {

struct Engine;

struct WholeScan {
  WholeScan() = default;
  WholeScan(const WholeScan&) = delete;
  WholeScan& operator=(const WholeScan&) = delete;
  ~WholeScan();  // the services log no longer
  enum class Mode {
    waiting,    // no specification yet
    holding,    // the memo holds so far: specifications are held back
    recording,  // scanning, with the lookups logged
    recorded,   // the scanning part is over and was logged whole
    used,       // the memo stands for the scan
    off,        // neither
  };
  Mode mode = Mode::waiting;
  std::string settings;            // their digest when the first specification came
  std::vector<std::string> specs;  // held back, or scanned while recording
  platform::LookupLog log;
  std::vector<ReadFile> reads;
  uint64_t printed = 0;      // the reporter's count when recording began
  std::string block_digest;  // the block the makefile was found holding (update_makefile)
  platform::Services* logging = nullptr;  // the services that log into log
};

// Processes a file specification (process_file_spec, whose status it returns), or holds
// it back, as above.
int whole_scan_spec(Engine& engine, std::string_view spec);
// An argument other than a file specification comes: what was held back is scanned now,
// and this run records no memo.
void whole_scan_interrupt(Engine& engine);
// No argument is left: the memo stands for the scan, or what was held back is scanned.
void whole_scan_end(Engine& engine);
// Whether the memo stands for this run's scan (the makefile holds its block already).
bool whole_scan_used(const Engine& engine);
// After the makefile update: records the memo of this run's scan when it may be.
void whole_scan_finish(Engine& engine);

}  // namespace ardvex::deps
