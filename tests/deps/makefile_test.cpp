// Tests of the makefile updater: dependency lines and the block rewrite as pure functions,
// the whole update over the fake file system (messages, styles, refusals, and a fault at
// every single host call of the commit), and a few cases on a real scratch directory
// (symbolic links, a FIFO, the modification time of an unchanged makefile).
#include "deps/makefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "deps/makefile_commit.h"
#include "deps/makefile_host.h"
#include "deps/makefile_text.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "platform/init.h"
#include "platform/names.h"
#include "platform/posix_host.h"
#include "support/engine.h"
#include "support/symbols.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"

namespace ardvex::deps {
namespace {

using platform::FakeOp;
using platform::Style;

// ---------------------------------------------------------------------------------------
// Dependency lines.

std::string names_of(size_t length, char fill) { return std::string(length, fill); }

TEST(DependencyLineTest, Format) {
  const std::string n20a = names_of(20, 'a'), n20b = names_of(20, 'b'), n20c = names_of(20, 'c');
  const std::string n60 = names_of(60, 'x'), n61 = names_of(61, 'y');
  struct Case {
    const char* name;
    bool brackets;
    bool escape;
    std::string target;
    std::vector<std::string> names;
    std::string want;
  } cases[] = {
      {"two short names",
       false,
       false,
       "main.obj",
       {"inc\\a.h", "inc\\b.h"},
       "main.obj:\tinc\\a.h inc\\b.h\r\n"},
      {"no names, no line", false, false, "main.obj", {}, ""},
      // Column: 8 + 9 = 17; 20 + 17 + 1 = 38; 59; the third would reach 80.
      {"continued at column 78",
       false,
       false,
       "main.obj",
       {n20a, n20b, n20c},
       "main.obj:\t" + n20a + " " + n20b + " \\\r\n\t\t" + n20c + "\r\n"},
      // 60 + 17 + 1 = 78 still fits; 61 does not, so the line is continued before it.
      {"exactly column 78", false, false, "main.obj", {n60}, "main.obj:\t" + n60 + "\r\n"},
      {"first name too long",
       false,
       false,
       "main.obj",
       {n61},
       "main.obj:\t\\\r\n\t\t" + n61 + "\r\n"},
      // After a continuation the column is the name's length + 17.
      {"column after continuation",
       false,
       false,
       "main.obj",
       {n61, n20a, n20b},
       "main.obj:\t\\\r\n\t\t" + n61 + " \\\r\n\t\t" + n20a + " " + n20b + "\r\n"},
      {"brackets",
       true,
       false,
       "main.obj",
       {"inc\\a.h", "inc\\b.h"},
       "main.obj:\t[inc\\a.h inc\\b.h]\r\n"},
      // The brackets are not counted in the column.
      {"brackets continued",
       true,
       false,
       "main.obj",
       {n60, "z"},
       "main.obj:\t[" + n60 + " \\\r\n\t\tz]\r\n"},
      {"DOS names as they are",
       false,
       false,
       "a b.obj",
       {"x;y.h", "c:\\p#q.h"},
       "a b.obj:\tx;y.h c:\\p#q.h\r\n"},
      {"native escapes",
       false,
       true,
       "my obj.o",
       {"a b.h", "c#d.h", "$x.h", "e:f.h"},
       "my\\ obj.o:\ta\\ b.h c\\#d.h $$x.h e\\:f.h\r\n"},
      // The column counts the written characters: 67 raw, 68 written; 1 + 9 = 10.
      {"native column counts escapes",
       false,
       true,
       "t",
       {names_of(66, 'n') + "$"},
       "t:\t\\\r\n\t\t" + names_of(66, 'n') + "$$\r\n"},
      {"native column fits unescaped",
       false,
       true,
       "t",
       {names_of(67, 'n')},
       "t:\t" + names_of(67, 'n') + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineFormat format;
    format.brackets = c.brackets;
    format.escape_for_make = c.escape;
    std::string out;
    EXPECT_EQ(append_dependency_line(out, c.target, c.names, format), std::nullopt);
    EXPECT_EQ(out, c.want);
  }
}

TEST(DependencyLineTest, NamesMakeCannotRead) {
  LineFormat native;
  native.escape_for_make = true;
  native.line_end = "\n";
  for (const char* bad : {"a;b.h", "a=b.h", "50%.h", "a\nb.h", "a\rb.h", "a\tb.h", "a\x7f.h"}) {
    SCOPED_TRACE(bad);
    std::string out;
    EXPECT_EQ(append_dependency_line(out, "t.o", {"ok.h", bad}, native), std::string(bad));
    out.clear();
    EXPECT_EQ(append_dependency_line(out, bad, {"ok.h"}, native), std::string(bad));
  }
}

// ---------------------------------------------------------------------------------------
// The block rewrite.

constexpr const char* kLines = "main.obj:\tdefs.h\r\n";
constexpr const char* kBlock = "main.obj:\tdefs.h\r\n#ENDUPDATE#\r\n";

TEST(RewriteMakefileTest, Cases) {
  const std::string block = kBlock;
  const std::string longer_old = "#UPDATE#\r\n" + std::string(300, 'o') + "\r\n" +
                                 std::string(300, 'p') + "\r\n#ENDUPDATE#\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> old_text;
    std::string want;
    bool replaced;
  } cases[] = {
      {"rules before and after kept",
       "all: x\r\n\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n\tdel *.obj\r\n",
       "all: x\r\n\r\n#UPDATE#\r\n" + block + "clean:\r\n\tdel *.obj\r\n", true},
      // Before the block every byte stays; after it the line ends are the platform's.
      {"bytes before kept, lines after normalised", "a\nb  \r\n#UPDATE#\n#ENDUPDATE#\nc\nd",
       "a\nb  \r\n#UPDATE#\n" + block + "c\r\nd\r\n", true},
      {"lower-case markers", "#update# keep this\n#endupdate#\n", "#update# keep this\n" + block,
       true},
      {"marker with leading blanks", " #UPDATE#\r\n#ENDUPDATE#\r\n",
       " #UPDATE#\r\n#ENDUPDATE#\r\n\r\n#UPDATE#\r\n" + block, false},
      {"no markers, final line end", "all:\r\n", "all:\r\n\r\n#UPDATE#\r\n" + block, false},
      {"no markers, no final line end", "all:", "all:\r\n#UPDATE#\r\n" + block, false},
      {"empty makefile", "", "\r\n#UPDATE#\r\n" + block, false},
      {"new makefile", std::nullopt, "#UPDATE#\r\n" + block, false},
      {"Ctrl-Z replaced by the block", "all:\r\n\x1A", "all:\r\n\r\n#UPDATE#\r\n" + block, false},
      {"nothing from a Ctrl-Z on", "#UPDATE#\r\nx\r\n#ENDUPDATE#\r\ntail\r\n\x1Ajunk\r\n",
       "#UPDATE#\r\n" + block + "tail\r\n", true},
      // The Ctrl-Z is not written back; the line it ended gets a line end.
      {"Ctrl-Z ends the last line", "#UPDATE#\n#ENDUPDATE#\nz\x1A", "#UPDATE#\n" + block + "z\r\n",
       true},
      {"Ctrl-Z before the markers", "a\r\n\x1A#UPDATE#\r\n#ENDUPDATE#\r\n",
       "a\r\n\r\n#UPDATE#\r\n" + block, false},
      {"longer old block", longer_old, "#UPDATE#\r\n" + block, true},
      {"start marker without end marker", "a\r\n#UPDATE#\r\nold1\r\nold2\r\n",
       "a\r\n#UPDATE#\r\n" + block, false},
      {"start marker on the last line", "a\r\n#UPDATE#", "a\r\n#UPDATE#\r\n" + block, false},
      {"end marker written back exactly", "#UPDATE#\n#endupdate# extra\nz\n",
       "#UPDATE#\n" + block + "z\r\n", true},
      {"only the first block", "#UPDATE#\n#ENDUPDATE#\n#UPDATE#\n#ENDUPDATE#\n",
       "#UPDATE#\n" + block + "#UPDATE#\r\n#ENDUPDATE#\r\n", true},
      {"lone carriage return kept", "#UPDATE#\n#ENDUPDATE#\na\rb\r\n",
       "#UPDATE#\n" + block + "a\rb\r\n", true},
      {"marker too short", "#UPDATE\r\n#ENDUPDATE\r\n",
       "#UPDATE\r\n#ENDUPDATE\r\n\r\n#UPDATE#\r\n" + block, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string_view> old;
    if (c.old_text) old = *c.old_text;
    MakefileText first = rewrite_makefile(old, kLines, "\r\n");
    EXPECT_EQ(first.text, c.want);
    EXPECT_EQ(first.replaced_block, c.replaced);
    // A second rewrite with the same lines changes nothing.
    EXPECT_EQ(rewrite_makefile(std::string_view(first.text), kLines, "\r\n").text, first.text);
  }
}

// Carriage returns at the ends of the lines after the block. With CR LF as line end they
// are read back as they were written and stay; with a bare LF one left there would be read
// back as part of the line end, and each run would take one away and rewrite the makefile.
TEST(RewriteMakefileTest, CarriageReturnsAtTheEndsOfTailLines) {
  struct Case {
    const char* name;
    std::string line_end;
    std::string tail;  // after the end marker line
    std::string want;  // the tail written back
  } cases[] = {
      {"dos: two before a line feed", "\r\n", "clean:\r\r\n", "clean:\r\r\n"},
      {"dos: one at the end of the text", "\r\n", "clean:\r", "clean:\r\r\n"},
      {"dos: one before a Ctrl-Z", "\r\n", "clean:\r\x1A", "clean:\r\r\n"},
      {"native: two before a line feed", "\n", "clean:\r\r\n", "clean:\n"},  // one went per run
      {"native: one at the end of the text", "\n", "clean:\r", "clean:\n"},
      {"native: one before a Ctrl-Z", "\n", "clean:\r\x1A", "clean:\n"},
      {"native: lone carriage return inside a line kept", "\n", "a\rb\r\n\r\r\n", "a\rb\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string lines = "main.obj:\tdefs.h" + c.line_end;
    const std::string head = "all:\n#UPDATE#\n";
    const std::string old = head + "old\n#ENDUPDATE#\n" + c.tail;
    const std::string first = rewrite_makefile(std::string_view(old), lines, c.line_end).text;
    EXPECT_EQ(first, head + lines + "#ENDUPDATE#" + c.line_end + c.want);
    EXPECT_EQ(rewrite_makefile(std::string_view(first), lines, c.line_end).text, first);
  }
}

TEST(RewriteMakefileTest, NoRecordsStillWriteTheMarkers) {
  EXPECT_EQ(rewrite_makefile(std::string_view("a\n#UPDATE#\nold\n#ENDUPDATE#\n"), "", "\n").text,
            "a\n#UPDATE#\n#ENDUPDATE#\n");
  EXPECT_EQ(rewrite_makefile(std::nullopt, "", "\n").text, "#UPDATE#\n#ENDUPDATE#\n");
}

// Makefiles glued from pieces that matter to the rewrite (markers in both cases, blanks
// before them, both line ends, lone carriage returns, Ctrl-Z), with a fixed seed: what lies
// before the start marker line is kept, the new block follows it, a second rewrite changes
// nothing.
TEST(RewriteMakefileTest, PropertiesOnGluedMakefiles) {
  const char* const pieces[] = {"#UPDATE#", "#update#x", "#ENDUPDATE#", "#EndUpdate#y", " ",
                                "\r\n",     "\n",        "\r",          "rule:",        "\t",
                                "\x1A",     "#UPDAT",    "a",           "#ENDUPDATE"};
  std::mt19937 random(20240601);
  for (int round = 0; round < 3000; ++round) {
    std::string old;
    const int count = static_cast<int>(random() % 12);
    for (int k = 0; k < count; ++k) old += pieces[random() % std::size(pieces)];
    SCOPED_TRACE(::testing::PrintToString(old));
    const std::string line_end = round % 2 ? "\r\n" : "\n";
    const std::string lines = "t.obj:\tx.h" + line_end;
    const std::string result = rewrite_makefile(std::string_view(old), lines, line_end).text;

    const std::string text = old.substr(0, old.find('\x1A'));
    size_t keep = text.size();  // with no start marker line everything is kept
    for (size_t pos = 0; pos < text.size();) {
      size_t next = text.find('\n', pos);
      next = next == std::string::npos ? text.size() : next + 1;
      if (text.size() - pos >= 8 &&
          platform::equal_ignoring_case(text.substr(pos, 8), "#UPDATE#")) {
        keep = next;
        break;
      }
      pos = next;
    }
    ASSERT_EQ(result.substr(0, keep), text.substr(0, keep));
    EXPECT_NE(result.find(lines + "#ENDUPDATE#" + line_end, keep), std::string::npos);
    EXPECT_EQ(result.find('\x1A'), std::string::npos);
    EXPECT_EQ(rewrite_makefile(std::string_view(result), lines, line_end).text, result);
  }
}

// ---------------------------------------------------------------------------------------
// The whole update over the fake file system.

using MakefileUpdateTest = test::MakefileEngineTest;
using test::Outcome;
using test::run_update;

const char* const kOldMakefile =
    "all: main.exe\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n\tdel *.obj\r\n";
const char* const kNewMakefile =
    "all: main.exe\r\n#UPDATE#\r\nmain.obj:\tdefs.h\r\nutil.obj:\tinc\\a.h inc\\b.h\r\n"
    "#ENDUPDATE#\r\nclean:\r\n\tdel *.obj\r\n";

TEST_F(MakefileUpdateTest, ReplacesTheBlockWithMessages) {
  host().add_file("/tree/makefile", kOldMakefile, 0640);
  target("main.obj", {"defs.h"});
  target("util.obj", {"inc\\a.h", "inc\\b.h"});
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "Updating makefile \"makefile\".\n"
            "Creating temporary file \"_ardvex_.tmp\".\n"
            "Done updating makefile \"makefile\".\n");
  EXPECT_EQ(makefile(), kNewMakefile);
  EXPECT_EQ(host().mode("/tree/makefile"), 0640u);  // the old mode is kept
  EXPECT_FALSE(host().exists("/tree/_ardvex_.tmp"));
  // Written beside the makefile, synced before the rename, the directory synced after it.
  // The makefile is read again just before the rename: nobody changed it meanwhile.
  std::vector<std::string> log =
      host().log({FakeOp::open, FakeOp::fsync, FakeOp::rename, FakeOp::fchmod});
  auto temp = std::find(log.begin(), log.end(), "open /tree/_ardvex_.tmp");
  ASSERT_NE(temp, log.end());
  EXPECT_EQ(std::vector<std::string>(temp, log.end()),
            (std::vector<std::string>{"open /tree/_ardvex_.tmp", "fchmod /tree/_ardvex_.tmp",
                                      "fsync /tree/_ardvex_.tmp", "open /tree/makefile",
                                      "rename /tree/_ardvex_.tmp /tree/makefile", "open /tree",
                                      "fsync /tree"}));
}

TEST_F(MakefileUpdateTest, CreatesAMissingMakefile) {
  target("main.obj", {"defs.h"});
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out,
            "Creating makefile \"makefile\".\n"
            "Done creating makefile \"makefile\".\n");
  EXPECT_EQ(makefile(), "#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\n");
  EXPECT_EQ(host().mode("/tree/makefile"), 0644u);
}

TEST_F(MakefileUpdateTest, NoMessagesWithoutDiagnostics) {
  host().add_file("/tree/makefile", kOldMakefile);
  target("main.obj", {"defs.h"});
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
}

TEST_F(MakefileUpdateTest, NoMakefileNameWritesTheLinesToStandardOutput) {
  engine->makefile_name.reset();
  engine->brackets = 1;
  target("main.obj", {"inc\\a.h", "inc\\b.h"});
  target("empty.obj", {});
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "main.obj:\t[inc\\a.h inc\\b.h]\n");  // no markers, LF only
  EXPECT_TRUE(host().log({FakeOp::open}).empty());
}

TEST_F(MakefileUpdateTest, UnchangedContentLeavesTheFileUntouched) {
  host().add_file("/tree/makefile", "#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\n");
  target("main.obj", {"defs.h"});
  host().clear_log();
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(host().log({FakeOp::write, FakeOp::rename, FakeOp::truncate}).empty());
  EXPECT_FALSE(host().exists("/tree/_ardvex_.tmp"));
}

// A block larger than the pieces the old makefile is compared in, against old makefiles
// that differ from the new content at its start, in its middle, at its very end, or not at
// all: the result is always the rewrite of the whole text; an equal content is not written.
TEST_F(MakefileUpdateTest, LargeBlockComparedWithTheOldMakefileAsItComes) {
  std::string lines;
  auto fill = [&] {
    lines.clear();
    for (int k = 0; k < 15000; ++k) {
      const std::string t = "obj" + std::to_string(k) + ".obj";
      const std::vector<std::string> deps = {"inc\\common.h", "inc\\h" + std::to_string(k % 97) + ".h",
                                             "local" + std::to_string(k) + ".h"};
      target(t, deps);
      ASSERT_FALSE(append_dependency_line(lines, t, deps, LineFormat{}));
    }
  };
  fill();
  const std::string head = "all: main.exe\r\n#UPDATE#\r\n";
  const std::string tail = "#ENDUPDATE#\r\nclean:\r\n\tdel *.obj\r\n";
  const std::string same = head + lines + tail;
  ASSERT_GT(same.size(), size_t{600000});
  std::string changed_middle = same;
  changed_middle[same.size() / 2] = 'X';
  std::string changed_last = same;
  changed_last[head.size() + lines.size() - 3] = 'q';
  struct Case {
    const char* name;
    std::string old;
    bool written;
  } cases[] = {
      {"the same content", same, false},
      {"differs in the first line of the block", head + "x" + lines + tail, true},
      {"differs in the middle", changed_middle, true},
      {"differs at the end of the block", changed_last, true},
      {"the old block is longer", head + lines + "extra.obj:\tx.h\r\n" + tail, true},
      {"the old block is shorter", head + lines.substr(0, lines.size() / 3) + tail, true},
      {"the old makefile ends inside the block", head + lines.substr(0, 300000), true},
      // Nothing from a Ctrl-Z on is kept: the new content is the old one cut short.
      {"the old makefile goes on after the new end", same + "\x1Ajunk", true},
      {"no block yet", "all: main.exe\r\n", true},
  };
  // With several threads the lines are laid out on workers and written on a thread of
  // their own: the same content, compared and written the same way.
  for (unsigned threads : {1u, 8u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      start(Style::dos);
      engine->scan.scan_threads = threads;
      fill();
      host().add_file("/tree/makefile", c.old);
      host().clear_log();
      Outcome outcome = run_update(*engine);
      EXPECT_EQ(outcome.status, 0) << outcome.out;
      EXPECT_EQ(makefile(), rewrite_makefile(std::string_view(c.old), lines, "\r\n").text);
      const std::vector<std::string> log = host().log({FakeOp::write, FakeOp::rename});
      EXPECT_EQ(std::any_of(log.begin(), log.end(),
                            [](const std::string& call) {
                              return call.find("deps0000.tmp") == std::string::npos;  // not the store
                            }),
                c.written);
      EXPECT_EQ(host().list("/tree"), std::vector<std::string>{"makefile"});
      TearDown();
    }
  }
}

TEST_F(MakefileUpdateTest, NativeStyleWritesLineFeedsAndEscapes) {
  start(Style::native);
  host().add_file("/tree/makefile", "all:\n#UPDATE#\n#ENDUPDATE#\n");
  target("my main.o", {"inc/a b.h", "$x.h"});
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(makefile(), "all:\n#UPDATE#\nmy\\ main.o:\tinc/a\\ b.h $$x.h\n#ENDUPDATE#\n");
}

TEST_F(MakefileUpdateTest, NativeNameMakeCannotReadStopsBeforeTheMakefileIsTouched) {
  start(Style::native);
  host().add_file("/tree/makefile", "all:\n");
  target("main.o", {"a;b.h"});
  host().clear_log();
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Ardvex: error, file name \"a;b.h\" cannot be written into a makefile.\n");
  EXPECT_EQ(makefile(), "all:\n");
  EXPECT_TRUE(host().log().empty());
}

TEST_F(MakefileUpdateTest, Refusals) {
  struct Case {
    const char* name;
    void (*prepare)(platform::FakeHost& host);
    const char* makefile_name;
    const char* want_out;
  } cases[] = {
      {"read-only makefile",
       [](platform::FakeHost& h) { h.add_file("/tree/makefile", "all:\n", 0444); }, "makefile",
       "Ardvex: Can't update makefile \"makefile\".\n"},
      {"a directory", [](platform::FakeHost& h) { h.add_dir("/tree/makefile"); }, "makefile",
       "Ardvex: Can't update makefile \"makefile\".\n"},
      {"unreadable makefile",
       [](platform::FakeHost& h) { h.add_file("/tree/makefile", "all:\n", 0200); }, "makefile",
       "Ardvex: Can't update makefile \"makefile\".\n"},
      {"missing directory", [](platform::FakeHost&) {}, "nodir\\makefile",
       "Ardvex: Can't update makefile \"nodir\\makefile\".\n"},
      // Another run holds the makefile (or a crash left its file behind).
      {"lock held",
       [](platform::FakeHost& h) {
         h.add_file("/tree/makefile", "all:\n");
         h.add_file("/tree/_ardvex_.tmp", "other run");
       },
       "makefile",
       "Ardvex: Can't open temp file \"_ardvex_.tmp\": File exists.\nAn earlier run may have left it "
       "behind; remove it when no other run is active.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(Style::dos);
    c.prepare(host());
    engine->makefile_name = c.makefile_name;
    target("main.obj", {"defs.h"});
    std::optional<std::string> before = makefile();
    std::vector<std::string> files_before = host().list("/tree");
    Outcome outcome = run_update(*engine);
    EXPECT_EQ(outcome.status, 5);
    EXPECT_EQ(outcome.out, c.want_out);
    EXPECT_EQ(makefile(), before);
    EXPECT_EQ(host().list("/tree"), files_before);
    TearDown();
  }
}

TEST_F(MakefileUpdateTest, LockOfAnotherRunIsLeftAlone) {
  host().add_file("/tree/makefile", "all:\n");
  host().add_file("/tree/_ardvex_.tmp", "other run");
  target("main.obj", {"defs.h"});
  EXPECT_EQ(run_update(*engine).status, 5);
  EXPECT_EQ(host().content("/tree/_ardvex_.tmp"), "other run");
}

TEST_F(MakefileUpdateTest, ChangedByAnotherProgramMeanwhile) {
  host().add_file("/tree/makefile", kOldMakefile);
  target("main.obj", {"defs.h"});
  OldMakefile old = read_old_makefile(sys->services(), "makefile");
  host().add_file("/tree/makefile", "someone else's edit\r\n");
  testing::internal::CaptureStdout();
  int status = 0;
  try {
    commit_makefile(sys->services(), engine->reporter, engine->facts, "makefile", old, "new content", false);
  } catch (const diag::ExitRequest& exit) {
    status = exit.status;
  }
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Ardvex: Can't update makefile \"makefile\": it was changed by someone else while "
            "it was being updated.\n");
  EXPECT_EQ(status, 5);
  EXPECT_EQ(makefile(), "someone else's edit\r\n");
  EXPECT_FALSE(host().exists("/tree/_ardvex_.tmp"));
}

TEST_F(MakefileUpdateTest, InPlaceWhenTheDirectoryRefusesNewFiles) {
  host().add_file("/tree/makefile", kOldMakefile, 0644);
  host().set_mode("/tree", 0555);
  target("main.obj", {"defs.h"});
  target("util.obj", {"inc\\a.h", "inc\\b.h"});
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 0) << outcome.out;
  EXPECT_EQ(makefile(), kNewMakefile);
}

TEST_F(MakefileUpdateTest, InPlaceWhenTheMakefileHasMoreLinks) {
  host().add_file("/tree/makefile", kOldMakefile);
  host().add_hard_link("/tree/makefile", "/tree/other.mk");
  target("main.obj", {"defs.h"});
  target("util.obj", {"inc\\a.h", "inc\\b.h"});
  EXPECT_EQ(run_update(*engine).status, 0);
  EXPECT_EQ(makefile(), kNewMakefile);
  EXPECT_EQ(host().content("/tree/other.mk"), kNewMakefile);  // still one file
}

// A write in place that stops part way leaves the old content behind it, cut to its old
// size, and the run ends naming the makefile and the first failure's reason.
TEST_F(MakefileUpdateTest, InPlaceFailureKeepsTheOldContent) {
  const std::string longer_old = std::string(kOldMakefile) + std::string(200, '#') + "\r\n";
  struct Case {
    const char* name;
    std::string old_text;
    void (*faults)(platform::FakeHost& host);
    const char* want_reason;
  } cases[] = {
      {"cut short, then the disk is full", kOldMakefile,
       [](platform::FakeHost& h) {
         h.short_write_nth(1, 30);  // part of the new text is over the old one
         h.fail_nth(FakeOp::write, 2, ENOSPC);
       },
       "No space left on device"},
      {"the first write fails", kOldMakefile,
       [](platform::FakeHost& h) { h.fail_nth(FakeOp::write, 1, EIO); }, "Input/output error"},
      // The new text, shorter, is all written; the old tail behind it is still there.
      {"the cut to length fails", longer_old,
       [](platform::FakeHost& h) { h.fail_nth(FakeOp::truncate, 1, EIO); },
       "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(Style::dos);
    host().add_file("/tree/makefile", c.old_text, 0644);
    host().set_mode("/tree", 0555);
    target("main.obj", {"defs.h"});
    target("util.obj", {"inc\\a.h", "inc\\b.h"});
    c.faults(host());
    Outcome outcome = run_update(*engine);
    EXPECT_EQ(outcome.status, 5);
    EXPECT_NE(outcome.out.find(std::string("Ardvex: Can't update makefile \"makefile\": ") +
                               c.want_reason + ".\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(makefile(), c.old_text);
    EXPECT_EQ(host().list("/tree"), std::vector<std::string>{"makefile"});
    TearDown();
  }
}

// A large content written in place goes in pieces as it is made, never joined whole; a
// failure after some of them were written still puts the old content back.
TEST_F(MakefileUpdateTest, InPlaceLargeContentIsWrittenAsItComes) {
  std::string lines;
  auto prepare = [&] {
    start(Style::dos);
    host().add_file("/tree/makefile", kOldMakefile, 0644);
    lines.clear();
    for (int k = 0; k < 15000; ++k) {
      const std::string t = "obj" + std::to_string(k) + ".obj";
      const std::vector<std::string> deps = {"inc\\common.h", "local" + std::to_string(k) + ".h"};
      target(t, deps);
      ASSERT_FALSE(append_dependency_line(lines, t, deps, LineFormat{}));
    }
    host().set_mode("/tree", 0555);  // no temporary file beside the makefile (the store has its own)
    host().clear_log();
  };
  prepare();
  ASSERT_EQ(run_update(*engine).status, 0);
  EXPECT_EQ(makefile(), rewrite_makefile(std::string_view(kOldMakefile), lines, "\r\n").text);
  // The nth write of the run that is the third into the makefile.
  const std::vector<std::string> writes = host().log({FakeOp::write});
  int into_makefile = 0, third = 0;
  for (size_t k = 0; k < writes.size() && third == 0; ++k)
    if (writes[k] == "write /tree/makefile" && ++into_makefile == 3) third = static_cast<int>(k) + 1;
  EXPECT_GT(std::count(writes.begin(), writes.end(), "write /tree/makefile"), 5);
  ASSERT_GT(third, 0);
  TearDown();

  prepare();
  host().fail_nth(FakeOp::write, third, ENOSPC);
  EXPECT_EQ(run_update(*engine).status, 5);
  EXPECT_EQ(makefile(), kOldMakefile);
  EXPECT_EQ(host().list("/tree"), std::vector<std::string>{"makefile"});
}

// A fault at every single host call of a successful update, one run per call: the run
// either succeeds with the new makefile or ends with status 5 and a message naming the
// makefile or its temporary file; before the rename the makefile keeps its old content; no
// file is ever left behind.
TEST_F(MakefileUpdateTest, FaultAtEveryCall) {
  auto prepare = [this] {
    start(Style::dos);
    host().add_file("/tree/makefile", kOldMakefile, 0640);
    target("main.obj", {"defs.h"});
    target("util.obj", {"inc\\a.h", "inc\\b.h"});
    host().clear_log();
  };
  prepare();
  ASSERT_EQ(run_update(*engine).status, 0);
  const std::vector<std::string> calls = host().log();
  size_t rename_at = 0;
  while (rename_at < calls.size() && calls[rename_at].rfind("rename ", 0) != 0) ++rename_at;
  ASSERT_LT(rename_at, calls.size());
  TearDown();

  const std::vector<std::string> files = {"makefile"};
  for (size_t k = 0; k < calls.size(); ++k) {
    for (int error : {EIO, ENOSPC}) {
      SCOPED_TRACE(calls[k] + " fails with " + std::to_string(error));
      prepare();
      // The kth call is the nth of its kind.
      const std::string kind = calls[k].substr(0, calls[k].find(' '));
      int nth = 0;
      for (size_t j = 0; j <= k; ++j)
        if (calls[j].substr(0, calls[j].find(' ')) == kind) ++nth;
      static const std::pair<const char*, FakeOp> kKinds[] = {
          {"stat", FakeOp::stat},     {"lstat", FakeOp::lstat},       {"readdir", FakeOp::readdir},
          {"open", FakeOp::open},     {"read", FakeOp::read},         {"write", FakeOp::write},
          {"seek", FakeOp::seek},     {"truncate", FakeOp::truncate}, {"fsync", FakeOp::fsync},
          {"fstat", FakeOp::fstat},   {"fchmod", FakeOp::fchmod},     {"fchown", FakeOp::fchown},
          {"close", FakeOp::close},   {"unlink", FakeOp::unlink},     {"rename", FakeOp::rename},
          {"access", FakeOp::access}, {"realpath", FakeOp::realpath}, {"getcwd", FakeOp::getcwd}};
      std::optional<FakeOp> op;
      for (const auto& [word, value] : kKinds)
        if (kind == word) op = value;
      ASSERT_TRUE(op) << kind;
      host().fail_nth(*op, nth, error);
      Outcome outcome = run_update(*engine);
      if (outcome.status == 0) {
        EXPECT_EQ(makefile(), kNewMakefile);
      } else {
        EXPECT_EQ(outcome.status, 5);
        EXPECT_TRUE(outcome.out.find("\"makefile\"") != std::string::npos ||
                    outcome.out.find("\"_ardvex_.tmp\"") != std::string::npos)
            << outcome.out;
        if (k <= rename_at)
          EXPECT_EQ(makefile(), kOldMakefile);
        else
          EXPECT_EQ(makefile(), kNewMakefile);
      }
      EXPECT_EQ(host().list("/tree"), files);
      TearDown();
    }
  }
}

TEST_F(MakefileUpdateTest, ShortWritesStillWriteEverything) {
  host().add_file("/tree/makefile", kOldMakefile);
  target("main.obj", {"defs.h"});
  target("util.obj", {"inc\\a.h", "inc\\b.h"});
  host().short_write_nth(1, 7);
  EXPECT_EQ(run_update(*engine).status, 0);
  EXPECT_EQ(makefile(), kNewMakefile);
}

// ---------------------------------------------------------------------------------------
// On a real scratch directory (native style over the real disk).

class MakefileScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/ardvex_mkf_XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    dir_ = templ;
    pool_ = std::make_unique<vm::Pool>(ardvex::test::reporter(), system_);
    ASSERT_EQ(vm::vfs_init(*pool_, 1024, 20, 90), 0);
    int handle = vm::vfs_create(*pool_, dir_ + "/deps0000.tmp", vm::VFS_TEMPORARY);
    ASSERT_GE(handle, 0);
    store_use_file(engine->store, *pool_, handle);
    engine->makefile_name = dir_ + "/makefile";
    store_reset(engine->store);
    NameList list;
    list.add(name_id(engine->store, "defs.h"));
    target_append(engine->store, "main.o", list);
  }
  void TearDown() override {
    pool_.reset();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
  platform::System system_{
      platform::make_services(Style::native, std::make_shared<platform::PosixHost>())};
  std::unique_ptr<vm::Pool> pool_;
  core::ExpansionState expansion{ardvex::test::symbols()};
  exec::ExecState exec_state{system_, expansion};
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(exec_state);
};

constexpr const char* kScratchNew = "all:\n#UPDATE#\nmain.o:\tdefs.h\n#ENDUPDATE#\n";

TEST_F(MakefileScratchTest, SymbolicLinkChainKeptAndTargetUpdated) {
  std::filesystem::create_directory(dir_ + "/real");
  write(dir_ + "/real/project.mk", "all:\n#UPDATE#\n#ENDUPDATE#\n");
  ::chmod((dir_ + "/real/project.mk").c_str(), 0640);
  std::filesystem::create_symlink("real/project.mk", dir_ + "/link1");
  std::filesystem::create_symlink(dir_ + "/link1", dir_ + "/makefile");
  EXPECT_EQ(run_update(*engine).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/makefile"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/link1"));
  EXPECT_EQ(read(dir_ + "/real/project.mk"), kScratchNew);
  struct stat st;
  ASSERT_EQ(::stat((dir_ + "/real/project.mk").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"link1", "makefile", "real"}));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/real/_ardvex_.tmp"));
}

TEST_F(MakefileScratchTest, DanglingLinkCreatesItsTarget) {
  std::filesystem::create_symlink("made.mk", dir_ + "/makefile");
  EXPECT_EQ(run_update(*engine).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/makefile"));
  EXPECT_EQ(read(dir_ + "/made.mk"), "#UPDATE#\nmain.o:\tdefs.h\n#ENDUPDATE#\n");
}

TEST_F(MakefileScratchTest, FifoIsRefused) {
  ASSERT_EQ(::mkfifo((dir_ + "/makefile").c_str(), 0644), 0);
  Outcome outcome = run_update(*engine);
  EXPECT_EQ(outcome.status, 5);
  EXPECT_EQ(outcome.out, "Ardvex: Can't update makefile \"" + dir_ + "/makefile\".\n");
}

TEST_F(MakefileScratchTest, UnchangedMakefileKeepsItsModificationTime) {
  write(dir_ + "/makefile", kScratchNew);
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ + "/makefile").c_str(), times, 0), 0);
  EXPECT_EQ(run_update(*engine).status, 0);
  struct stat st;
  ASSERT_EQ(::stat((dir_ + "/makefile").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(read(dir_ + "/makefile"), kScratchNew);
}

TEST_F(MakefileScratchTest, NewMakefileGetsTheUmaskMode) {
  mode_t mask = ::umask(027);
  Outcome outcome = run_update(*engine);
  ::umask(mask);
  EXPECT_EQ(outcome.status, 0);
  struct stat st;
  ASSERT_EQ(::stat((dir_ + "/makefile").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace ardvex::deps
