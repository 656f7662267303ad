// Include scanning: a file's include statements become its dependency list, the included
// files are scanned in turn (nesting), and completed nested scans are cached.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/symtab.h"
#include "deps/scan_list.h"
#include "diag/reporter.h"
#include "deps/store.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::deps {

// The settings of the scans that the directives and the flags write.
struct ScanOptions {
  // How names are written: PATH_ABSOLUTE, PATH_RELATIVE or PATH_AS_SUPPLIED (-D, .DIR_*).
  uint16_t path_mode = PATH_AS_SUPPLIED;
  // Native style: quote includes not found next to the including file are looked for along
  // the includer chain as described (.QUOTE_CHAIN), not only along the search list.
  bool quote_chain = false;
  // Native style: .RECORD_UNRESOLVED writes include names that resolve to no file (as DOS
  // style always does).
  bool record_unresolved = false;
  // The persistent scan cache's file (--scan-cache, .SCAN_CACHE); none: no such cache.
  std::optional<std::string> scan_cache_name;
  // Threads that read and match files (--threads); 0: ARDVEXTHREADS or the default.
  unsigned scan_threads = 0;
};

struct Scanner;  // deps/scan.cpp

// The scans of a run: the scanner's caches, the memo of resolutions, the read-ahead
// workers and the persistent cache, over the system, the options and the store it is
// handed (the options are read at each scan; files are read through the system's services).
class Scans {
 public:
  Scans(platform::System& system, const ScanOptions& options, Store& store,
        core::SymbolTable& symbols);
  ~Scans();  // ends the read-ahead workers
  Scans(const Scans&) = delete;
  Scans& operator=(const Scans&) = delete;

  const ScanOptions& options() const { return options_; }
  platform::System& system() const { return system_; }
  Scanner& state() { return *state_; }
  const Scanner& state() const { return *state_; }

 private:
  platform::System& system_;
  const ScanOptions& options_;
  std::unique_ptr<Scanner> state_;
};

// Scans the file at path as a top-level file (no includer) and appends the names of
// everything it depends on to out, each once. Warns about a file that cannot be opened
// or has no include patterns; a failure of the dependency store ends the run.
void scan_file(Scans& scans, std::string_view path, NameList& out);

// The file name at the start of text (a drive, ".", "..", separators and file-name
// characters); the empty string when text starts with none of them. bounded: the pattern
// marked where the name ends (in native style a blank is then part of the name).
std::string extract_include_name(const platform::StyleTraits& st, std::string_view text,
                                 bool bounded = false);

// Writes the persistent scan cache, when one is in use (a failure is a warning).
void save_scan_cache(Scans& scans);
// The persistent scan cache when this run uses one (a file has been read through it), else
// null.
class SavedScans;
SavedScans* scan_cache_in_use(Scans& scans);
// Opens the persistent scan cache the options name (one is named) and returns it.
SavedScans& scan_open_cache(Scans& scans);
// While into is not null, each file whose include lines the scans take through the
// persistent cache is noted there (read or taken from the cache).
struct ReadFile;
void scan_note_reads(Scans& scans, std::vector<ReadFile>* into);
// The digest of the include lines (lines_digest) that reading and matching the file name
// gives now, with the patterns a scan in the present settings gives it.
std::string scan_lines_digest(Scans& scans, const std::string& name);
// Sets the count of include names found nowhere (unresolved_name_count), as a memo of the
// whole scan knows it.
void scan_set_unresolved_count(Scans& scans, size_t count);

// Names that are likely to be scanned as sources soon, in their order (the file names of an
// argument file), given one at a time as the scan gets near them: with several threads,
// workers read and match them ahead. A hint that proves wrong costs only the work.
class SourceHints {
 public:
  virtual ~SourceHints() = default;
  // The next name into name; false when no name is left.
  virtual bool next(std::string& name) = 0;
};
// Takes hints, which come before those given earlier and not used yet (an argument file
// named inside another is read before the rest of the other).
void scan_hint_sources(Scans& scans, std::unique_ptr<SourceHints> hints);

// Ends the threads that read and match files ahead of the scan (before commands run at
// the end of a run); the next scan starts them again.
void scan_stop_threads(Scans& scans);
// The number of threads that read and match: --threads, else ARDVEXTHREADS, else 1 (the
// scan's own thread alone); "max" is the machine's cores, at most 8.
unsigned scan_threads(platform::Services& os, const ScanOptions& options);

// Forgets the scan cache and starts the dependency store afresh (as for a new run).
void scan_reset(Scans& scans);

// Gives back the room of what only later scans use, once the run's scanning is over (the
// block is written from the store alone); a later scan would start from the store alone.
void scan_release(Scans& scans);

// Forgets every list and resolution kept from the disk as it was: the next scans read and
// resolve afresh. Called after commands that may have changed the disk.
void scan_forget_disk(Scans& scans);

// Makes the top-level scans of the rest of the run (until scan_reset) start with inline
// scans, as they do once some top-level scan went over its budget of nested scans.
void scan_inline_first(Scans& scans);

// The distinct include names of the run that were found nowhere and so not listed
// (native style, without .RECORD_UNRESOLVED).
size_t unresolved_name_count(const Scans& scans);

}  // namespace ardvex::deps
