// Section runs: .INIT before the first .PROCESS. section only, .DEINIT only after .INIT,
// %do, its nesting bound, and the temporary-file cleanup.
#include "exec/sections.h"

#include <gtest/gtest.h>

#include "exec_support.h"
#include "support/symbols.h"

namespace ardvex::exec::testing {
namespace {

class SectionsTest : public ExecTest {};

// Each section echoes $@, so the recorded commands show the order of the sections and also which
// name was current in each.
const char* const kInitAndDeinit =
    ".INIT:\n\t@echo init $@\n"
    ".DEINIT:\n\t@echo deinit $@\n"
    ".PROCESS.c: $*.i\n\t@echo process $@\n";

// Two sources are processed and run_deinit is called twice, so a second .INIT or .DEINIT would
// appear as an extra entry in the list.
TEST_F(SectionsTest, InitRunsOnceBeforeTheFirstProcessSection) {
  describe(kInitAndDeinit);
  process_main();
  process_main();
  capture([this] { run_deinit(*exec_); });
  capture([this] { run_deinit(*exec_); });  // .DEINIT runs at most once
  EXPECT_EQ(argvs(), (std::vector<std::string>{
                         "/bin/sh|-c|echo init .INIT",  // section-command mode: its own name
                         "/bin/sh|-c|echo process main.c",
                         "/bin/sh|-c|echo process main.c",
                         "/bin/sh|-c|echo deinit $@",  // normal mode at the end of the run
                     }));
}

TEST_F(SectionsTest, NoProcessSectionRunsNeitherInitNorDeinit) {
  describe(kInitAndDeinit);
  Outcome got = capture([this] { run_deinit(*exec_); });
  EXPECT_EQ(got.status, 0);
  EXPECT_TRUE(runner_->runs.empty());
}

// What makes .DEINIT due is that a .PROCESS section ran, not that an .INIT section was found.
TEST_F(SectionsTest, DeinitIsDueEvenWhenInitIsMissing) {
  describe(".DEINIT:\n\t@echo deinit\n.PROCESS.c: $*.i\n\t@echo process\n");
  process_main();
  capture([this] { run_deinit(*exec_); });
  EXPECT_EQ(argvs(), (std::vector<std::string>{"/bin/sh|-c|echo process", "/bin/sh|-c|echo deinit"}));
}

TEST_F(SectionsTest, DoRunsAnotherSectionWithTheCallersNames) {
  describe(
      ".INIT:\n\t@echo init $@\n"
      ".DEINIT:\n\t%do .INIT\n"
      ".PROCESS.c: $*.i\n\t%DO .init_helper ignored words\n\t%do .missing\n"
      ".INIT_HELPER:\n\t@echo helper $@\n");
  Outcome got = process_main();
  EXPECT_EQ(got.out, "");  // %do lines are never echoed
  capture([this] { run_deinit(*exec_); });
  EXPECT_EQ(argvs(), (std::vector<std::string>{
                         "/bin/sh|-c|echo init .INIT",
                         "/bin/sh|-c|echo helper main.c",
                         "/bin/sh|-c|echo init $@",  // %do .INIT inside .DEINIT runs it again
                     }));
}

// The %do in .PROCESS.c enters the first level, and each level echoes before it goes deeper. Fifty
// levels therefore give 50 runs, and the %do in the fiftieth is refused before another echo.
TEST_F(SectionsTest, DoNestingStopsAtFifty) {
  describe(".PROCESS.c: $*.i\n\t%do .initloop\n.INITLOOP:\n\t@echo level\n\t%do .INITLOOP\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: %do nesting exceeds 50 at section \".INITLOOP\".\n");
  EXPECT_EQ(runner_->runs.size(), 50u);
  // The depth is given back on the way out: a new %do chain may go 50 deep again.
  runner_->runs.clear();
  got = process_main();
  EXPECT_EQ(runner_->runs.size(), 50u);
}

TEST_F(SectionsTest, TemporaryFileCleanup) {
  struct Case {
    const char* name;
    bool precious;
    bool want_kept;
  } cases[] = {
      {"deleted at the end", false, false},
      {"kept under .PRECIOUS", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    // The files and their symbols are set up again for each case, because the first case deletes
    // the files.
    add_file("/tree/one.tmp", "1");
    add_file("/tree/two.tmp", "2");
    core::sym_insert(ardvex::test::symbols(), "one.tmp", core::KIND_TEMP_FILE);
    // The symbol is in capitals while the file is two.tmp, so the cleanup has to find it by DOS
    // rules. absent.tmp has no file at all, and that must not cause a message.
    core::sym_insert(ardvex::test::symbols(), "TWO.TMP", core::KIND_TEMP_FILE);
    core::sym_insert(ardvex::test::symbols(), "absent.tmp", core::KIND_TEMP_FILE);
    if (c.precious) exec_->command_flags |= CMDFLAG_PRECIOUS;
    Outcome got = capture([this] { run_deinit(*exec_); });
    EXPECT_EQ(got.out + got.err, "");
    EXPECT_EQ(system_.host().exists("/tree/one.tmp"), c.want_kept);
    EXPECT_EQ(system_.host().exists("/tree/two.tmp"), c.want_kept);
  }
}

// The temporary file is gone after process_main alone, so the interrupt does its own cleanup and
// does not wait for run_deinit. One run in the list proves that neither the next command nor
// .DEINIT was started.
TEST_F(SectionsTest, InterruptedChildEndsTheRunAfterTheCleanup) {
  add_file("/tree/one.tmp", "1");
  core::sym_insert(ardvex::test::symbols(), "one.tmp", core::KIND_TEMP_FILE);
  runner_->handler = [](const ChildStart&) {
    platform::ChildResult r = exited(130);
    r.interrupted = true;
    return r;
  };
  describe(".PROCESS.c: $*.i\n\tsleep 10\n\t@echo never\n.DEINIT:\n\t@echo deinit\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 16);
  EXPECT_EQ(got.out, "sleep 10\nReceived <Ctrl-Break>:  cleaning up.\n");
  EXPECT_FALSE(system_.host().exists("/tree/one.tmp"));
  EXPECT_EQ(runner_->runs.size(), 1u);
}

// not_started(ENOENT) alone would end with status 5 and "Non-existent command". The interrupted
// flag must be looked at before the error for status 16 to come out.
TEST_F(SectionsTest, InterruptWinsOverALaunchFailure) {
  runner_->handler = [](const ChildStart&) {
    platform::ChildResult r = not_started(ENOENT);
    r.interrupted = true;
    return r;
  };
  describe(".PROCESS.c: $*.i\n\t@-x\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 16);
  EXPECT_EQ(got.out, "Received <Ctrl-Break>:  cleaning up.\n");
}

}  // namespace
}  // namespace ardvex::exec::testing
