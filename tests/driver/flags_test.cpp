/*
 * Checks apply_flag by applying flags to a driver::Run and reading back the settings they change.
 * One table covers flags that alter run flags, path mode, diagnostic mask or brackets, another the
 * flags that end the run with diag::ExitRequest. The default makefile name depends on which files
 * exist, so that test adds them to the fake host step by step.
 */
#include "driver/flags.h"

#include <gtest/gtest.h>

#include <memory>

#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/run_state.h"
#include "platform/fake_host.h"

namespace ardvex::driver {
namespace {

class FlagsTest : public ::testing::Test {
 protected:
  void SetUp() override { sys_.set_cwd("/tree"); }
  platform::FakeSystem sys_{platform::Style::dos};
  // Held by pointer so that a test can swap in a fresh Run; declared after sys_ so that it is
  // destroyed before the system it was built on.
  std::unique_ptr<driver::Run> run_ = std::make_unique<driver::Run>(sys_);
};

TEST_F(FlagsTest, SettingsChangedByEachFlag) {
  struct Case {
    const char* name;
    uint16_t start;  // run flags before the flags
    std::vector<std::string> flags;
    uint16_t run_flags;
    uint16_t path_mode;
    uint32_t diag_mask;
    uint16_t brackets;
  };
  // Rows differ from their start value by single bits: "-N" clears 0x80 (0x0290 to 0x0210), "-s"
  // sets 0x40, "-Q" clears 0x200. A mask with bit 1 also sets 0x08, and one with bit 2 sets 0x10.
  // The last row starts at 0x0280 because 0x0290 already has 0x10 and would hide the change.
  const Case cases[] = {
      {"nothing", 0x0290, {}, 0x0290, 4, 0, 0},
      {"-N nesting off", 0x0290, {"-N"}, 0x0210, 4, 0, 0},
      {"-S system headers on", 0x0290, {"-s"}, 0x02D0, 4, 0, 0},
      {"-Q messages off", 0x0290, {"-Q"}, 0x0090, 4, 0, 0},
      {"-P brackets", 0x0290, {"-p"}, 0x0290, 4, 0, 1},
      {"-DA then -dr", 0x0290, {"-DA", "-dr"}, 0x0290, 2, 0, 0},
      {"-Di after -DA", 0x0290, {"-DA", "-Di"}, 0x0290, 4, 0, 0},
      {"-D with another letter or none", 0x0290, {"-DA", "-Dx", "-D"}, 0x0290, 1, 0, 0},
      {"-D reads the first letter", 0x0290, {"-DRxyz"}, 0x0290, 2, 0, 0},
      {"-# alone adds nothing", 0x0290, {"-#"}, 0x0290, 4, 0, 0},
      {"-#ff diagnostics and warnings", 0x0290, {"-#ff"}, 0x0298, 4, 0xff, 0},
      {"-# bits accumulate", 0x0290, {"-#4", "-#10"}, 0x0290, 4, 0x14, 0},
      {"-# skips leading blanks", 0x0290, {"-#  1"}, 0x0298, 4, 1, 0},
      {"-# stops at the first other character", 0x0290, {"-#8g1", "-#0x10"}, 0x0290, 4, 8, 0},
      {"-# upper-case digits", 0x0290, {"-#A0"}, 0x0290, 4, 0xA0, 0},
      {"-#2 turns warnings on", 0x0280, {"-#2"}, 0x0290, 4, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Mask bits accumulate and the path mode persists, so a Run shared between rows would carry
    // one row's result into the next.
    run_ = std::make_unique<driver::Run>(sys_);
    run_->reporter.run_flags = c.start;
    for (const std::string& flag : c.flags) apply_flag(*run_, flag);
    EXPECT_EQ(run_->reporter.run_flags, c.run_flags);
    EXPECT_EQ(run_->deps.scan.path_mode, c.path_mode);
    EXPECT_EQ(run_->reporter.diag_mask, c.diag_mask);
    EXPECT_EQ(run_->deps.brackets, c.brackets);
  }
}

TEST_F(FlagsTest, MakefileName) {
  // The given name is taken as it stands; no my.mak exists in the tree.
  apply_flag(*run_, "-Fmy.mak");
  EXPECT_EQ(run_->deps.makefile_name, "my.mak");
  apply_flag(*run_, "-F");
  EXPECT_EQ(run_->deps.makefile_name, "makefile.mak") << "neither file exists";
  sys_.host().add_file("/tree/makefile", "");
  // The earlier "-F" looked for these files, so the cached listing must go before the new one can
  // be relied on to show.
  sys_.services().invalidate_cache();
  apply_flag(*run_, "-f");
  EXPECT_EQ(run_->deps.makefile_name, "makefile") << "only makefile exists";
  sys_.host().add_file("/tree/makefile.mak", "");
  sys_.services().invalidate_cache();
  apply_flag(*run_, "-F");
  EXPECT_EQ(run_->deps.makefile_name, "makefile.mak") << "both exist";
}

TEST_F(FlagsTest, FatalFlags) {
  struct Case {
    const char* flag;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"-Cx.cfg", 1, "Ardvex: \"-Cx.cfg\" allowed first option only.\n"},
      {"-c", 1, "Ardvex: \"-c\" allowed first option only.\n"},
      {"-X", 1, "ARDVEX:  Unknown flag \"-X\"\nUsage:  ARDVEX [macro=\"value\"]* [flag]* [filespec]*\n"},
      {"--check-this", 1,
       "ARDVEX:  Unknown flag \"--check-this\"\nUsage:  ARDVEX [macro=\"value\"]* [flag]* [filespec]*\n"},
      {"-", 1, "ARDVEX:  Unknown flag \"-\"\nUsage:  ARDVEX [macro=\"value\"]* [flag]* [filespec]*\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    testing::internal::CaptureStderr();
    // Stays -1 when nothing is thrown, so a flag that wrongly returns fails the status check
    // below.
    int status = -1;
    try {
      apply_flag(*run_, c.flag);
    } catch (const diag::ExitRequest& e) {
      status = e.status;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(status, c.status);
  }
}

}  // namespace
}  // namespace ardvex::driver
