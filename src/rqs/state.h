// The state of the rqs.cfg reader over a run: the master-file flags, the nesting depth of
// "@" files and the settings the storing keywords keep.
#pragma once

#include <string>
#include <vector>

namespace ardvex::rqs {

// Values of the tool family's settings; nothing in this program reads them.
struct StoredSettings {
  bool first_match = false;
  bool no_semaphore = false;
  long semaphore_retry = 0;
  long semaphore_delay = 0;
  std::string log_suffix;
  std::string semaphore;
  std::string default_version;
  std::vector<std::string> rqs_dirs;  // the directory names of RQSDIR, in order
};

struct ReaderState {
  bool master_read = false;  // the master configuration file has been read
  bool in_master = false;    // set while it is read, cleared by ENDMASTER
  int depth = 0;             // files being read (nested through "@" lines)
  StoredSettings stored;
};

ReaderState& reader_state();

}  // namespace ardvex::rqs
