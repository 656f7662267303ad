// The file names of argument files told to the scan while several threads read ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/argvars.h"
#include "deps/scan.h"
#include "deps/scan_list.h"
#include "driver/arg_sources.h"
#include "support/engine.h"
#include "support/symbols.h"

namespace ardvex::driver {
namespace {

class ArgHintsTest : public test::EngineTest {};

// An argument file that names many other argument files before its own sources: each of
// them is told to the scan while what the workers read is far ahead, and waits there. The
// waiting ones hold no open file (a run with a few hundred of them would run out of file
// handles and miss sources), and every source is scanned as on one thread.
TEST_F(ArgHintsTest, WaitingArgumentFilesHoldNoOpenFile) {
  test::define_builtin_attributes({});
  add("h.h");
  add("s0.c", "#include \"h.h\"\n");
  std::string top = "s0.c\n";
  constexpr int kFiles = 200;
  for (int k = 1; k <= kFiles; ++k) {
    const std::string n = std::to_string(k);
    top += "@f" + n + ".rsp\n";
    add("f" + n + ".rsp", "t" + n + ".c\n");
    add("t" + n + ".c", "#include \"h.h\"\n");
  }
  for (int k = 1; k <= 300; ++k) {
    top += "s" + std::to_string(k) + ".c\n";
    add("s" + std::to_string(k) + ".c", "#include \"h.h\"\n");
  }
  add("top.rsp", top);
  engine->scan.scan_threads = 4;
  core::ArgVars vars(ardvex::test::reporter());
  ArgSources args(vars, *engine);
  std::vector<std::string> storage = {"ardvex", "@top.rsp"};
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  arg_begin(args, static_cast<int>(argv.size()), argv.data());
  int most_open = 0, scanned = 0, listed = 0;
  while (arg_next(args, true, false)) {
    const std::string arg = arg_take(args);
    if (!arg.empty() && arg[0] == '@') {
      arg_push_file(args, std::string_view(arg).substr(1));
    } else {
      deps::NameList out;
      deps::scan_file(engine->scans, arg, out);
      ++scanned;
      listed += static_cast<int>(out.size());
    }
    most_open = std::max(most_open, host().open_descriptors());
  }
  EXPECT_EQ(scanned, kFiles + 301);
  EXPECT_EQ(listed, kFiles + 301);
  EXPECT_LT(most_open, 16);
}

}  // namespace
}  // namespace ardvex::driver
