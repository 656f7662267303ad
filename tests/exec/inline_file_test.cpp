// The inline file: its exact bytes in each style, the command line it is named in, its
// removal on every way out, -#400, and a fixed name that belongs to someone else.
#include "exec/inline_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exec_support.h"
#include "support/symbols.h"

namespace ardvex::exec::testing {
namespace {

TEST(InlineFileBytes, LineEndsAndEndMark) {
  struct Case {
    const char* name;
    platform::Style style;
    bool cr, no_eof;
    std::string want;
  } cases[] = {
      {"DOS: CR LF and Ctrl-Z", platform::Style::dos, false, false, "a b\r\nc\r\nd\r\n\x1a"},
      {"DOS: lone CR", platform::Style::dos, true, false, "a b\rc\rd\r\x1a"},
      {"DOS: no end mark", platform::Style::dos, false, true, "a b\r\nc\r\nd\r\n"},
      {"native: LF, never a Ctrl-Z", platform::Style::native, false, false, "a b\nc\nd\n"},
      {"native: lone CR", platform::Style::native, true, false, "a b\rc\rd\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeSystem system(c.style);
    // The second line holds a newline of its own: it is written as a line end too.
    EXPECT_EQ(inline_file_bytes(system.traits(), {"a b", "c\nd"}, c.cr, c.no_eof), c.want);
  }
}

class InlineFileTest : public ExecTest {
 protected:
  // Records what the inline file holds while the command runs.
  void watch(const std::string& path) {
    runner_->handler = [this, path](const ChildStart&) {
      seen_ = system_.host().content(path).value_or("<no file>");
      return exited(status_);
    };
  }
  std::string seen_;
  int status_ = 0;
};

TEST_F(InlineFileTest, ScriptCommands) {
  struct Case {
    const char* name;
    const char* command;  // the line holding the marker, then the script, then the closer
    std::string want_bytes;
    const char* want_line;
  } cases[] = {
      {"CR LF and Ctrl-Z", "\tlink <@<\n$@ one\n  two\n<  tail$*\n", "main.c one\r\n  two\r\n\x1a",
       "link @lis_tmp.bat  tailmain"},
      {"marker ending in > writes lone CRs", "\tlink <@>\none\n<\n", "one\r\x1a", "link @lis_tmp.bat"},
      {"< prefix writes lone CRs", "\t<link <@<\none\n<\n", "one\r\x1a", "link @lis_tmp.bat"},
      {"^ prefix leaves out the Ctrl-Z", "\t^link <@<\none\n<\n", "one\r\n", "link @lis_tmp.bat"},
      {"a prefix made by the head's macro", "\t$(HAT)link < <\none\n<\n", "one\r\n",
       "link  lis_tmp.bat"},
      {"text after the marker is the first line", "\tlink <@<first\nsecond\n< x\n",
       "first\r\nsecond\r\n\x1a", "link @lis_tmp.bat x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    watch("/tree/lis_tmp.bat");
    describe(std::string("HAT=^\n.PROCESS.c: $*.i\n") + c.command);
    Outcome got = process_main();
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, std::string(c.want_line) + "\n");
    EXPECT_EQ(seen_, c.want_bytes);
    ASSERT_EQ(runner_->runs.size(), 1u);
    EXPECT_EQ(runner_->runs[0].argv.back(), c.want_line);
    EXPECT_FALSE(system_.host().exists("/tree/lis_tmp.bat"));
  }
}

// The command is a host program: the name it gets must open the file that was written,
// also when the DOS name of the temporary directory differs from the host's spelling.
TEST_F(InlineFileTest, TheCommandGetsTheNameTheHostOpens) {
  struct Case {
    const char* name;
    const char* directory;    // the host directory that holds the inline file
    const char* inline_name;  // the setting, as start-up makes it
    const char* want_file;    // where it is written, and what the command gets
  } cases[] = {
      {"in the current directory: as written", "/tree", "lis_tmp.bat", "lis_tmp.bat"},
      {"a host path already: as written", "/tree/tmp", "/tree/tmp/lis_tmp.bat",
       "/tree/tmp/lis_tmp.bat"},
      {"a directory with capitals", "/tree/TmpDir", "c:\\tree\\tmpdir\\lis_tmp.bat",
       "/tree/TmpDir/lis_tmp.bat"},  // the command got the lower-case name
      {"a directory cut to 8.3", "/tree/LongDirName", "/tree/longdirn/lis_tmp.bat",
       "/tree/LongDirName/lis_tmp.bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    system_.host().add_dir(c.directory);
    exec_->inline_file_name = c.inline_name;
    const std::string file = c.want_file[0] == '/' ? c.want_file : std::string("/tree/") + c.want_file;
    watch(file);
    describe(".PROCESS.c: $*.i\n\tlink <@<\none\n<\n");
    Outcome got = process_main();
    EXPECT_EQ(got.status, 0);
    ASSERT_EQ(runner_->runs.size(), 1u);
    EXPECT_EQ(runner_->runs[0].argv.back(), std::string("link @") + c.want_file);
    EXPECT_EQ(seen_, "one\r\n\x1a");
    EXPECT_FALSE(system_.host().exists(file));
  }
}

TEST_F(InlineFileTest, KeptWithDiagnosticBit400) {
  describe(".PROCESS.c: $*.i\n\t@link <@<\none\n<\n");
  ardvex::test::reporter().diag_mask = DIAG_KEEP_INLINE;
  process_main();
  EXPECT_EQ(system_.host().content("/tree/lis_tmp.bat").value_or("<no file>"), "one\r\n\x1a");
}

TEST_F(InlineFileTest, RemovedWhenTheCommandEndsTheRun) {
  struct Case {
    const char* name;
    platform::ChildResult child;
    int want_status;
  } cases[] = {
      {"error exit", exited(2), 5},
      {"launch failure", not_started(ENOENT), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    runner_->handler = [&](const ChildStart&) { return c.child; };
    describe(".PROCESS.c: $*.i\n\t@link <@<\none\n<\n");
    EXPECT_EQ(process_main().status, c.want_status);
    EXPECT_FALSE(system_.host().exists("/tree/lis_tmp.bat"));
  }
}

TEST_F(InlineFileTest, RemovedOnTheCtrlBreakPath) {
  runner_->handler = [](const ChildStart&) {
    platform::ChildResult r = exited(0);
    r.interrupted = true;
    return r;
  };
  describe(".PROCESS.c: $*.i\n\t@link <@<\none\n<\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 16);
  EXPECT_FALSE(system_.host().exists("/tree/lis_tmp.bat"));
}

TEST_F(InlineFileTest, AnOldFileOfTheFixedNameIsReplaced) {
  add_file("/tree/lis_tmp.bat", "old content that is longer");
  watch("/tree/lis_tmp.bat");
  describe(".PROCESS.c: $*.i\n\t@link <@<\nnew\n<\n");
  process_main();
  EXPECT_EQ(seen_, "new\r\n\x1a");
  EXPECT_FALSE(system_.host().exists("/tree/lis_tmp.bat"));
}

TEST_F(InlineFileTest, AFixedNameThatCannotBeDeletedIsLeftAlone) {
  add_file("/tree/lis_tmp.bat", "someone else's");
  add_file("/tree/lis_tm01.bat", "someone else's too");
  watch("/tree/lis_tm02.bat");
  describe(".PROCESS.c: $*.i\n\t@link <@<\nmine\n<\n");
  system_.host().fail_from(platform::FakeOp::unlink, 1, EPERM);  // a shared sticky directory
  Outcome got = process_main();
  system_.host().clear_faults();
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(seen_, "mine\r\n\x1a");
  ASSERT_EQ(runner_->runs.size(), 1u);
  EXPECT_EQ(runner_->runs[0].argv.back(), "link @lis_tm02.bat");
  EXPECT_EQ(system_.host().content("/tree/lis_tmp.bat").value_or(""), "someone else's");
  EXPECT_EQ(system_.host().content("/tree/lis_tm01.bat").value_or(""), "someone else's too");
}

TEST_F(InlineFileTest, CreationFailureIsFatal) {
  describe(".PROCESS.c: $*.i\n\t@link <@<\none\n<\n");
  system_.host().fail_nth(platform::FakeOp::open, 1, EACCES);
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: can't open lis_tmp.bat.\n");
  EXPECT_TRUE(runner_->runs.empty());
}

TEST_F(InlineFileTest, WriteFailureIsFatalAndLeavesNoFile) {
  describe(".PROCESS.c: $*.i\n\t@link <@<\none\n<\n");
  system_.host().fail_nth(platform::FakeOp::write, 1, ENOSPC);
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: error on closing lis_tmp.bat.\n");
  EXPECT_FALSE(system_.host().exists("/tree/lis_tmp.bat"));
}

}  // namespace
}  // namespace ardvex::exec::testing
