// What every fuzz target shares: how a broken invariant is reported, and a fresh run of the
// program's state over an in-memory file system, so that an input is read exactly as a
// real run would read it without touching the disk or starting a process.
//
// The targets are header-only so that the libFuzzer build (fuzz/CMakeLists.txt) and the
// replay of the seed corpora in the ordinary test build (tests/reliability/
// fuzz_replay_test.cpp) run the very same entry functions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/argvars.h"
#include "core/symtab.h"
#include "deps/makefile_host.h"
#include "deps/scan.h"
#include "deps/store.h"
#include "describe/directives.h"
#include "describe/filter.h"
#include "describe/line_reader.h"
#include "describe/reader.h"
#include "describe/state.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/arg_sources.h"
#include "driver/argvar_builtins.h"
#include "driver/run.h"
#include "exec/sections.h"
#include "platform/fake_host.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"

namespace ardvex::fuzz {

// Called when an input breaks an invariant. The libFuzzer build aborts (a finding); the
// replay test installs a hook that records a test failure instead.
using FailureHook = void (*)(const std::string& what);
inline FailureHook& failure_hook() {
  static FailureHook hook = nullptr;
  return hook;
}
inline void fail(const std::string& what) {
  if (failure_hook()) {
    failure_hook()(what);
    return;
  }
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}
#define ARDVEX_FUZZ_CHECK(condition, what) \
  do {                                     \
    if (!(condition)) ::ardvex::fuzz::fail(what); \
  } while (0)

// Runs body; a fatal report of the program (ExitRequest) is an ordinary outcome for
// hostile input, as is running out of memory inside the program's own bounds. Returns
// the exit status (0 when body returned).
template <typename Body>
int run_guarded(Body body) {
  try {
    body();
  } catch (const diag::ExitRequest& request) {
    return request.status;
  }
  return 0;
}

// The makefile commit asks the host about links, the umask and root; over the fake file
// system the answers are fixed.
inline std::optional<std::string> same_name(platform::Services&, const std::string& name) { return name; }
inline unsigned fixed_creation_mode(platform::Services&) { return 0644; }
inline bool never_root(platform::Services&) { return false; }

// A fresh run over a fresh in-memory file system with /tree as its current directory:
// empty symbol table, a fresh reporter (initial flags, no sign-on), a small dependency store that pages early, no
// reader, filter, section or argument state. Children started by section commands are
// answered by the fake (status 0) and never run.
class FreshRun {
 public:
  explicit FreshRun(platform::Style style = platform::Style::dos) : system_(style) {
    system_.set_cwd("/tree");
    deps::store_use_file(deps.store, pool_, -1);
    if (vm::vfs_init(pool_, 64, 2, 3) == 0) {
      const int handle = vm::vfs_create(pool_, "deps0000.tmp", vm::VFS_TEMPORARY);
      deps::store_use_file(deps.store, pool_, handle);
    }
    driver::install_argvar_builtins(argvars, rqs, system_);
    deps.facts = {same_name, fixed_creation_mode, never_root};
  }
  FreshRun(const FreshRun&) = delete;
  FreshRun& operator=(const FreshRun&) = delete;

  platform::FakeHost& host() { return system_.host(); }
  platform::System& system() { return system_; }
  void add_file(const std::string& name, const std::string& content) {
    system_.host().add_file("/tree/" + name, content);
    system_.services().invalidate_cache();
  }

 private:
  platform::FakeSystem system_;

 public:
  diag::Reporter reporter;  // the run flags and the diagnostic mask

 private:
  vm::Pool pool_{reporter, system_};

 public:
  // The run's argument variables, version-control, symbol table, expansion, exec, deps and description
  // state.
  core::ArgVars argvars{reporter};
  rqs::RqsState rqs{system_, argvars};
  core::SymbolTable symbols{reporter};
  core::ExpansionState expansion{symbols};
  exec::ExecState exec{system_, expansion};
  deps::Engine deps{exec};
  describe::DescribeState describe{deps, rqs};
};

inline std::string as_text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace ardvex::fuzz
