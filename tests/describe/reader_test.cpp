// Classification of description lines: definitions, locked macros, rule lines versus
// file-list lines, section headers with their bodies, inline-file commands.
#include "describe/reader.h"

#include "core/macro.h"
#include "describe/section_body.h"
#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Adds two views of a section symbol to the base fixture, so that tables can compare plain lists
// of strings.
class DescriptionReaderTest : public DescribeTest {
 protected:
  // The command texts of a section, or {"<none>"}.
  static std::vector<std::string> commands(const std::string& section) {
    const core::Symbol* symbol = core::sym_lookup(ardvex::test::symbols(), section, core::KIND_SECTION);
    if (!symbol) return {"<none>"};
    std::vector<std::string> texts;
    for (const core::CommandRecord& record : symbol->commands) texts.push_back(record.text);
    return texts;
  }
  // Returns the words collected from the section's header lines, which are stored apart from its
  // commands.
  static std::vector<std::string> header_words(const std::string& section) {
    const core::Symbol* symbol = core::sym_lookup(ardvex::test::symbols(), section, core::KIND_SECTION);
    if (!symbol) return {"<none>"};
    std::vector<std::string> words;
    for (const core::ListNode& node : symbol->list) words.push_back(node.text);
    return words;
  }
};

TEST_F(DescriptionReaderTest, Definitions) {
  struct Case {
    const char* name;
    std::string input;
    std::string macro_name;
    std::string want;
  };
  const Case cases[] = {
      {"plain", "X = a b\n", "X", "a b"},
      {"value trimmed and its blanks collapsed", "X =   a  \t  b   \n", "X", "a b"},
      {"no blanks around the equals sign", "X=a\n", "X", "a"},
      {"empty value", "X =\n", "X", ""},
      {"continued value", "FOO = a b \\\nc\n", "FOO", "a b c"},
      {"the value splits at the first equals sign", "X = a=b\n", "X", "a=b"},
      {"append form replaces a plain macro", "LIBS = one\nLIBS |= more\n", "LIBS", "more"},
      {"blanks between name and bar", "P  |=  v\n", "P", "v"},
      {"earlier macros expand in values", "A = 1\nB = $(A)2\n", "B", "12"},
      {"a value is fixed when its line is read", "A = 1\nB = $(A)\nA = 2\n", "B", "1"},
      {"undefined macros expand to nothing", "B = x$(NONE)y\n", "B", "xy"},
      {"include patterns are not expanded", "A = 1\n.HDR.c = x$(A)y\n", ".HDR.c", "x$(A)y"},
      {"the pattern prefix ignores case", ".sys.c = x$(A)\n", ".sys.c", "x$(A)"},
      {"comment removed", "X = a # b\n", "X", "a"},
      {"escaped comment character", "X = a\\#b\n", "X", "a#b"},
      {"line after a section body is acted on once", ".INIT:\n\tcmd\nX = a\\#b\n", "X", "a#b"},
      {"line after a body is expanded", "A = 1\n.INIT:\n\tcmd\nX = $(A)\n", "X", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Macros from one row must not reach the next, since rows reuse names such as X, A and B.
    SetUp();
    run(c.input);
    // The expansion rows depend on when a line is read: with A = 1, B = $(A), A = 2, the value of
    // B is already 1 when A changes. Pattern names such as .HDR.c keep $(A) as text instead.
    EXPECT_EQ(macro(c.macro_name), c.want);
  }
}

TEST_F(DescriptionReaderTest, LockedMacrosAreUntouched) {
  // The locked values must be in place before the run, as the input then tries to replace them
  // with the plain, append and pattern forms.
  core::macro_define(ardvex::test::symbols(), "CF", "cmd", core::SYM_LOCKED);
  core::macro_define(ardvex::test::symbols(), ".PATH.c", "locked", core::SYM_LOCKED);
  run("CF = file\nCF |= more\n.PATH.c = other\n");
  EXPECT_EQ(macro("CF"), "cmd");
  EXPECT_EQ(macro(".PATH.c"), "locked");
  // The whole line is ignored: not even the attribute is registered.
  EXPECT_EQ(core::sym_lookup(ardvex::test::symbols(), ".c", core::KIND_SEARCH_PATH), nullptr);
}

TEST_F(DescriptionReaderTest, FileListLinesSetTheSpecMatchedFlag) {
  struct Case {
    const char* name;
    std::string input;
    uint16_t want;
  };
  const Case cases[] = {
      {"drive letters are not rule colons", "c:\\src\\main.c d:\\lib.c\n", 1},
      {"double colon inside a word", "a::b\n", 1},
      {"equals sign first", "=x\n", 1},
      {"a lower-case directive is a word", ".system\n", 1},
      {"only definitions", "X = 1\n", 0},
      {"a rule line", "a.obj: a.c\n", 0},
      {"blank and comment lines", "\n   \n# only a comment\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ardvex::test::reporter().run_flags &= ~RUN_WARNINGS;  // the words match no file
    // A line that is neither a definition, a rule nor a directive counts as a list of files, and
    // that alone sets the flag. The words need not name existing files.
    run(c.input);
    EXPECT_EQ(engine_->spec_matched, c.want);
  }
}

// A colon starts a rule only where it touches a blank or a line end: "a.obj: a.c" and "a.obj :a.c"
// qualify, while "x:y", "a::b" and the drive letter in c:\x.obj do not.
TEST_F(DescriptionReaderTest, RuleColons) {
  struct Case {
    const char* input;
    const char* want;  // targets|words, or "-" for a file-list line
  };
  const Case cases[] = {
      {"a.obj: a.c", "a.obj|a.c"},
      {"a.obj :a.c", "a.obj|a.c"},
      {".INIT:", ".INIT|"},
      {"all :: x", "all|x"},
      {"all:: x", "all|x"},
      {"all ::x", "all|x"},
      {"all::", "all|"},
      {"a::b", "-"},
      {"x:y", "-"},
      {"c:\\src\\main.c d:\\lib.c", "-"},
      {"c:\\x.obj : c:\\x.c", "c:\\x.obj|c:\\x.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string line = c.input;
    // The call works on a copy that it may change, and the pieces must be cut afterwards. For "all
    // :: x" no single cut of the original text gives all|x: the first colon would leave ": x" as
    // words, the second "all :" as targets.
    std::optional<size_t> colon = find_rule_colon(line);
    std::string got = "-";
    if (colon) {
      std::string targets = line.substr(0, *colon);
      while (!targets.empty() && targets.back() == ' ') targets.pop_back();
      std::string words = line.substr(*colon + 1);
      while (!words.empty() && words.front() == ' ') words.erase(0, 1);
      got = targets + "|" + words;
    }
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(DescriptionReaderTest, SectionBodies) {
  struct Case {
    const char* name;
    std::string input;
    std::string section;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"blank line skipped, indented commands kept",
       ".INIT:\n\n\techo one\n  echo two\n",
       ".INIT",
       {"\techo one", "  echo two"}},
      {"body ends at the first line in column one", ".INIT:\n\ta\nX = 1\n\tb\n", ".INIT", {"\ta"}},
      {"a second header adds no commands", ".INIT:\n\ta\n.INIT:\n\tb\n", ".INIT", {"\ta"}},
      {"the first non-empty body wins", ".INIT:\n.INIT:\n\tb\n.init:\n\tc\n", ".INIT", {"\tb"}},
      {"commands are stored unexpanded and uncollapsed",
       "A = 1\n.DEINIT:\n\techo $(A)  x  # c\n",
       ".DEINIT",
       {"\techo $(A)  x  "}},
      {"filter lines steer the body",
       ".INIT:\n%if 0\n\tno\n%else\n\tyes\n%endif\n\tend\n",
       ".INIT",
       {"\tyes", "\tend"}},
      {"every section target gets the body",
       ".PROCESS.c .PROCESS.asm: out.i\n\tcpp\n",
       ".PROCESS.asm",
       {"\tcpp"}},
      {"section names ignore case", ".process.C: x\n\tcmd\n", ".PROCESS.c", {"\tcmd"}},
      {"ordinary rules and their bodies are dropped",
       "a.obj: a.c\n\tcc a.c\n",
       "a.obj",
       {"<none>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ardvex::test::reporter().run_flags &= ~RUN_WARNINGS;
    run(c.input);
    // A body runs over indented and blank lines up to the first line in column one, so in the
    // second row "X = 1" closes it and the later indented b is not a command. Once a section has
    // commands, later bodies for it are discarded, but an empty body does not count as the first.
    EXPECT_EQ(commands(c.section), c.want);
  }
}

TEST_F(DescriptionReaderTest, HeaderWordLists) {
  // A header contributes its first word only, so "more" is dropped, and the header without words
  // adds nothing. Words pile up across repeated headers, unlike commands, and a header with two
  // targets gives its word to both.
  run(".PROCESS.c: $*.i more\n\tcpp\n.PROCESS.c: second\n.PROCESS.c:\n.INIT .PROCESS.c: third\n");
  EXPECT_EQ(header_words(".PROCESS.c"), (std::vector<std::string>{"$*.i", "second", "third"}));
  EXPECT_EQ(header_words(".INIT"), (std::vector<std::string>{"third"}));
}

TEST_F(DescriptionReaderTest, SectionBodyRestoresTheExpansionMode) {
  // Commands are stored unexpanded, so reading a body needs another mode for a while. If that mode
  // stayed on, macros in the lines after the body would no longer expand.
  run(".INIT:\n\ta\n");
  EXPECT_EQ(expansion_.mode, core::ExpandMode::normal);
}

TEST_F(DescriptionReaderTest, InlineFileCommands) {
  // A marker such as <@< in a command opens a script that runs until a line starting with "<", and
  // the rest of that line is the tail. The script lines may begin in column one without ending the
  // section body.
  run(".INIT:\n"
      "\tlink <@< first\n"
      "obj # not a comment\n"
      "  a \\\n"
      "b\n"
      "\n"
      "<tail text\n"
      "\tcat $<x> <@>\n"
      "<\n"
      "\tplain\n");
  const core::Symbol* section = core::sym_lookup(ardvex::test::symbols(), ".INIT", core::KIND_SECTION);
  ASSERT_NE(section, nullptr);
  // Asserted, not merely expected, because the lines below index three commands.
  ASSERT_EQ(section->commands.size(), 3u);
  const core::CommandRecord& link = section->commands[0];
  EXPECT_EQ(link.flags, core::CMD_INLINE_FILE);
  // The three characters of the marker shrink to the one in the middle.
  EXPECT_EQ(link.text, "\tlink @");
  std::vector<std::string> script;
  for (const core::CommandRecord& line : link.script_lines) script.push_back(line.text);
  // The text after the marker is the first script line, with its leading blank. The "#" is kept,
  // the backslash joins "  a" and "b" into "  a b", and the blank line counts as a line of its
  // own.
  EXPECT_EQ(script, (std::vector<std::string>{" first", "obj # not a comment", "  a b", ""}));
  EXPECT_EQ(link.tail, "tail text");
  const core::CommandRecord& cat = section->commands[1];
  EXPECT_EQ(cat.flags, core::CMD_INLINE_FILE | core::CMD_MARKER_GT);  // "$<x>" is no marker
  EXPECT_EQ(cat.text, "\tcat $<x> @");
  // The line after this command is a bare "<", which closes the script at once and leaves both
  // script and tail empty.
  EXPECT_TRUE(cat.script_lines.empty());
  EXPECT_EQ(cat.tail, "");
  EXPECT_EQ(section->commands[2].text, "\tplain");
  EXPECT_EQ(section->commands[2].flags, 0);
}

TEST_F(DescriptionReaderTest, InlineMarkers) {
  struct Case {
    const char* line;
    std::optional<size_t> want;
  };
  const Case cases[] = {
      {"cmd <@<", 4},
      {"cmd <@>", 4},
      {"cmd $<@<", std::nullopt},
      {"cmd <\x01<", std::nullopt},
      {"<<<", 0},
      {"a <@", std::nullopt},
      {"x <a <b>", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The result is the offset of the opening "<". In "x <a <b>" the one at 2 fails because a
    // blank follows the a, so the search goes on to 5. A "$" in front or a control character in
    // the middle rules a marker out, as does a missing third character.
    EXPECT_EQ(find_inline_marker(c.line), c.want);
  }
}

TEST_F(DescriptionReaderTest, LocalInputScriptEndingWithTheFileIsFatal) {
  int status = 0;
  // No line starting with "<" follows, so the file ends while the script is still open. This is
  // fatal, with status 5, and the message goes to the output that run returns.
  std::string out = run(".INIT:\n\tcmd <@<\nline\n", &status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(out, "Ardvex: Unexpected end of file encountered in local input script.\n");
}

}  // namespace
}  // namespace ardvex::describe::testing
