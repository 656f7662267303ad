// Tests of include scanning over a fake file system with the attributes of the built-in
// configuration: names cut from include lines, line pieces, nesting and duplicates, the
// includer chain, candidates for unresolved names, the path modes, the type filter, the
// warnings, the scan cache (its reuse must never change a list) and include cycles.
#include "deps/scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/symtab.h"
#include "deps/file_types.h"
#include "deps/scan_lines.h"
#include "deps/scan_matches.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "regex/regex.h"
#include "support/engine.h"
#include "support/symbols.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"

namespace ardvex::deps {
namespace {

using core::KIND_BUILD_EXT;
using core::KIND_FILE_TYPE;
using core::KIND_HDR_PATTERN;
using core::KIND_SEARCH_PATH;
using core::KIND_SYS_PATTERN;

const char* const kCHeader = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"";
const char* const kCSystem = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*<@.*@>";

struct Output {
  std::string out, err;
};

// A fake disk under /tree (the current directory, C:\TREE in DOS style), a store of three
// 64-byte blocks, and the built-in attributes.
class ScanTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::define_builtin_attributes({});
  }

  void set_include(const std::vector<std::string>& dirs) { test::define_builtin_attributes(dirs); }

  // The list a top-level scan of path gives, names separated by blanks.
  std::string scan(std::string_view path) {
    NameList out;
    scan_file(engine->scans, path, out);
    std::string text;
    for (uint32_t id : out.ids()) (text += text.empty() ? "" : " ") += name_text(engine->store, id);
    return text;
  }
  // The same, with what the scan printed.
  std::string scan(std::string_view path, Output* output) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string list = scan(path);
    output->out = testing::internal::GetCapturedStdout();
    output->err = testing::internal::GetCapturedStderr();
    return list;
  }

  // Headers under top that include each other at random (guarded headers of a large
  // library do), and sources m.c and n.c including the first two.
  void add_cycles(const std::string& top, int headers) {
    std::mt19937 random(3);
    for (int i = 0; i < headers; ++i) {
      std::string text;
      for (int k = 0; k < 3; ++k) text += "#include \"h" + std::to_string(random() % headers) + ".h\"\n";
      add(top + "h" + std::to_string(i) + ".h", text);
    }
    add(top + "m.c", "#include \"h0.h\"\n");
    add(top + "n.c", "#include \"h1.h\"\n");
  }

  static size_t count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }
};

class NativeScanTest : public ScanTest {
 protected:
  platform::Style style() const override { return platform::Style::native; }
};

// ---------------------------------------------------------------------------------------
// Names cut from the text between the marks.

TEST(ExtractIncludeNameTest, CutsTheFileNameAtTheStartOfText) {
  platform::FakeSystem sys(platform::Style::dos);
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"quote ends the name", "foo.h\"", "foo.h"},
      {"angle bracket", "sys\\types.h>", "sys\\types.h"},
      {"parent directories", "..\\inc\\x.h", "..\\inc\\x.h"},
      {"drive and trailing separator", "C:/lib/", "C:/lib"},
      {"root after a drive stays", "C:/", "C:/"},
      {"braces are name characters", "foo.inc}", "foo.inc}"},
      {"a lone dot", ".", "."},
      {"two dots without separator", "..x", ".."},
      {"dot with drive", "C:.\"", "C:."},
      {"dot then separator", "./a.h\"", "./a.h"},
      {"doubled separator ends the name", "a//b.h", "a"},
      {"blank ends the name", "x.h y.h", "x.h"},
      {"nothing usable", "\"x.h", ""},
      {"empty", "", ""},
      {"plus is no name character", "c++config.h", "c"},
      {"byte above 127 classed 128 lower (0xE9 as 'i')", "caf\xE9.h\"", "caf\xE9.h"},
      {"byte above 127 classed 128 lower (0xA9 as ')')", "a\xA9.h", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extract_include_name(sys.traits(), c.text), c.want);
  }
}

TEST(ExtractIncludeNameTest, NativeStyleHasNoDrivesAndKeepsHostNames) {
  platform::FakeSystem sys(platform::Style::native);
  struct Case {
    const char* name;
    std::string text;
    bool bounded;  // the pattern marked where the name ends
    std::string want;
  } cases[] = {
      {"no drive syntax: the colon is a name character", "C:/lib/x.h", false, "C:/lib/x.h"},
      {"trailing separator dropped", "lib/", false, "lib"},
      {"plus in host header names", "bits/c++config.h>", false, "bits/c++config.h"},
      {"UTF-8 bytes are parts of names", "caf\xC3\xA9.h\"", false, "caf\xC3\xA9.h"},
      {"comma, brackets, colon, parentheses", "a,b[1]:(c).h", true, "a,b[1]:(c).h"},
      {"a blank inside a marked name", "a b.h", true, "a b.h"},
      {"trailing blanks trimmed", "a b.h  ", true, "a b.h"},
      {"a blank ends a name without an end mark", "a b.h", false, "a"},
      {"a quote still ends the name", "x.h\" // \"y", true, "x.h"},
      {"nothing usable", "\"x.h", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extract_include_name(sys.traits(), c.text, c.bounded), c.want);
  }
}

TEST(ExtractIncludeNameTest, DosStyleKeepsTheDescribedCharacters) {
  platform::FakeSystem sys(platform::Style::dos);
  for (const char* text : {"a b.h", "a,b.h", "a[1].h", "a(b).h", "a+b.h"})
    EXPECT_EQ(extract_include_name(sys.traits(), text, true), "a") << text;
}

// ---------------------------------------------------------------------------------------
// Line pieces.

std::vector<std::string> pieces_of(const std::string& text) {
  LinePieces pieces;
  pieces.set_text(text);
  std::vector<std::string> result;
  char line[LINE_BUFFER_SIZE];
  while (pieces.next(line)) result.push_back(line);
  return result;
}

TEST(LinePiecesTest, AppliesTheTextRulesAndCutsLongLines) {
  std::string long_line(600, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> want;
  } cases[] = {
      {"CR LF becomes LF", "a\r\nb\n", {"a\n", "b\n"}},
      {"lone CR stays", "a\rb\n", {"a\rb\n"}},
      {"last line without line end", "a\nb", {"a\n", "b"}},
      {"Ctrl-Z ends the text", "a\n\x1A" "b\n", {"a\n"}},
      {"600 characters: 510 and the rest", long_line + "\n",
       {std::string(510, 'x'), std::string(90, 'x') + "\n"}},
      {"509 characters, CR LF: one piece", std::string(509, 'y') + "\r\n", {std::string(509, 'y') + "\n"}},
      {"510 characters, CR LF: the line end is a piece", std::string(510, 'y') + "\r\n",
       {std::string(510, 'y'), "\n"}},
      {"empty lines", "\n\n", {"\n", "\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pieces_of(c.text), c.want);
  }
}

TEST(LinePiecesTest, AFilterTextPassesOverTheLinesWithoutIt) {
  // A two-character text, as the Pascal patterns require ("{$"): lines that hold its
  // characters apart are passed over; a long line holding it in a later piece gives all
  // the pieces from the one due on.
  // With "{" required too, the text is looked for at the places of that byte alone.
  const std::string tail = std::string(540, 'p') + "{$I late.inc}";
  for (const std::vector<unsigned char>& required : {std::vector<unsigned char>{},
                                                     std::vector<unsigned char>{'{'}}) {
    SCOPED_TRACE(required.empty() ? "the text alone" : "the text at its first byte");
    PieceFilter filter;
    filter.texts = {"{$"};
    filter.required = required;
    LinePieces pieces;
    pieces.set_text("{ comment $ }\n$ {\n{$I a.inc}\r\nbegin\n" + tail + "\nend.\n{$");
    std::vector<std::string> got;
    char line[LINE_BUFFER_SIZE];
    while (pieces.next(line, &filter)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"{$I a.inc}\n", tail.substr(0, 510),
                                             tail.substr(510) + "\n", "{$"}));
  }
}

TEST(MatchLayerTest, ADroppedEntryNoLongerHoldsAndLendsItsRoom) {
  MatchLayer layer;
  auto [a, a_held] = layer.entry(1, 7, 3);
  EXPECT_FALSE(a_held);
  a->includes = {8, 16};
  layer.entry(2, 7, 3).first->includes = {24};
  EXPECT_TRUE(layer.holds(1, 7, 3));
  EXPECT_FALSE(layer.holds(1, 7, 4));  // another disk state
  layer.drop(1);
  layer.drop(5);  // never made: nothing to give back
  EXPECT_FALSE(layer.holds(1, 7, 3));
  // The next file made takes the dropped room, empty; the others keep theirs.
  auto [c, c_held] = layer.entry(3, 7, 3);
  EXPECT_EQ(c, a);
  EXPECT_FALSE(c_held);
  EXPECT_TRUE(c->includes.empty());
  EXPECT_EQ(layer.entry(2, 7, 3).first->includes, (std::vector<uint32_t>{24}));
  auto [again, again_held] = layer.entry(1, 7, 3);  // made anew, in room of its own
  EXPECT_FALSE(again_held);
  EXPECT_NE(again, c);
  EXPECT_TRUE(layer.holds(3, 7, 3));
}

TEST(MatchLayerTest, ParkedLinesComeBackWholeInTheirStateOnly) {
  MatchLayer layer;
  layer.entry(1, 7, 3).first->includes = {8, 16, 25};
  layer.entry(1, 7, 3).first->opened = true;
  layer.entry(2, 7, 3).first->opened = true;  // a file without include lines
  layer.entry(4, 7, 3).first->includes = {40};
  for (uint32_t path : {2u, 1u, 4u}) layer.park(path);  // the first with no lines at all
  layer.park(1);  // parked already: nothing changes
  layer.park(9);  // never made
  EXPECT_TRUE(layer.holds(1, 7, 3));
  EXPECT_FALSE(layer.holds(1, 8, 3));  // another context
  layer.drop(4);
  EXPECT_FALSE(layer.holds(4, 7, 3));
  struct Case {
    uint32_t path;
    uint64_t disk;
    bool held;
    std::vector<uint32_t> includes;
    bool opened;
  };
  for (const Case& c : {Case{1, 3, true, {8, 16, 25}, true}, Case{2, 4, false, {}, false},
                        Case{4, 3, false, {}, false}}) {
    auto [back, held] = layer.entry(c.path, 7, c.disk);
    EXPECT_EQ(held, c.held) << c.path;
    EXPECT_EQ(back->includes, c.includes) << c.path;
    EXPECT_EQ(back->opened, c.opened) << c.path;
  }
  // Taken back, the lines stay in their entry: the pointer holds until the next park.
  FileMatches* one = layer.entry(1, 7, 3).first;
  EXPECT_EQ(layer.entry(1, 7, 3).first, one);
}

TEST(LinePiecesTest, TheBytesAroundAFilterTextMustFitAPattern) {
  // The text "{$" with what each Pascal pattern needs around it: other compiler directives
  // are passed over; a line that holds the text a second time, or a carriage return or the
  // line's end right after it, is kept.
  PieceFilter pascal;
  pascal.texts = {"{$"};
  pascal.around.emplace_back();
  for (const char* text : {"^.*\\{\\$[Ii][ \t][ \t]*@[^ \t}]*@",
                           "^.*\\{\\$[Ii][Nn][Cc][Ll][Uu][Dd][Ee][ \t][ \t]*@[^ \t}]*@"}) {
    std::string error;
    regex::PatternPtr pattern = regex::regex_compile(text, &error);
    ASSERT_TRUE(pattern) << error;
    pascal.around[0].push_back(regex::regex_required_context(*pattern));
  }
  // Looked for in each line that holds "{", and at the places of "{" alone.
  for (const std::vector<unsigned char>& required : {std::vector<unsigned char>{},
                                                     std::vector<unsigned char>{'{'}}) {
    SCOPED_TRACE(required.empty() ? "by line" : "at the places of the required byte");
    PieceFilter filter = pascal;
    filter.required = required;
    LinePieces pieces;
    pieces.set_text("{$ifdef unix}\n{$I a.inc}\n{$mode objfpc}{$h+}\n{$endif} {$include\tb.inc}\n"
                    "x{$Ix\n{$I\r\n{$INCLUDE c.inc}\n{$i");
    std::vector<std::string> got;
    char line[LINE_BUFFER_SIZE];
    while (pieces.next(line, &filter)) got.push_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"{$I a.inc}\n", "{$endif} {$include\tb.inc}\n",
                                             "{$I\n", "{$INCLUDE c.inc}\n", "{$i"}));
  }
}

TEST(LinePiecesTest, TheScreenKeepsEveryPieceAPatternMatches) {
  // Random patterns over a few bytes against random lines (repeated texts, texts at the
  // line's start and end, CR LF, tabs, letter case, lines longer than a piece): the pieces
  // the screen passes on that the pattern matches are all the pieces it matches.
  std::mt19937 random(19);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  const std::vector<std::string> atoms = {"a", "b", "A", "\t", " ", ".", "[ab]", "[^a]",
                                          "[ \t]", "a*", ".*", "[^ ]*", "@", "\\(", "\\)"};
  const std::vector<std::string> bytes = {"a", "b", "A", "\t", " ", "\r", "ab", "aab", "\r\n"};
  char line[LINE_BUFFER_SIZE];
  int screened = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string source = random() % 3 == 0 ? "^" : "";
    int open = 0;
    for (int n = 2 + static_cast<int>(random() % 8); n > 0; --n) {
      std::string atom = pick(atoms);
      if (atom == "\\)" && open == 0) atom = "b";
      if (atom == "\\(") ++open;
      if (atom == "\\)") --open;
      source += atom;
    }
    for (; open > 0; --open) source += "\\)";
    if (random() % 4 == 0) source += "$";
    std::string error;
    regex::PatternPtr pattern = regex::regex_compile(source, &error);
    if (!pattern) continue;
    const std::string text(regex::regex_required_text(*pattern));
    if (text.size() < 2) continue;
    ++screened;
    std::string subject;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) {
      subject += random() % 4 == 0 ? text : pick(bytes);
      if (random() % 5 == 0) subject += "\n";
      if (random() % 40 == 0) subject += std::string(505 + random() % 10, 'a');
    }
    const int required = regex::regex_required_byte(*pattern);
    for (bool by_byte : {false, true}) {
      SCOPED_TRACE(source + (by_byte ? " at its byte" : " by line") + " on: " + subject);
      PieceFilter filter;
      filter.texts = {text};
      filter.around = {{regex::regex_required_context(*pattern)}};
      if (by_byte && required > 0) filter.required = {static_cast<unsigned char>(required)};
      std::vector<std::string> all, kept;
      LinePieces pieces;
      pieces.set_text(subject);
      while (pieces.next(line))
        if (regex::regex_match(line, *pattern)) all.push_back(line);
      pieces.set_text(subject);
      while (pieces.next(line, &filter))
        if (regex::regex_match(line, *pattern)) kept.push_back(line);
      ASSERT_EQ(kept, all);
    }
  }
  EXPECT_GT(screened, 500);
}

// ---------------------------------------------------------------------------------------
// Lists: nesting, duplicates, type filter, patterns.

TEST_F(ScanTest, ListsHoldEachNameOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    uint16_t flags_off;
    std::string want;
  } cases[] = {
      {"nested file's list follows its name",
       {{"m1.c", "#include \"a.h\"\n#include \"b.h\"\n"}, {"a.h", "#include \"c.h\"\n"}, {"b.h", ""}, {"c.h", ""}},
       0, "a.h c.h b.h"},
      {"a header included twice by one source",
       {{"m2.c", "#include \"a.h\"\n#include \"b.h\"\n#include \"a.h\"\n"}, {"a.h", ""}, {"b.h", ""}}, 0, "a.h b.h"},
      {"a header included by two headers is listed once",  // an unchecked append would repeat it
       {{"m3.c", "#include \"a.h\"\n#include \"b.h\"\n"}, {"a.h", "#include \"c.h\"\n"}, {"b.h", "#include \"c.h\"\n"},
        {"c.h", "#include \"d.h\"\n"}, {"d.h", ""}},
       0, "a.h c.h d.h b.h"},
      {"nesting off: only the source's own includes",
       {{"m4.c", "#include \"a.h\"\n#include \"b.h\"\n"}, {"a.h", "#include \"c.h\"\n"}, {"b.h", ""}, {"c.h", ""}},
       RUN_NESTING, "a.h b.h"},
      {"only LIB, OBJ and DMY names are dropped",
       {{"m5.c", "#include \"x.lib\"\n#include \"noext\"\n#include \"z.obj\"\n#include \"y.xyz\"\n"}}, RUN_NESTING,
       "y.xyz"},
      {"leading blanks and the greedy capture",
       {{"m6.c", "  #  include \"a.h\" /* \"old.h\" */\n#include\t\"b.h\"\n#includex \"c.h\"\n"}}, RUN_NESTING,
       "a.h b.h"},
      {"upper-case keyword does not match", {{"m7.c", "#INCLUDE \"a.h\"\n"}}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, content] : c.files) add(name, content);
    ardvex::test::reporter().run_flags = static_cast<uint16_t>(0x0290 & ~c.flags_off);
    Output output;
    EXPECT_EQ(scan(c.files.front().first, &output), c.want);
    EXPECT_EQ(output.err, "");
    scan_reset(engine->scans);
  }
}

TEST_F(ScanTest, SystemHeadersComeOnlyFromTheSearchList) {
  set_include({"C:\\inc"});
  add("main.c", "#include <stdio.h>\n#include \"a.h\"\n");
  add("stdio.h", "");  // next to the source: never taken for a system include
  add("a.h", "");
  add("/inc/stdio.h", "#include <bits.h>\n");
  add("/inc/bits.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  EXPECT_EQ(scan("main.c"), "a.h");
  ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
  EXPECT_EQ(scan("main.c"), "C:\\inc\\stdio.h C:\\inc\\bits.h a.h");
}

TEST_F(ScanTest, UserIncludesFollowTheIncluderChain) {
  set_include({"C:\\inc"});
  add("src/main.c", "#include \"x.h\"\n#include \"sub\\y.h\"\n#include \"only.h\"\n");
  add("src/x.h", "");
  add("x.h", "");
  add("src/sub/y.h", "#include \"x.h\"\n#include \"z.h\"\n");
  add("/inc/x.h", "");
  add("/inc/only.h", "");
  add("/inc/z.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  // x.h from y.h: not in src\sub, found next to its includer in src before the search list.
  EXPECT_EQ(scan("src\\main.c"), "src\\x.h src\\sub\\y.h C:\\inc\\z.h C:\\inc\\only.h");
}

TEST_F(ScanTest, PathModesDecideTheRecordedName) {
  add("src/main.c", "#include \"x.h\"\n#include \"missing.h\"\n#include \"..\\top.h\"\n");
  add("src/x.h", "");
  add("top.h", "");
  struct Case {
    uint16_t mode;
    std::string want;
  } cases[] = {
      {PATH_AS_SUPPLIED, "x.h missing.h ..\\top.h"},
      {PATH_RELATIVE, "src\\x.h src\\missing.h top.h"},
      {PATH_ABSOLUTE, "C:\\tree\\src\\x.h C:\\tree\\src\\missing.h C:\\tree\\top.h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    engine->scan.path_mode = c.mode;
    Output output;
    EXPECT_EQ(scan("src\\main.c", &output), c.want);
  }
}

TEST_F(ScanTest, UnresolvedIncludesAreRecordedAsCandidates) {
  add("src/main.c", "#include \"nothere.h\"\n");
  engine->scan.path_mode = PATH_RELATIVE;
  Output output;
  EXPECT_EQ(scan("src\\main.c", &output), "src\\nothere.h");
  // With nesting on, the candidate is scanned in turn and cannot be opened.
  EXPECT_EQ(output.err, "Ardvex: warning, can't open HDR file \"src\\nothere.h\".\n");
}

TEST_F(ScanTest, WarningsAndProgressMessages) {
  add("main.c", "#include \"y.xyz\"\n#include \"a.h\"\n");
  add("y.xyz", "#include \"never.h\"\n");
  add("a.h", "");
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output output;
  EXPECT_EQ(scan("main.c", &output), "y.xyz a.h");
  EXPECT_EQ(output.err, "Ardvex: warning, no regex expression found for SRC file \"y.xyz\".\n");
  EXPECT_EQ(output.out,
            "Reading SRC file \"main.c\".\n"
            "Reading HDR file \"a.h\".\n"
            "Done reading HDR file \"a.h\".\n"
            "Done reading SRC file \"main.c\".\n");

  ardvex::test::reporter().run_flags &= ~RUN_MESSAGES;  // -Q: nothing at all
  scan_reset(engine->scans);
  EXPECT_EQ(scan("gone.c", &output), "");
  EXPECT_EQ(output.out + output.err, "");
  ardvex::test::reporter().run_flags |= RUN_MESSAGES;
  EXPECT_EQ(scan("gone.c", &output), "");
  EXPECT_EQ(output.err, "Ardvex: warning, can't open SRC file \"gone.c\".\n");
}

TEST_F(ScanTest, PatternsWithoutMarksSkipTheLine) {
  core::sym_set_word(ardvex::test::symbols(), ".m", TYPE_SRC, KIND_FILE_TYPE);
  core::sym_add_pattern(ardvex::test::symbols(), ".m", "^use", KIND_HDR_PATTERN, false);
  core::sym_add_pattern(ardvex::test::symbols(), ".m", "^[ui][sn][ec] @[^ \\t]*@", KIND_HDR_PATTERN, true);
  // The first pattern matches "use a.h" and has no marks: that line gives nothing, even
  // though the second pattern would cut a name from it.
  add("t.m", "use a.h\ninc b.h\n");
  ardvex::test::reporter().run_flags &= ~RUN_NESTING;
  EXPECT_EQ(scan("t.m"), "b.h");
}

TEST_F(ScanTest, LongLinesAreMatchedInPieces) {
  std::string first = "#include \"a.h\"";
  first.resize(510, ' ');
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"a statement at the start of a 600-character line",
       first + std::string(90, ' ') + "\n", "a.h"},
      {"the second piece is matched on its own", first + "#include \"b.h\"" + std::string(76, ' ') + "\n",
       "a.h b.h"},
      {"a statement straddling the cut is lost", first + "x#include \"b.h\"\n", "a.h"},
  };
  ardvex::test::reporter().run_flags &= ~RUN_NESTING;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    add("long.c", c.text);
    scan_reset(engine->scans);
    EXPECT_EQ(scan("long.c"), c.want);
  }
}

TEST_F(ScanTest, PascalIncludeDoesNotCaptureTheBrace) {
  add("unit.pas", "{$I defs.inc}\n");
  add("defs.inc", "include more.inc\n");
  add("more.inc", "");
  EXPECT_EQ(scan("unit.pas"), "defs.inc more.inc");
}

TEST_F(ScanTest, DeepNestingNeedsNoMachineStack) {
  const int depth = 1500;
  for (int i = 0; i < depth; ++i)
    add("h" + std::to_string(i) + ".h", i + 1 < depth ? "#include \"h" + std::to_string(i + 1) + ".h\"\n" : "");
  add("deep.c", "#include \"h0.h\"\n");
  std::string want;
  for (int i = 0; i < depth; ++i) want += (i ? " h" : "h") + std::to_string(i) + ".h";
  EXPECT_EQ(scan("deep.c"), want);
}

TEST_F(ScanTest, ARegexOutOfBudgetEndsTheRun) {
  core::sym_set_word(ardvex::test::symbols(), ".q", TYPE_SRC, KIND_FILE_TYPE);
  core::sym_add_pattern(ardvex::test::symbols(), ".q", ".*.*.*.*.*.*x[y]@", KIND_HDR_PATTERN, false);
  add("slow.q", "yx" + std::string(400, 'a') + "\n");  // both bytes there, never "xy"
  Output output;
  int status = -1;
  testing::internal::CaptureStderr();
  try {
    NameList out;
    scan_file(engine->scans, "slow.q", out);
  } catch (const diag::ExitRequest& exit) {
    status = exit.status;
  }
  output.err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output.err, "Ardvex: error, regular expression too complex (.*.*.*.*.*.*x[y]@) in file \"slow.q\".\n");
  // The next scan starts clean.
  add("ok.c", "#include \"a.h\"\n");
  add("a.h", "");
  EXPECT_EQ(scan("ok.c"), "a.h");
}

// ---------------------------------------------------------------------------------------
// The scan cache.

TEST_F(ScanTest, ACachedHeaderIsReadOnce) {
  set_include({"inc"});
  add("a/main.c", "#include \"plain.h\"\n");
  add("b/main.c", "#include \"plain.h\"\n");
  add("inc/plain.h", "#include \"own.h\"\n");
  add("inc/own.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output a, b;
  EXPECT_EQ(scan("a\\main.c", &a), "inc\\plain.h inc\\own.h");
  EXPECT_EQ(scan("b\\main.c", &b), "inc\\plain.h inc\\own.h");
  EXPECT_EQ(count(a.out + b.out, "Reading HDR file \"inc\\plain.h\""), 1u);
}

TEST_F(ScanTest, ACachedListDependingOnItsIncluderIsNotReusedElsewhere) {
  // inc\common.h includes cfg.h, which is not in inc: it is found next to the source that
  // includes common.h, so a\main.c and b\main.c must each get their own cfg.h. common.h is
  // scanned once per includer chain and x.h and y.h once per way into their cycle; each
  // file is opened once all the same.
  set_include({"inc"});
  add("a/main.c", "#include \"common.h\"\n#include \"x.h\"\n");
  add("b/main.c", "#include \"common.h\"\n#include \"y.h\"\n");
  add("inc/common.h", "#include \"cfg.h\"\n");
  add("inc/x.h", "#include \"y.h\"\n");
  add("inc/y.h", "#include \"x.h\"\n");
  add("a/cfg.h", "");
  add("b/cfg.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  host().clear_log();
  Output first, second, third;
  EXPECT_EQ(scan("a\\main.c", &first), "inc\\common.h a\\cfg.h inc\\x.h inc\\y.h");
  EXPECT_EQ(scan("b\\main.c", &second), "inc\\common.h b\\cfg.h inc\\y.h inc\\x.h");
  // Made with the same includer chain: reused.
  EXPECT_EQ(scan("a\\main.c", &third), "inc\\common.h a\\cfg.h inc\\x.h inc\\y.h");
  EXPECT_EQ(count(first.out + second.out + third.out, "Reading HDR file \"inc\\common.h\""), 2u);
  const std::vector<std::string> opens = host().log({platform::FakeOp::open});
  for (const char* header : {"common.h", "x.h", "y.h"}) {
    size_t opened = 0;
    for (const std::string& call : opens) opened += call.find(header) != std::string::npos;
    EXPECT_EQ(opened, 1u) << header;
  }
}

TEST_F(ScanTest, ACachedListIsNotReusedUnderOtherSettings) {
  add("m.c", "#include \"a.h\"\n");
  add("a.h", "#include <sys.h>\n#include \"b.h\"\n");
  add("b.h", "");
  add("sys.h", "");
  set_include({"C:\\tree"});
  EXPECT_EQ(scan("m.c"), "a.h b.h");
  ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
  EXPECT_EQ(scan("m.c"), "a.h sys.h b.h");
  engine->scan.path_mode = PATH_RELATIVE;
  EXPECT_EQ(scan("m.c"), "a.h C:\\tree\\sys.h b.h");
  core::sym_set_word(ardvex::test::symbols(), ".h", TYPE_DMY, KIND_FILE_TYPE);  // headers no longer count
  EXPECT_EQ(scan("m.c"), "");
}

TEST_F(ScanTest, PreprocessingFillsTheCacheButNeverConsultsIt) {
  add("m.c", "#include \"a.h\"\n");
  add("n.c", "#include \"a.h\"\n");
  add("a.h", "");
  ardvex::test::reporter().run_flags |= RUN_PREPROCESS | RUN_DIAGNOSTICS;
  Output m, n;
  scan("m.c", &m);
  scan("n.c", &n);
  EXPECT_EQ(count(m.out + n.out, "Reading HDR file \"a.h\""), 2u);
  EXPECT_NE(scan_cache_chain(engine->store).head, STORE_NONE);
}

// ---------------------------------------------------------------------------------------
// Include cycles.

TEST_F(ScanTest, CyclesAreCut) {
  add("a.h", "#include \"b.h\"\n");
  add("b.h", "#include \"a.h\"\n");
  add("s.h", "#include \"s.h\"\n");
  add("x.c", "#include \"y.h\"\n");
  add("y.h", "#include \"x.c\"\n");
  add("m.c", "#include \"a.h\"\n");
  add("t.c", "#include \"b.h\"\n");
  add("u.c", "#include \"s.h\"\n");
  EXPECT_EQ(scan("m.c"), "a.h b.h");
  EXPECT_EQ(scan("t.c"), "b.h a.h");
  EXPECT_EQ(scan("u.c"), "s.h");
  EXPECT_EQ(scan("x.c"), "y.h x.c");  // a file on the scan path is still listed where included
}

// Random include graphs with cycles, headers found through the chain or the search list:
// scanning many sources with the cache gives, for every source, exactly the list that a
// scan which never consults the cache gives (as while preprocessing: every nested file is
// scanned again wherever it is included). Dense graphs make most files part of cycles.
// Each graph is scanned as usual, and with inline scans first, as after a source whose
// headers include each other so much that its scan went over budget (where lists depend
// on the includer, top-level scans are then made again).
//
// Split shapes put each header in one of two search directories (inc and inc2), so that most
// cycles cross them, with now and then a copy in the directory of the later sources (c): a
// name that no includer's directory held as another file until then.
TEST_F(ScanTest, TheCacheReturnsWhatAFreshScanReturns) {
  struct Shape {
    int headers, sources, most_includes;
    bool split;
  };
  const Shape shapes[] = {{14, 8, 4, false}, {10, 6, 6, false}, {16, 8, 4, true}};
  for (const Shape& shape : shapes) {
    const char* const dirs[] = {"a", "b", "inc"};
    const char* const split_dirs[] = {"inc", "inc2", "c"};
    if (shape.split)
      set_include({"inc", "inc2"});
    else
      set_include({"inc"});
    for (int seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << shape.headers << " headers"
                                      << (shape.split ? ", split" : ""));
      std::mt19937 random(seed);
      std::string top = "/tree/g" + std::to_string(shape.headers) + "-" +
                        std::to_string(seed) + "/";  // each graph on a fresh directory
      sys->set_cwd(top);
      auto header_name = [](int i) { return "h" + std::to_string(i) + ".h"; };
      for (int i = 0; i < shape.headers; ++i) {
        for (int d = 0; d < 3; ++d) {
          if (shape.split ? (d == 2 ? random() % 8 != 0 : d != i % 2)
                          : random() % 3 == 0)
            continue;  // not every directory holds every header
          std::string text;
          for (int k = random() % shape.most_includes; k > 0; --k) {
            // Now and then the same header by another name, through the parent directory.
            const std::string via = random() % 6 == 0 ? "../inc/" : "";
            text += "#include \"" + via + header_name(random() % shape.headers) + "\"\n";
          }
          add(top + (shape.split ? split_dirs : dirs)[d] + "/" + header_name(i), text);
        }
      }
      std::vector<std::string> paths;
      for (int i = 0; i < shape.sources; ++i) {
        const char* const dir =
            shape.split ? (2 * i < shape.sources ? "a" : "c") : (i % 2 ? "a" : "b");
        std::string path = std::string(dir) + "\\s" + std::to_string(i) + ".c";
        std::string text;
        for (int k = 1 + random() % 3; k > 0; --k)
          text += "#include \"" + header_name(random() % shape.headers) + "\"\n";
        add(top + path, text);
        paths.push_back(path);
      }
      for (auto [mode, primed] : {std::pair{PATH_RELATIVE, false}, {PATH_RELATIVE, true},
                                  {PATH_AS_SUPPLIED, false}, {PATH_AS_SUPPLIED, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << (primed ? ", primed" : ""));
        engine->scan.path_mode = mode;
        scan_reset(engine->scans);
        std::vector<std::string> cached;
        Output ignored;
        if (primed) scan_inline_first(engine->scans);
        for (int round = 0; round < 2; ++round)
          for (const std::string& path : paths) cached.push_back(scan(path, &ignored));
        ardvex::test::reporter().run_flags |= RUN_PREPROCESS;
        for (size_t i = 0; i < cached.size(); ++i) {
          scan_reset(engine->scans);
          Output output;
          EXPECT_EQ(cached[i], scan(paths[i % paths.size()], &output)) << paths[i % paths.size()];
        }
        ardvex::test::reporter().run_flags &= ~RUN_PREPROCESS;
      }
    }
  }
}

// Headers that include each other at random (guarded headers of a large library do): a
// scan of its own for every way into a cycle would read them more often than there are
// atoms in the world. Each is read a bounded number of times, and the list is the one a
// scan without the cache gives on a smaller such set.
TEST_F(ScanTest, HeadersIncludingEachOtherAreReadBoundedTimes) {
  add_cycles("/tree/big/", 300);
  sys->set_cwd("/tree/big/");
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output m, n;
  const std::string m_big = scan("m.c", &m), n_big = scan("n.c", &n);
  const size_t reads = count(m.out + n.out, "Reading HDR file");
  EXPECT_GE(reads, 300u);
  EXPECT_LE(reads, 300u * 300u);
  // What the scan that went over budget left in the cache changes no list.
  ardvex::test::reporter().run_flags &= ~RUN_DIAGNOSTICS;
  scan_reset(engine->scans);
  scan_inline_first(engine->scans);
  Output ignored;
  EXPECT_EQ(scan("m.c", &ignored), m_big);
  EXPECT_EQ(scan("n.c", &ignored), n_big);

  add_cycles("/tree/small/", 12);
  sys->set_cwd("/tree/small/");
  for (bool inline_first : {false, true}) {
    scan_reset(engine->scans);
    if (inline_first) scan_inline_first(engine->scans);
    const std::string m_list = scan("m.c", &ignored), n_list = scan("n.c", &ignored);
    ardvex::test::reporter().run_flags |= RUN_PREPROCESS;
    scan_reset(engine->scans);
    EXPECT_EQ(scan("m.c", &ignored), m_list);
    EXPECT_EQ(scan("n.c", &ignored), n_list);
    ardvex::test::reporter().run_flags &= ~RUN_PREPROCESS;
  }
}

// Hints from a list, given one at a time as an argument file gives them.
class ListHints : public SourceHints {
 public:
  explicit ListHints(std::vector<std::string> names) : names_(std::move(names)) {}
  bool next(std::string& name) override {
    if (at_ == names_.size()) return false;
    name = names_[at_++];
    return true;
  }

 private:
  std::vector<std::string> names_;
  size_t at_ = 0;
};

// Workers reading ahead (the sources named ahead, and the headers found) change nothing the
// scan shows: the same lists and messages, in the same order, as on one thread, in either
// style, with diagnostics and explain lines on.
TEST_F(ScanTest, ReadingAheadOnThreadsShowsWhatOneThreadShows) {
  for (platform::Style style : {platform::Style::dos, platform::Style::native}) {
    std::string one;
    for (unsigned threads : {1u, 4u, 1u, 8u}) {
      stop();
      start(style);
      set_include({"inc"});
      add_cycles("/tree/", 40);
      add("inc/x.h", "#include \"h3.h\"\n#include <y.h>\n#include \"gone.h\"\n");
      add("inc/y.h", "#include \"h5.h\"\n");
      add("o.c", "#include \"x.h\"\n#include \"h7.h\"\n#include <x.h>\n");
      // A header whose quoted names are beside it, in the search list too, and (r.h) only
      // along the includer chain or in the search list: what the workers' files lead to is
      // looked for ahead of the scan, which must find the same files.
      add("inc/sub/a.h", "#include \"q.h\"\n#include \"r.h\"\n");
      add("inc/sub/q.h", "");
      add("inc/q.h", "#include \"h9.h\"\n");
      add("r.h", "");
      add("inc/r.h", "#include \"h11.h\"\n");
      // Many sources named ahead, each with a header of its own.
      std::vector<std::string> many;
      for (int k = 0; k < 300; ++k) {
        const std::string n = std::to_string(k);
        add("s" + n + ".c", "#include \"x.h\"\n#include \"own" + n + ".h\"\n");
        add("inc/own" + n + ".h", "#include \"h" + std::to_string(k % 40) + ".h\"\n" +
                                      (k % 3 == 0 ? "#include <sub/a.h>\n" : ""));
        many.push_back("s" + n + ".c");
      }
      engine->scan.scan_threads = threads;
      ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS | RUN_SYSTEM_HEADERS;
      ardvex::test::reporter().diag_mask |= DIAG_EXPLAIN;
      // Sources named ahead (as an argument file names them), one of them missing, one
      // in another order than scanned; the many named after the first scan, before the
      // rest of the first names (as an argument file named inside another is read first).
      scan_hint_sources(engine->scans, std::make_unique<ListHints>(std::vector<std::string>{"o.c", "m.c", "gone.c", "n.c"}));
      std::vector<std::string> scanned = {"m.c"};
      scanned.insert(scanned.end(), many.begin(), many.end());
      scanned.insert(scanned.end(), {"o.c", "n.c", "o.c", "gone.c"});
      std::string shown;
      for (const std::string& source : scanned) {
        Output output;
        shown += scan(source, &output) + "\n" + output.out + output.err;
        if (source == "m.c") scan_hint_sources(engine->scans, std::make_unique<ListHints>(many));
      }
      if (one.empty()) {
        one = shown;
        // q.h is the one beside a.h, never the one of the search list.
        const std::string slash = style == platform::Style::dos ? "\\" : "/";
        EXPECT_NE(one.find("HDR file \"inc" + slash + "sub" + slash + "q.h\""), std::string::npos);
        EXPECT_EQ(one.find("HDR file \"inc" + slash + "q.h\""), std::string::npos);
      }
      EXPECT_EQ(shown, one) << threads << " threads";
    }
  }
}

// Guarded headers over two search directories that include each other at random, from many
// sources in another directory: their cycles cross the directories, and the scans made again
// inside them, and for every source, take each header from what its first read kept. Each
// file is opened once in the run.
TEST_F(ScanTest, EachFileIsReadOnceARun) {
  // A store that needs no paging file: making one is a change of the disk, after which
  // every file is read again once.
  pool = std::make_unique<vm::Pool>(ardvex::test::reporter(), *sys);
  ASSERT_EQ(vm::vfs_init(*pool, 4096, 2, 256), 0);
  const int handle = vm::vfs_create(*pool, "deps0000.tmp", vm::VFS_TEMPORARY);
  ASSERT_GE(handle, 0);
  store_use_file(engine->store, *pool, handle);
  scan_reset(engine->scans);
  set_include({"inc1", "inc2"});
  std::mt19937 random(5);
  const int headers = 60;
  for (int i = 0; i < headers; ++i) {
    std::string text;
    for (int k = 0; k < 3; ++k) text += "#include \"h" + std::to_string(random() % headers) + ".h\"\n";
    add("inc" + std::to_string(1 + i % 2) + "/h" + std::to_string(i) + ".h", text);
  }
  std::vector<std::string> sources;
  for (int i = 0; i < 20; ++i) {
    std::string text = "#include \"missing.h\"\n";
    for (int k = 0; k < 3; ++k) text += "#include \"h" + std::to_string(random() % headers) + ".h\"\n";
    sources.push_back("src/s" + std::to_string(i) + ".c");
    add(sources.back(), text);
  }
  engine->scan.path_mode = PATH_RELATIVE;
  sys->host().clear_log();
  Output ignored;
  std::vector<std::string> lists;
  for (const std::string& source : sources) lists.push_back(scan(source, &ignored));
  std::map<std::string, int> opens;
  for (const std::string& entry : sys->host().log({platform::FakeOp::open})) ++opens[entry];
  EXPECT_GE(opens.size(), 40u);
  for (const auto& [entry, times] : opens) EXPECT_EQ(times, 1) << entry;
  // The lists are those of scans that never use what was kept.
  ardvex::test::reporter().run_flags |= RUN_PREPROCESS;
  for (size_t i = 0; i < sources.size(); ++i) {
    scan_reset(engine->scans);
    EXPECT_EQ(scan(sources[i], &ignored), lists[i]) << sources[i];
  }
}

// ---------------------------------------------------------------------------------------
// Native style.

TEST_F(NativeScanTest, FoundNamesKeepTheirCase) {
  set_include({"/usr/include"});
  add("src/Main.c", "#include \"Inc/Foo.H\"\n#include <bits/c++config.h>\n");
  add("src/Inc/Foo.H", "");
  add("/usr/include/bits/c++config.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
  EXPECT_EQ(scan("src/Main.c"), "src/Inc/Foo.H /usr/include/bits/c++config.h");
  // Letter case is compared exactly: inc/foo.h is another file, not found, and not written.
  add("src/Other.c", "#include \"inc/foo.h\"\n");
  Output output;
  EXPECT_EQ(scan("src/Other.c", &output), "");
  EXPECT_EQ(unresolved_name_count(engine->scans), 1u);
}

// Names found nowhere are left out in native style unless .RECORD_UNRESOLVED is given; the
// cache does not hand a list made one way to a scan made the other way.
TEST_F(NativeScanTest, UnresolvedNamesAreLeftOutUnlessRecorded) {
  add("a.c", "#include \"common.h\"\n");
  add("b.c", "#include \"common.h\"\n");
  add("common.h", "#include \"gone.h\"\n#include \"here.h\"\n");
  add("here.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  EXPECT_EQ(scan("a.c"), "common.h here.h");
  engine->scan.record_unresolved = true;
  Output output;
  EXPECT_EQ(scan("b.c", &output), "common.h gone.h here.h");
  engine->scan.record_unresolved = false;
  EXPECT_EQ(scan("b.c"), "common.h here.h");
  EXPECT_EQ(unresolved_name_count(engine->scans), 1u);
}

// A quote include not found next to the including file is looked for along the search list,
// as the compilers do, not in the directories of the files that included it; .QUOTE_CHAIN
// brings the includer chain back. Either way each header is read once.
TEST_F(NativeScanTest, QuoteIncludesGoFromTheIncluderToTheSearchList) {
  set_include({"include"});
  add("src/main.c", "#include \"lib/api.h\"\n");
  add("src/config.h", "");
  add("src/other.c", "#include \"lib/api.h\"\n");
  add("include/lib/api.h", "#include \"config.h\"\n");
  add("include/config.h", "");
  engine->scan.path_mode = PATH_RELATIVE;
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output first, second;
  EXPECT_EQ(scan("src/main.c", &first), "include/lib/api.h include/config.h");
  EXPECT_EQ(scan("src/other.c", &second), "include/lib/api.h include/config.h");
  EXPECT_EQ(count(first.out + second.out, "Reading HDR file \"include/lib/api.h\""), 1u);
  engine->scan.quote_chain = true;
  Output ignored;
  EXPECT_EQ(scan("src/main.c", &ignored), "include/lib/api.h src/config.h");
}

// A next pattern goes on along the search list after the directory where the including file
// lies; from a file in none of them it takes the whole list.
TEST_F(NativeScanTest, NextIncludesResumeTheSearchList) {
  set_include({"/usr/include/c++", "/usr/include"});
  core::sym_add_pattern(ardvex::test::symbols(), ".h", "^[ \\t]*#[ \\t]*include_next[ \\t]*[<\\\"]@[^>\\\"]*@[>\\\"]",
                        core::KIND_NEXT_PATTERN, false);
  core::sym_add_pattern(ardvex::test::symbols(), ".c", "^[ \\t]*#[ \\t]*include_next[ \\t]*[<\\\"]@[^>\\\"]*@[>\\\"]",
                        core::KIND_NEXT_PATTERN, false);
  add("/usr/include/c++/stdlib.h", "#include_next <stdlib.h>\n");
  add("/usr/include/stdlib.h", "#include_next <stdlib.h>\n");
  add("src/main.c", "#include <stdlib.h>\n");
  add("src/own.c", "#include_next <stdlib.h>\n");
  engine->scan.path_mode = PATH_RELATIVE;
  ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
  EXPECT_EQ(scan("src/main.c"), "/usr/include/c++/stdlib.h /usr/include/stdlib.h");
  EXPECT_EQ(scan("src/own.c"), "/usr/include/c++/stdlib.h /usr/include/stdlib.h");
}

}  // namespace
}  // namespace ardvex::deps
