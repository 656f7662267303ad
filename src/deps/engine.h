// What processing file specifications and updating the makefile keep over a run, the
// settings they are handed, and the objects of lower folders they hand on: the section runs
// that preprocess sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "deps/makefile_host.h"
#include "deps/scan.h"
#include "deps/scan_list.h"
#include "deps/store.h"
#include "deps/whole_scan.h"
#include "exec/state.h"

namespace ardvex::deps {

struct Engine {
  explicit Engine(exec::ExecState& exec_state)
      : exec(exec_state), system(exec_state.system), reporter(exec_state.reporter) {}
  exec::ExecState& exec;
  platform::System& system;  // the run's services (those of the exec state): scans, commit, sources
  diag::Reporter& reporter;  // the run's reporter
  NameList source_list;  // the list of the source being processed; its room is kept
  // .PHONY_HEADERS (off at start; .NO_PHONY_HEADERS turns it off again): the block ends
  // with an empty rule for every dependency name, so that make still builds after a
  // header has been removed.
  bool phony_headers = false;
  Store store;                // the names, lists and records of the run
  ScanOptions scan;           // the scans' settings
  Scans scans{system, scan, store, exec.expansion.symbols};  // the scanner, its caches and workers

  // The makefile update: the makefile (none: the lines go to standard output), whether the
  // block is only compared (--check), and whether names are written in brackets.
  std::optional<std::string> makefile_name;
  MakefileHostFacts facts = host_makefile_facts();  // links, umask, root: for the commit
  // Native style: .OBJECT_DIR puts objects in a tree of their own; none: beside the sources.
  std::optional<std::string> object_directory;
  bool check_mode = false;
  uint16_t brackets = 0;

  // What the run found, for its end: a specification matched a file, a dependency record
  // was made, a specification or a named file found nothing (--check fails then).
  uint16_t spec_matched = 0;
  uint16_t record_produced = 0;
  bool check_missing = false;
  // The memo of the whole scan (with the persistent scan cache): held-back specifications,
  // the lookups logged.
  WholeScan whole_scan;
};

}  // namespace ardvex::deps
