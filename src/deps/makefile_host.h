// The host facts the makefile commit needs that platform::Services has no operation for
// (following a chain of symbolic links, the umask, whether the process runs as root). They
// work on Services::host_path() through the raw host under the services
// (Services::underlying_host()), so they hold over the real disk and over the fake alike;
// tests may install their own answers with set_makefile_host_facts().
#pragma once

#include <optional>
#include <string>

namespace ardvex::deps {

struct MakefileHostFacts {
  // The program name of the file that name finally stands for once every symbolic link of
  // the chain is followed; name itself when it is no link (or does not exist); none when
  // the final file cannot be named (a loop, or a target the program's names cannot reach).
  std::optional<std::string> (*final_target)(const std::string& name);
  // The permission bits a newly created file gets: 0666 less the umask.
  unsigned (*creation_mode)();
  // True when the process may give files away (it runs as root).
  bool (*may_change_owner)();
};

// The facts in force (the host ones until replaced).
const MakefileHostFacts& makefile_host_facts();
// Replaces the facts (tests); returns the previous ones.
MakefileHostFacts set_makefile_host_facts(const MakefileHostFacts& facts);

}  // namespace ardvex::deps
