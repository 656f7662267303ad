// Tests of --check and .PHONY_HEADERS: the comparison of a makefile's block with the block
// a run would write (a pure function), the phony rules at the end of the block, the whole
// check over the fake file system (it reads and never writes), and the directive rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "deps/makefile.h"
#include "deps/makefile_commit.h"
#include "deps/makefile_host.h"
#include "deps/makefile_text.h"
#include "deps/store.h"
#include "describe/directives.h"
#include "describe/state.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/engine.h"
#include "platform/init.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"
#include "support/symbols.h"

namespace ardvex::deps {
namespace {

using platform::FakeOp;
using platform::Style;

// The changes as text: one line per change, its sign first.
std::string changes_text(const std::vector<BlockChange>& changes) {
  // Line ends of the makefile do not appear here: changes hold bare lines, and one line feed is
  // added to each.
  std::string text;
  for (const BlockChange& change : changes) text += change.sign + change.line + "\n";
  return text;
}

TEST(BlockChangesTest, Cases) {
  // The new lines carry CR LF, so the row with bare line feeds shows that line ends alone make no
  // difference.
  const std::string lines = "main.obj:\ta.h b.h\r\nutil.obj:\tu.h\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> old_text;  // none: no makefile
    std::string lines;
    std::string want;
  } cases[] = {
      {"equal block", "all:\r\n#UPDATE#\r\nmain.obj:\ta.h b.h\r\nutil.obj:\tu.h\r\n#ENDUPDATE#\r\n",
       lines, ""},
      // Lines are compared as the text rules read them: a CR before the LF does not count.
      {"line feeds only", "#UPDATE#\nmain.obj:\ta.h b.h\nutil.obj:\tu.h\n#ENDUPDATE#\n", lines, ""},
      {"markers in lower case",
       "#update#\r\nmain.obj:\ta.h b.h\r\nutil.obj:\tu.h\r\n#endupdate#\r\n", lines, ""},
      {"text after the end marker is not compared",
       "#UPDATE#\r\nmain.obj:\ta.h b.h\r\nutil.obj:\tu.h\r\n#ENDUPDATE#\r\nclean:\n\trm x\x1a junk",
       lines, ""},
      {"empty block, no records", "#UPDATE#\r\n#ENDUPDATE#\r\n", "", ""},
      {"changed line", "#UPDATE#\r\nmain.obj:\ta.h\r\nutil.obj:\tu.h\r\n#ENDUPDATE#\r\n", lines,
       "-main.obj:\ta.h\n+main.obj:\ta.h b.h\n"},
      {"target added", "#UPDATE#\r\nutil.obj:\tu.h\r\n#ENDUPDATE#\r\n", lines,
       "+main.obj:\ta.h b.h\n"},
      {"target removed",
       "#UPDATE#\r\nmain.obj:\ta.h b.h\r\nold.obj:\to.h\r\nutil.obj:\tu.h\r\n#ENDUPDATE#\r\n",
       lines, "-old.obj:\to.h\n"},
      {"order changed", "#UPDATE#\r\nutil.obj:\tu.h\r\nmain.obj:\ta.h b.h\r\n#ENDUPDATE#\r\n",
       lines, "-util.obj:\tu.h\n+util.obj:\tu.h\n"},
      // A continued dependency line is one entry: its unchanged first line is shown too.
      {"continued line changed", "#UPDATE#\r\nmain.obj:\taaaa \\\r\n\t\tbbbb\r\n#ENDUPDATE#\r\n",
       "main.obj:\taaaa \\\r\n\t\tcccc\r\n",
       "-main.obj:\taaaa \\\n-\t\tbbbb\n+main.obj:\taaaa \\\n+\t\tcccc\n"},
      {"no makefile", std::nullopt, lines,
       "+#UPDATE#\n+main.obj:\ta.h b.h\n+util.obj:\tu.h\n+#ENDUPDATE#\n"},
      {"no markers", "all: main.exe\r\n", lines,
       "+#UPDATE#\n+main.obj:\ta.h b.h\n+util.obj:\tu.h\n+#ENDUPDATE#\n"},
      {"no markers, no records", "", "", "+#UPDATE#\n+#ENDUPDATE#\n"},
      // Everything after a start marker without end marker is replaced by a run.
      {"no end marker", "#UPDATE#\r\nmain.obj:\ta.h b.h\r\nclean:\r\n", lines,
       "-clean:\n+util.obj:\tu.h\n+#ENDUPDATE#\n"},
      {"blank start marker is no marker", " #UPDATE#\r\n#ENDUPDATE#\r\n", "",
       "+#UPDATE#\n+#ENDUPDATE#\n"},
      {"block after a Ctrl-Z does not count", "\x1a#UPDATE#\r\n#ENDUPDATE#\r\n", "",
       "+#UPDATE#\n+#ENDUPDATE#\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An absent makefile and an empty one are different inputs, so the optional is kept through
    // the call. The view points into the row's own string, which outlives the call.
    std::optional<std::string_view> old;
    if (c.old_text) old = *c.old_text;
    // In the row without an end marker the old lines are main.obj and clean:, the new ones
    // main.obj, util.obj and the end marker. The first is common, so the result is one removal and
    // two additions.
    EXPECT_EQ(changes_text(block_changes(old, c.lines)), c.want);
  }
}

// The changes keep a longest common subsequence of the old and the new lines and remove
// or add everything else, in order (checked on many small random blocks of distinct
// target lines, where the kept sequence can be recovered from the signs alone).
std::vector<std::string> without(const std::vector<std::string>& lines,
                                 const std::vector<BlockChange>& changes, char sign) {
  // Dropping the removed lines from the old list, or the added lines from the new one, leaves the
  // kept sequence. An equal line would be erased wherever it occurs, so the lines of a list must
  // be distinct.
  std::vector<std::string> kept = lines;
  for (const BlockChange& change : changes)
    if (change.sign == sign) std::erase(kept, change.line);
  return kept;
}

// An independent reference for the length, by the usual table: t[i][j] is the best length for the
// first i lines of a and the first j of b. Row and column 0 stay 0, so empty lists need no special
// case. For t1 t2 t3 against t2 t1 t3 the result is 2.
size_t common_length(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j)
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[a.size()][b.size()];
}

TEST(BlockChangesTest, KeepsALongestCommonSubsequence) {
  // A fixed seed makes a failing round repeatable; the round number in the trace identifies it.
  unsigned seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps on overflow by definition, which this generator relies on.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  // Each of the names t0 to t7 is taken about half the time and inserted at a random place. Lines
  // within a list are therefore distinct, while two lists share some names in different orders.
  // The + 1 allows insertion at the end and avoids a modulo by zero on the empty list.
  auto random_lines = [&] {
    std::vector<std::string> lines;
    for (int k = 0; k < 8; ++k)
      if (next() % 2)
        lines.insert(lines.begin() + next() % (lines.size() + 1),
                     "t" + std::to_string(k) + ":\tx.h");
    return lines;
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> old_lines = random_lines(), new_lines = random_lines();
    std::string old_text = "#UPDATE#\n", lines;
    for (const std::string& line : old_lines) old_text += line + "\n";
    // Both markers are needed, otherwise the end marker would show up as an added line and upset
    // the counts below.
    old_text += "#ENDUPDATE#\n";
    for (const std::string& line : new_lines) lines += line + "\n";
    std::vector<BlockChange> changes = block_changes(std::string_view(old_text), lines);
    std::vector<std::string> kept = without(old_lines, changes, '-');
    // Both sides must leave the same lines in the same order, so the changes really turn the old
    // block into the new one.
    EXPECT_EQ(kept, without(new_lines, changes, '+'));
    // Rules out a correct but wasteful answer, such as removing everything and adding it again.
    EXPECT_EQ(kept.size(), common_length(old_lines, new_lines));
    // Rules out surplus changes: with 5 old lines, 4 new ones and 3 kept, there must be 5 + 4 - 6
    // = 3 changes, two removals and one addition.
    EXPECT_EQ(changes.size(), old_lines.size() + new_lines.size() - 2 * kept.size());
  }
}

TEST(PhonyRulesTest, LinesPerName) {
  struct Case {
    const char* name;
    bool escape;
    std::vector<std::string> names;
    std::string want;
  } cases[] = {
      {"dos names as they are", false, {"inc\\a.h", "B.H"}, "inc\\a.h:\r\nB.H:\r\n"},
      {"native names escaped for make",
       true,
       {"my dir/a.h", "x#1.h"},
       "my\\ dir/a.h:\r\nx\\#1.h:\r\n"},
      {"none", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFormat format;
    format.escape_for_make = c.escape;
    std::string out;
    // Rules are appended to the text passed in, so an empty list of names leaves it as it was.
    append_phony_rules(out, c.names, format);
    EXPECT_EQ(out, c.want);
  }
}

// ---------------------------------------------------------------------------------------
// The whole end of the run over the fake file system.

using test::Outcome;
using test::run_update;

// Runs the end of an update against the fake file system, with phony headers off unless a test
// turns them on.
class EndOfRunTest : public test::MakefileEngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the line after it uses the engine; in TearDown the order
    // is reversed for the same reason.
    MakefileEngineTest::SetUp();
    engine->phony_headers = false;
  }
  void TearDown() override {
    engine->phony_headers = false;
    MakefileEngineTest::TearDown();
  }
  // Every call that could change the file system.
  std::vector<std::string> changes() {
    // An empty result means that none of the listed calls was made, which is stronger than finding
    // the makefile's content unchanged.
    return host().log({FakeOp::write, FakeOp::rename, FakeOp::truncate, FakeOp::unlink,
                       FakeOp::mkdir, FakeOp::fchmod});
  }
};

// The block matches what a run writes for main.obj with the single header defs.h, so a test makes
// it stale by recording anything else.
const char* const kFresh = "all: main.exe\r\n#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\n";

TEST_F(EndOfRunTest, CheckOfAnUpToDateBlockSaysNothing) {
  host().add_file("/tree/makefile", kFresh, 0444);  // read-only: a check only reads
  target("main.obj", {"defs.h"});
  engine->check_mode = true;
  // Calls made while preparing the files must not count as changes made by the check.
  host().clear_log();
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  EXPECT_TRUE(changes().empty());
}

TEST_F(EndOfRunTest, CheckOfAStaleBlockPrintsTheChangesAndNeverWrites) {
  host().add_file("/tree/makefile", kFresh);
  target("main.obj", {"defs.h", "util.h"});
  target("util.obj", {"util.h"});
  engine->check_mode = true;
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  host().clear_log();
  Outcome outcome = run_update(*engine);
  // A stale block gives status 1, which lets a caller tell it from an up-to-date one with 0 and
  // from a fatal error with 5.
  EXPECT_EQ(outcome.status, 1);
  // The "Checking" line appears because diagnostics are on. The rule for all lies outside the
  // block and is not part of the comparison.
  EXPECT_EQ(outcome.out,
            "Checking makefile \"makefile\".\n"
            "--- makefile\n"
            "+++ makefile (new block)\n"
            "-main.obj:\tdefs.h\n"
            "+main.obj:\tdefs.h util.h\n"
            "+util.obj:\tutil.h\n");
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(host().content("/tree/makefile"), kFresh);
  EXPECT_FALSE(host().exists("/tree/_ardvex_.tmp"));
}

TEST_F(EndOfRunTest, CheckOfAMissingMakefileDoesNotCreateIt) {
  target("main.obj", {"defs.h"});
  engine->check_mode = true;
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 1);
  // With no old block both markers count as additions. Diagnostics are off here, so the output
  // starts with the "---" line.
  EXPECT_EQ(
      outcome.out,
      "--- makefile\n+++ makefile (new block)\n+#UPDATE#\n+main.obj:\tdefs.h\n+#ENDUPDATE#\n");
  EXPECT_FALSE(host().exists("/tree/makefile"));
}

TEST_F(EndOfRunTest, CheckFailures) {
  struct Case {
    const char* name;
    bool directory;  // the makefile name names a directory
    bool no_name;    // no makefile name at all
    int status;
    std::string out, err;
  } cases[] = {
      {"no makefile name", false, true, 1, "",
       "Ardvex: error, --check needs a makefile name (-F or .OUTPUT).\n"},
      {"a directory", true, false, 5,
       "Ardvex: Can't read makefile \"makefile\": it is not a regular file.\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts afresh for each row, before the directory is added and the name reset, so that
    // neither carries over to the next row.
    start(Style::dos);
    if (c.directory) host().add_dir("/tree/makefile");
    if (c.no_name) engine->makefile_name.reset();
    engine->check_mode = true;
    ardvex::test::reporter().diag_mask |= DIAG_NO_SIGN_ON;
    target("main.obj", {"defs.h"});
    Outcome outcome = run_update(*engine);
    // The two failures differ in kind: a missing name ends with 1 and a message on standard error,
    // a directory with 5 and a message on standard output.
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_TRUE(changes().empty());
  }
}

TEST_F(EndOfRunTest, PhonyHeadersEndTheBlock) {
  host().add_file("/tree/makefile", kFresh);
  target("main.obj", {"defs.h", "inc\\a.h"});
  target("util.obj", {"inc\\a.h", "main.obj", "util.h"});  // a target is no header
  target("empty.obj", {});
  engine->phony_headers = true;
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  // Phony rules follow the dependency lines in order of first appearance. The header inc\a.h is
  // used twice but gets one rule, main.obj gets none because it is itself a target, and empty.obj
  // has no dependencies and so no line at all.
  EXPECT_EQ(host().content("/tree/makefile"),
            "all: main.exe\r\n#UPDATE#\r\n"
            "main.obj:\tdefs.h inc\\a.h\r\n"
            "util.obj:\tinc\\a.h main.obj util.h\r\n"
            "defs.h:\r\ninc\\a.h:\r\nutil.h:\r\n"
            "#ENDUPDATE#\r\n");
}

TEST_F(EndOfRunTest, PhonyHeadersOnStandardOutputInNativeStyle) {
  start(Style::native);
  // Without a makefile name the lines go to standard output and carry no markers.
  engine->makefile_name.reset();
  target("main.o", {"my inc/a.h"});
  engine->phony_headers = true;
  Outcome outcome = run_update(*engine);
  // The blank in the directory name is escaped both as a dependency and as a phony target;
  // otherwise make would read two names.
  EXPECT_EQ(outcome.out, "main.o:\tmy\\ inc/a.h\nmy\\ inc/a.h:\n");
}

TEST_F(EndOfRunTest, PhonyHeadersOffByDefault) {
  engine->makefile_name.reset();
  target("main.obj", {"defs.h"});
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.out, "main.obj:\tdefs.h\n");
}

// ---------------------------------------------------------------------------------------
// The directive rows.

TEST(PhonyDirectiveTest, SwitchesAndPrefixesOfTheOtherRows) {
  // These objects are built in order of dependence, as each later one takes earlier ones by
  // argument.
  platform::FakeSystem sys(Style::dos);
  core::ArgVars vars{ardvex::test::reporter()};
  rqs::RqsState rqs(sys, vars);
  core::ExpansionState expansion{ardvex::test::symbols()};
  exec::ExecState exec(sys, expansion);
  deps::Engine engine(exec);
  describe::DescribeState description(engine, rqs);
  // The trailing word on the second directive must not keep it from being recognised.
  std::string on = ".PHONY_HEADERS", off = ".NO_PHONY_HEADERS anything";
  EXPECT_TRUE(describe::process_directive(description, on));
  EXPECT_TRUE(engine.phony_headers);
  EXPECT_TRUE(describe::process_directive(description, off));
  EXPECT_FALSE(engine.phony_headers);
  struct Case {
    const char* line;
    int code;
  } cases[] = {
      {".PHONY: all", -1},  // a make rule line stays a rule line
      {".PHONY_HEADER", -1},
      {".PATH.h=inc", describe::DIR_PATH},
      {".PRECIOUS", describe::DIR_PRECIOUS},
      {".PREPROCESS", describe::DIR_PREPROCESS},
      {".NO_PREPROCESS", describe::DIR_NO_PREPROCESS},
      {".NO_PHONY_HEADERS", describe::DIR_NO_PHONY_HEADERS},
      {".PHONY_HEADERSX", describe::DIR_PHONY_HEADERS},  // prefix match, as every row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line must contain the whole directive name but may go on after it: .PHONY_HEADERSX
    // matches, while .PHONY_HEADER is one letter short and gives -1, the result for no directive.
    EXPECT_EQ(describe::directive_code(sys.traits(), c.line), c.code);
  }
  // The engine above was switched off by a directive, so it cannot show the default; a newly built
  // one is needed for that.
  core::ExpansionState fresh_expansion{ardvex::test::symbols()};
  exec::ExecState fresh_exec(sys, fresh_expansion);
  EXPECT_FALSE(Engine(fresh_exec).phony_headers) << "a run starts without phony headers";
}

}  // namespace
}  // namespace ardvex::deps
