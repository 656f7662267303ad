// The host facts the makefile commit needs that platform::Services has no operation for
// (following a chain of symbolic links, the umask, whether the process runs as root). They
// work on Services::host_path() through the raw host under the services they are asked with
// (Services::underlying_host()), so they hold over the real disk and over the fake alike;
// tests hand the run their own answers (deps::Engine::facts).
#pragma once

#include <optional>
#include <string>

#include "platform/services.h"

namespace ardvex::deps {

struct MakefileHostFacts {
  // The program name of the file that name finally stands for once every symbolic link of
  // the chain is followed; name itself when it is no link (or does not exist); none when
  // the final file cannot be named (a loop, or a target the program's names cannot reach).
  std::optional<std::string> (*final_target)(platform::Services& os, const std::string& name);
  // The permission bits a newly created file gets: 0666 less the umask.
  unsigned (*creation_mode)(platform::Services& os);
  // True when the process may give files away (it runs as root).
  bool (*may_change_owner)(platform::Services& os);
};

// The facts of the host under the services (a run's deps::Engine starts with them; tests
// hand it their own).
MakefileHostFacts host_makefile_facts();

}  // namespace ardvex::deps
