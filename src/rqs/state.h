// The state of the version-control settings over a run: the configuration database as
// loaded, the user identity, and the rqs.cfg reader's master-file flags, nesting depth of
// "@" files and the settings the storing keywords keep.
#pragma once

#include <string>
#include <vector>

#include "core/argvars.h"
#include "platform/services.h"
#include "rqs/database.h"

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

// What load_configuration_database copied: the database and its names unscrambled.
struct Loaded {
  ConfigurationDatabase database = installed_database();
  std::string master_name;
  std::string second_name;
};

struct Identity {
  std::string name;
  std::string source;
};

// Everything rqs keeps over a run, with the run's argument variables that its lines
// expand and that ALIAS lines set.
struct RqsState {
  RqsState(platform::System& run_system, core::ArgVars& argument_variables)
      : system(run_system), vars(argument_variables), reporter(argument_variables.reporter) {}
  platform::System& system;  // the run's services: rqs.cfg and the identity are read through them
  core::ArgVars& vars;
  diag::Reporter& reporter;  // the run's reporter
  Loaded loaded;
  Identity identity;
  ReaderState reader;
};

}  // namespace ardvex::rqs
