// The engine on a fake disk, for the tests of scanning, source processing and the makefile
// update: a fake system of a style with /tree as the current directory (C:\TREE in DOS
// style), the test's reporter at the flags a run starts with (tests/support/symbols.h),
// and a dependency store in a virtual file of small blocks, so that every test evicts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deps/engine.h"
#include "deps/makefile_host.h"
#include "exec/state.h"
#include "platform/fake_host.h"
#include "vm/vfs.h"
#include "support/symbols.h"

namespace ardvex::test {

// The attributes of the built-in configuration (file types, build extensions, search paths
// with include_dirs as the INCLUDE list, header and system patterns).
void define_builtin_attributes(const std::vector<std::string>& include_dirs);

// The sizes of the store's virtual file: bytes a block, blocks kept in memory at least and
// at the most.
struct StoreSize {
  int block_size;
  int min_blocks;
  int max_blocks;
};
constexpr StoreSize kSmallStore = {64, 2, 3};
constexpr StoreSize kMakefileStore = {1024, 20, 90};

class EngineTest : public ::testing::Test {
 protected:
  virtual platform::Style style() const { return platform::Style::dos; }

  void SetUp() override { start(style()); }
  void TearDown() override { stop(); }

  // A fresh engine (see the top of this file). Failures are test failures.
  void start(platform::Style style, StoreSize size = kSmallStore);
  // Leaves every subsystem at the state a run starts from again.
  void stop();

  // Adds a file; name is relative to /tree unless rooted, with either separator.
  void add(std::string name, std::string_view content = "");
  platform::FakeHost& host() { return sys->host(); }

  std::unique_ptr<platform::FakeSystem> sys;
  std::unique_ptr<vm::Pool> pool;  // holds the store's virtual file
  core::ExpansionState expansion{ardvex::test::symbols()};
  std::unique_ptr<exec::ExecState> exec_state;
  std::unique_ptr<deps::Engine> engine;
};

// What the makefile update printed, and its status.
struct Outcome {
  int status = 0;  // the ExitRequest status, or what the update returned
  std::string out;
  std::string err;
};
// Runs the makefile update of the engine set up.
Outcome run_update(deps::Engine& engine);

// The engine made ready for the makefile update: a larger store, the makefile named
// "makefile" in /tree, and the host facts of the fake disk (a name is its own final target,
// new files get mode 0644, no owner change).
class MakefileEngineTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void start(platform::Style style);

  // Appends the record name with the list deps to the target chain.
  void target(const std::string& name, const std::vector<std::string>& deps);
  std::optional<std::string> makefile() { return host().content("/tree/makefile"); }
};

}  // namespace ardvex::test
