// Two runs in one process give what two processes give: a run starts from the initial
// state of every subsystem, whatever the run before it left.
#include "driver/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "docs/process_runner.h"
#include "platform/services.h"

// POSIX leaves it to the program to declare this variable. as_process copies it so that the child
// sees the same environment as the runs made in this process.
extern char** environ;

namespace ardvex::driver {
namespace {

namespace fs = std::filesystem;
using docs::read_whole;
using docs::write_whole;

// What is compared between the two ways of running: the exit status, the captured output and the
// makefile's content after the run.
struct Outcome {
  int status = -1;
  std::string out;
  std::string makefile;
};

class RunTwiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // a.c reaches b.h only through a.h, so "-N" has nesting to cut off, and stdio.h is there for
    // "-S" to matter. sub/c.c names a.h by a path through its parent directory.
    write_whole(dir_.work() / "a.c", "#include \"a.h\"\n#include <stdio.h>\n");
    write_whole(dir_.work() / "a.h", "#include \"b.h\"\n");
    write_whole(dir_.work() / "b.h", "");
    write_whole(dir_.work() / "sub" / "c.c", "#include \"../a.h\"\n");
    for (const char* name : {"mk1", "mk2"})
      write_whole(dir_.work() / name, "all:\n#UPDATE#\n#ENDUPDATE#\n");
  }

  // The two runs: different path modes, nesting, diagnostics, makefiles and an argument
  // variable.
  static std::vector<std::vector<std::string>> runs() {
    // The second run gives no "-#", "-D", "-S" or variable, so settings left over from the first
    // would show in its results.
    return {{"ardvex", "-#1", "-Fmk1", "-DA", "-S", "SRC=a.c", "$(SRC)", "sub/c.c"},
            {"ardvex", "-Fmk2", "-N", "a.c", "sub/c.c"}};
  }

  Outcome in_process(const std::vector<std::string>& args, const std::string& makefile) {
    std::vector<std::string> text = args;
    std::vector<char*> argv;
    for (std::string& a : text) argv.push_back(a.data());
    // Ends the array as main's argv ends; the count passed to run comes from text and leaves this
    // entry out.
    argv.push_back(nullptr);
    Outcome outcome;
    ::testing::internal::CaptureStdout();
    outcome.status = run(static_cast<int>(text.size()), argv.data());
    outcome.out = ::testing::internal::GetCapturedStdout();
    outcome.makefile = read_whole(dir_.work() / makefile);
    return outcome;
  }

  Outcome as_process(const std::vector<std::string>& args, const std::string& makefile) {
    std::vector<std::string> argv = args;
    argv[0] = ARDVEX_BINARY;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    docs::ProcessResult result = docs::run_process(argv, env, dir_.work(), dir_.root());
    return Outcome{result.status, result.output, read_whole(dir_.work() / makefile)};
  }

  docs::ScratchDir dir_{"ardvex-runs-"};
};

TEST_F(RunTwiceTest, TwoRunsInOneProcessAsTwoProcesses) {
  const fs::path saved_cwd = fs::current_path();
  // run works in this process, so the relative names in its arguments need the scratch directory
  // as current directory.
  fs::current_path(dir_.work());
  std::vector<Outcome> together;
  together.push_back(in_process(runs()[0], "mk1"));
  together.push_back(in_process(runs()[1], "mk2"));
  fs::current_path(saved_cwd);

  // Puts back the starting text, so that the child processes do not begin with makefiles the first
  // pair of runs has already updated.
  for (const char* name : {"mk1", "mk2"})
    write_whole(dir_.work() / name, "all:\n#UPDATE#\n#ENDUPDATE#\n");
  const std::vector<Outcome> apart = {as_process(runs()[0], "mk1"), as_process(runs()[1], "mk2")};
  for (size_t i = 0; i < apart.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(together[i].status, apart[i].status);
    EXPECT_EQ(together[i].out, apart[i].out);
    EXPECT_EQ(together[i].makefile, apart[i].makefile);
  }
  // Equal results prove little if both commands give the same thing anyway, so the two runs must
  // be seen to differ.
  EXPECT_NE(apart[0].makefile, apart[1].makefile) << "the two runs differ";
  EXPECT_NE(apart[0].out.size(), apart[1].out.size()) << "only the first shows its progress";
}

}  // namespace
}  // namespace ardvex::driver
