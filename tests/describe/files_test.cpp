// Reading description files by name through the platform layer: progress messages, files
// that cannot be opened, .INCLUDE with its nesting bound, per-file filter contexts, and
// .OUTPUT's look at the current directory.
#include "describe/reader.h"

#include <cerrno>
#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Reads named files from the fake /tree directory through read_description_file and checks the
// output, the error text and the exit status together. Tests add files and set reporter flags
// first, then read, and some go on to inspect engine_ or the include depth. A fatal end arrives as
// an ExitRequest, which the read helper turns into a status, so that a failed read can be examined
// like a completed one. Problems with opening or reading end with status 1 and a message on
// standard error, while broken filter constructs end with status 5 and a message on standard
// output.
class DescriptionFilesTest : public DescribeTest {
 protected:
  struct Result {
    std::string out;
    std::string err;
    int status = 0;
  };
  Result read(const std::optional<std::string>& name, const char* kind = "file") {
    Result result;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The exception has to stop here so that both captures are closed on a fatal end too; status
    // stays 0 if nothing is thrown.
    try {
      read_description_file(d(), kind, name);
    } catch (const diag::ExitRequest& request) {
      result.status = request.status;
    }
    result.err = ::testing::internal::GetCapturedStderr();
    result.out = ::testing::internal::GetCapturedStdout();
    return result;
  }
};

TEST_F(DescriptionFilesTest, EmptyFileGivesOnlyTheProgressMessages) {
  // Adds the diagnostics bit and keeps the others, since the progress lines also need messages to
  // be on.
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  add("proj.gen", "# only a comment\r\n\r\n   \r\n");
  Result r = read("proj.gen");
  EXPECT_EQ(r.out,
            "Reading ardvex file \"proj.gen\".\n"
            "Done reading ardvex file \"proj.gen\".\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(DescriptionFilesTest, ProgressNeedsDiagnosticsAndMessages) {
  add("proj.gen", "%echo x\n");
  ardvex::test::reporter().run_flags = RUN_DIAGNOSTICS;  // messages off
  // The progress lines are gone but the %echo text remains, as it does not depend on the message
  // flag.
  EXPECT_EQ(read("proj.gen").out, "x\n");
}

TEST_F(DescriptionFilesTest, FileThatCannotBeOpened) {
  // A directory exists under its name but cannot be read as a file, and must give the same error
  // as a missing name.
  system_.host().add_dir("/tree/adir");
  for (const char* name : {"missing.gen", "adir"}) {
    SCOPED_TRACE(name);
    Result r = read(std::string(name));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, std::string("Ardvex: error, can't open file \"") + name + "\".\n");
  }
}

TEST_F(DescriptionFilesTest, ReadFailureIsNotTakenForTheEndOfTheFile) {
  add("proj.gen", "%echo x\n");
  // Makes the first read fail after a successful open. Taken for the end of the file, it would
  // look like an empty file with status 0.
  system_.host().fail_nth(platform::FakeOp::read, 1, EIO);
  Result r = read("proj.gen");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Ardvex: error, can't read file \"proj.gen\".\n");
}

TEST_F(DescriptionFilesTest, DosTextRulesInFiles) {
  // Ctrl-Z ends the file in the middle of a line: the text before it is still delivered as a line,
  // and the third %echo is never reached.
  add("proj.gen", "%echo one\r\n%echo two\x1a%echo three\r\n");
  EXPECT_EQ(read("proj.gen").out, "one\ntwo\n");
}

TEST_F(DescriptionFilesTest, IncludeReadsEachNamedFileInOrder) {
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  // N is defined before the directive, so $(N).gen expands to b.gen. Both names are read in turn,
  // and main.gen then goes on with its next line.
  add("main.gen", "N = b\n.INCLUDE a.gen $(N).gen\n%echo main\n");
  add("a.gen", "%echo a\n");
  add("b.gen", "%echo b\n");
  Result r = read("main.gen");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Reading ardvex file \"main.gen\".\n"
            "Reading ardvex include file \"a.gen\".\n"
            "a\n"
            "Done reading ardvex include file \"a.gen\".\n"
            "Reading ardvex include file \"b.gen\".\n"
            "b\n"
            "Done reading ardvex include file \"b.gen\".\n"
            "main\n"
            "Done reading ardvex file \"main.gen\".\n");
}

TEST_F(DescriptionFilesTest, IncludeSkipsExactlyEightCharacters) {
  // ".INCLUDE" is eight characters long and whatever follows is the name, so no blank is needed
  // before x.cfg.
  add("main.gen", ".INCLUDEx.cfg\n");
  add("x.cfg", "%echo x\n");
  EXPECT_EQ(read("main.gen").out, "x\n");
}

TEST_F(DescriptionFilesTest, IncludeWithoutNameWarnsWhateverTheFlags) {
  ardvex::test::reporter().run_flags = 0;
  // An undefined macro expands to nothing, which leaves the directive without a name. That is a
  // warning, not a fatal end, so the next line still runs.
  add("main.gen", ".INCLUDE $(NONE)\n%echo after\n");
  Result r = read("main.gen");
  EXPECT_EQ(r.err, "Ardvex: warning, missing filename on \".INCLUDE\" directive.\n");
  EXPECT_EQ(r.out, "after\n");
  EXPECT_EQ(r.status, 0);
}

TEST_F(DescriptionFilesTest, IncludeOfAMissingFileIsFatal) {
  add("main.gen", ".INCLUDE gone.gen\n");
  Result r = read("main.gen");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Ardvex: error, can't open file \"gone.gen\".\n");
}

TEST_F(DescriptionFilesTest, SelfIncludeStopsAtTheNestingBound) {
  // The %echo stands before the .INCLUDE, so each level that gets read prints one "in" and the
  // output counts the levels: 1 + 20 = 21.
  add("self.gen", "%echo in\n.INCLUDE self.gen\n");
  Result r = read("self.gen");
  EXPECT_EQ(r.status, 1);
  std::string want;
  for (int i = 0; i <= 20; ++i) want += "in\n";  // the file itself and 20 nested reads
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(r.err, "Ardvex: error, .INCLUDE nesting exceeds 20 at \"self.gen\".\n");
}

TEST_F(DescriptionFilesTest, IncludeDepthIsRestoredAfterEachFile) {
  std::string text;
  // Thirty includes side by side exceed the bound of 20 in number but not in depth; if the depth
  // were not lowered after each file, the read would stop early.
  for (int i = 0; i < 30; ++i) text += ".INCLUDE leaf.gen\n";
  add("main.gen", text);
  add("leaf.gen", "\n");
  EXPECT_EQ(read("main.gen").status, 0);
  EXPECT_EQ(d().include_depth, 0);
}

TEST_F(DescriptionFilesTest, FilterConstructsCannotSpanFiles) {
  add("open.gen", "%if 1\n");
  add("main.gen", "%if 1\n.INCLUDE open.gen\n%endif\n");
  // The error names open.gen: its %if must be closed before that file ends, and the %endif in
  // main.gen cannot do it.
  Result r = read("main.gen");
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.out, "Ardvex: Open filter constructs in file \"open.gen\".\n");

  // Rebuilds the reader state after the fatal end. The fake file system object stays the same, so
  // main.gen is written again with new text.
  SetUp();
  add("close.gen", "%endif\n");
  add("main.gen", "%if 1\n.INCLUDE close.gen\n%endif\n");
  r = read("main.gen");
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.out, "Ardvex: ENDIF without preceding IF in file \"close.gen\".\n");
}

TEST_F(DescriptionFilesTest, LoopBodyIncludingFiles) {
  // Going back to the loop body must return to the right place in main.gen after other files were
  // read, one of them running a loop of its own.
  add("main.gen", "%foreach F in a b\r\n.INCLUDE $(F).gen\r\n%endfor\r\n%echo end\r\n");
  add("a.gen", "%echo A\n");
  add("b.gen", "%foreach G in 1 2\n%echo B$(G)\n%endfor\n");
  Result r = read("main.gen");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\nB1\nB2\nend\n");
}

TEST_F(DescriptionFilesTest, LongLinesInFiles) {
  // The blank before the backslash is kept and the line break is dropped, so the value ends in "w
  // end".
  std::string word(3000, 'w');
  add("main.gen", "X = " + word + " \\\r\nend\r\n%echo $(X)\r\n");
  EXPECT_EQ(read("main.gen").out, word + " end\n");
}

TEST_F(DescriptionFilesTest, OutputWithoutNameLooksAtTheCurrentDirectory) {
  add("main.gen", ".OUTPUT\n");
  read("main.gen");
  EXPECT_EQ(engine_->makefile_name, "makefile.mak");  // neither exists
  // Each added file changes the choice on the next read: makefile is taken when it stands alone,
  // and makefile.mak wins when both exist.
  add("makefile", "");
  read("main.gen");
  EXPECT_EQ(engine_->makefile_name, "makefile");
  add("makefile.mak", "");
  read("main.gen");
  EXPECT_EQ(engine_->makefile_name, "makefile.mak");
}

}  // namespace
}  // namespace ardvex::describe::testing
