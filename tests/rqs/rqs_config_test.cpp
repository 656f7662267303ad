/*
 * Drives read_rqs_config with small files on a fake disk and judges the result by the variable R,
 * the exit status and the captured standard error. The tables rewrite rqs.cfg for each row and
 * reset the reader, so that rows do not influence one another. Further tests cover how the file is
 * found, how @ lines nest, what the trace prints and when the master file is read. Files have to
 * be added before read() is called, and err_ holds the output of the latest read().
 */
#include "rqs/rqs_config.h"

#include <gtest/gtest.h>

#include <string>

#include "rqs/rqs_fixture.h"
#include "rqs/state.h"
#include "support/symbols.h"

namespace ardvex::rqs {
namespace {

using testing::RqsTest;

// Builds the overlong condition for the errors table: %if followed by 101 values, which the
// evaluator refuses as too complex.
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A row whose text must leave R undefined expects "<unset>", the text var() returns for an unknown
// variable.
struct Case {
  const char* name;
  std::string text;  // the content of rqs.cfg
  std::string want;  // the value of R afterwards
};

// In the first row the plus sign and the run of comma and blank each become one blank, so a.c+b.c,
// c.c gives a.c b.c c.c. In the carriage return row a lone return must end the line too: otherwise
// the last ALIAS would be part of Q's value and R would stay a.
TEST_F(RqsTest, AliasLines) {
  const Case cases[] = {
      {"blanks, plus and comma runs", "ALIAS R = a.c+b.c, c.c\n", "a.c b.c c.c"},
      {"keyword ignores case, no equals", "alias R y\n", "y"},
      {"equals without blanks", "ALIAS R=a.c\n", "a.c"},
      {"equals after the keyword", "ALIAS = R = x\n", "x"},
      {"a run at the end is removed", "ALIAS R a, b,+ \n", "a b"},
      {"tabs are kept", "ALIAS R a\tb\n", "a\tb"},
      {"empty value", "ALIAS R\n", ""},
      {"replaces an earlier value", "ALIAS R one\nALIAS R two\n", "two"},
      {"later lines see earlier aliases", "ALIAS A x\nALIAS R $(A)y ${A}\n", "xy x"},
      {"indented keyword line", "   ALIAS R z\n", "z"},
      {"no name does nothing", "ALIAS\nALIAS =\n", "<unset>"},
      {"continued line", "ALIAS R one \\\n two\n", "one two"},
      {"carriage returns end lines", "ALIAS R a\r\nALIAS Q b\rALIAS R c\r\n", "c"},
      {"Ctrl-Z ends the file",
       "ALIAS R a\n\x1a"
       "ALIAS R b\n",
       "a"},
      {"comments", "# ALIAS R a\n! ALIAS R b\n  #ALIAS R c\n", "<unset>"},
      {"last line without a line end", "ALIAS R last", "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Aliases outlive the read that defines them, so without this an "<unset>" row would still
    // find R from an earlier row.
    vars_.list.clear();
    rqs_.reader = ReaderState{};
    add("rqs.cfg", c.text);
    EXPECT_EQ(read(), 0) << err_;
    // Warnings leave the status at 0, so the empty standard error has to be checked separately.
    EXPECT_EQ(err_, "");
    EXPECT_EQ(var("R"), c.want);
  }
}

// The branches set R to different values, so R tells which one was read. In the abbreviated row,
// %i 1 lets R become a, %e counts as %else and skips the b line, and %en closes the level, so
// nothing is left open at the end of the file.
TEST_F(RqsTest, Conditionals) {
  const Case cases[] = {
      {"true if", "%if 1\nALIAS R one\n%else\nALIAS R two\n%endif\n", "one"},
      {"false if", "%if 0\nALIAS R one\n%else\nALIAS R two\n%endif\n", "two"},
      {"first true elseif",
       "%if 0\nALIAS R a\n%elseif 1\nALIAS R b\n%elseif 1\nALIAS R c\n%else\n"
       "ALIAS R d\n%endif\n",
       "b"},
      {"elseif after a taken branch", "%if 1\nALIAS R a\n%elseif 1\nALIAS R b\n%endif\n", "a"},
      {"nested in an inactive region", "%if 0\n%if 1\nALIAS R a\n%endif\n%else\nALIAS R b\n%end\n",
       "b"},
      {"nested active", "%if 1\n%if 0\n%else\nALIAS R a\n%endif\n%endif\n", "a"},
      {"abbreviated keywords", "%i 1\nALIAS R a\n%e\nALIAS R b\n%en\n", "a"},
      {"upper-case keywords", "%IF 0\nALIAS R a\n%ELSEIF 1\nALIAS R b\n%ENDIF\n", "b"},
      {"defined after an alias",
       "ALIAS SRC = a.c+b.c, c.c\n%IF %defined(SRC)\nALIAS R yes\n%endif\n", "yes"},
      {"not defined", "%if %defined(NOPE)\nALIAS R yes\n%else\nALIAS R no\n%endif\n", "no"},
      {"exclusive or", "%if 1 ^ 0\nALIAS R yes\n%endif\n", "yes"},
      {"argument variables in the condition", "ALIAS M 2\n%if $(M) == 2\nALIAS R yes\n%endif\n",
       "yes"},
      {"parenthesis right after the keyword", "%if(0)\nALIAS R a\n%else\nALIAS R b\n%endif\n", "b"},
      {"leading blanks allowed", "  %if 0\nALIAS R a\n  %endif\n", "<unset>"},
      {"functions on files",
       "%if %file(rqs.cfg) & !%dir(rqs.cfg) & %exists(sub) & %dir(sub)\n"
       "ALIAS R yes\n%endif\n",
       "yes"},
  };
  // Needed by the %exists(sub) and %dir(sub) row; the disk lasts for the whole test, so adding it
  // once is enough.
  system_.host().add_dir("/tree/sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vars_.list.clear();
    rqs_.reader = ReaderState{};
    add("rqs.cfg", c.text);
    EXPECT_EQ(read(), 0) << err_;
    EXPECT_EQ(err_, "");
    EXPECT_EQ(var("R"), c.want);
  }
}

// The row with an inactive %if shows that conditions are parsed even in skipped regions: %if 0
// turns the region off, yet the stray parenthesis in the nested %if 1) still ends the run.
// Skipping therefore spares the lines in between, not the syntax of nested conditions.
TEST_F(RqsTest, Errors) {
  struct ErrorCase {
    const char* name;
    std::string text;
    std::string want;  // standard error; the status is 1
  } cases[] = {
      {"second else", "%if 1\n%else\n%else\n%endif\n",
       "Ardvex: misplaced %ELSE in file \"rqs.cfg\".\n"},
      {"elseif after else", "%if 1\n%else\n%elseif 1\n%endif\n",
       "Ardvex: misplaced %ELSEIF in file \"rqs.cfg\".\n"},
      {"else at the top level", "%else\n", "Ardvex: misplaced %ELSE in file \"rqs.cfg\".\n"},
      {"end at the top level", "%if 1\n%endif\n%end\n",
       "Ardvex: misplaced %END or %ENDIF in file \"rqs.cfg\".\n"},
      {"open at the end", "%if 1\n%if 0\n%endif\n",
       "Ardvex: open conditionals in file \"rqs.cfg\".\n"},
      {"unbalanced", "%if (1\n",
       "Ardvex: unbalanced parentheses in filter expression in file \"rqs.cfg\"\n"},
      {"inactive if still checks its condition", "%if 0\n%if 1)\n%endif\n%endif\n",
       "Ardvex: unbalanced parentheses in filter expression in file \"rqs.cfg\"\n"},
      {"missing operator", "%if 1 1\n",
       "Ardvex: badly formed filter expression in file \"rqs.cfg\"\n"},
      {"unknown function", "%if %writable(x)\n",
       "Ardvex: badly formed filter expression in file \"rqs.cfg\"\n"},
      {"too many values", "%if" + repeated(" 1", 101) + "\n",
       "Ardvex: filter expression too complex in file \"rqs.cfg\"\n"},
      {"include without a name", "  @  \n",
       "Ardvex: error, missing filename on configuration file line -\n  @  \n"},
      {"include that cannot be opened", "@missing.cfg\n",
       "Ardvex: error, can't open configuration file \"missing.cfg\" for reading.\n"},
      {"directory that does not exist", "RQSDIR = c:\\missing\n",
       "<rqs.cfg> RQSDIR = c:\\missing\nArdvex: error, \"c:\\missing\" is not a directory.\n"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fatal error leaves the reader by an exception, so the next row starts from a fresh state
    // and not from wherever reading stopped.
    rqs_.reader = ReaderState{};
    add("rqs.cfg", c.text);
    EXPECT_EQ(read(), 1);
    // The first fatal error ends the reading, so one message is expected. The text %if (1 has no
    // %endif either, but the check for open conditionals at the end of the file is not reached.
    EXPECT_EQ(err_, c.want);
    EXPECT_EQ(out_, "");
  }
}

TEST_F(RqsTest, WarningsLetReadingGoOn) {
  add("rqs.cfg",
      "BOGUS 1\n"
      "=x\n"
      "\t%if 0\n"  // a tab before "%": not a conditional line
      "%ifx\n"
      "SEMAPHORE\n"
      "QUIET\n"
      "ALIAS R after\n");
  EXPECT_EQ(read(), 0);
  // The quoted line starts at its first character that is not blank: the tab before %if 0 is
  // missing behind the arrow. QUIET is a known keyword and adds nothing.
  EXPECT_EQ(err_,
            "Ardvex: warning, unknown configuration parameter in file \"rqs.cfg\" - ignored.\n"
            "-->BOGUS 1\n"
            "Ardvex: warning, unknown configuration parameter in file \"rqs.cfg\" - ignored.\n"
            "-->=x\n"
            "Ardvex: warning, unknown configuration parameter in file \"rqs.cfg\" - ignored.\n"
            "-->%if 0\n"
            "Ardvex: warning, unknown configuration parameter in file \"rqs.cfg\" - ignored.\n"
            "-->%ifx\n"
            "Ardvex: warning, SEMAPHORE configuration parameter not supported\n"
            "   in non-Network Orvek - ignored.\n");
  // Also proves that the indented %if 0 opened no level; had it done so, this ALIAS would have
  // been skipped and the file would have ended with an open conditional.
  EXPECT_EQ(var("R"), "after");
}

TEST_F(RqsTest, FindingTheFile) {
  // The three files set R to different values, so R shows which one was picked.
  system_.host().add_file("/tree/conf/rqs.cfg", "ALIAS R conf-dir\n");
  system_.host().add_file("/tree/conf/other.cfg", "ALIAS R conf-file\n");
  system_.host().add_file("/tree/given/rqs.cfg", "ALIAS R given-dir\n");
  struct FindCase {
    const char* name;
    bool local_file;                      // rqs.cfg in the current directory
    std::optional<std::string> variable;  // RQSCFG
    std::optional<std::string> given;     // the name read_rqs_config gets
    std::string want;
  } cases[] = {
      {"nothing to read", false, std::nullopt, std::nullopt, "<unset>"},
      {"current directory first", true, "conf", std::nullopt, "local"},
      {"variable names a directory", false, "conf", std::nullopt, "conf-dir"},
      {"variable names a directory with a separator", false, "conf\\", std::nullopt, "conf-dir"},
      {"variable names a file", false, "conf\\other.cfg", std::nullopt, "conf-file"},
      {"variable names nothing", false, "nowhere", std::nullopt, "<unset>"},
      {"given file", true, std::nullopt, "conf\\other.cfg", "conf-file"},
      {"given directory", true, std::nullopt, "given", "given-dir"},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    vars_.list.clear();
    rqs_.reader = ReaderState{};
    // A local rqs.cfg wins over the variable, so rows without one must remove the file that an
    // earlier row left on the disk.
    if (c.local_file)
      add("rqs.cfg", "ALIAS R local\n");
    else
      system_.host().unlink("/tree/rqs.cfg");
    // unlink acts on the host directly and, unlike add, is not followed by a cache reset, so the
    // services could still believe the file exists.
    system_.services().invalidate_cache();
    if (c.variable)
      system_.host().set_env("RQSCFG", *c.variable);
    else
      system_.host().unset_env("RQSCFG");
    // Finding no file is not an error here: the rows "nothing to read" and "variable names
    // nothing" also end with status 0. A file named by an @ line that cannot be opened is fatal
    // instead.
    EXPECT_EQ(read(c.given), 0) << err_;
    EXPECT_EQ(var("R"), c.want);
  }
}

TEST_F(RqsTest, IncludesAreReadOnTheSpot) {
  // @sub names a directory, so the rqs.cfg inside it is read.
  add("rqs.cfg", "ALIAS R top\n@ ./inc\\one.cfg\nALIAS R $(R)-back\n@sub\\\n");
  system_.host().add_file("/tree/inc/one.cfg", "ALIAS R $(R)-one\n%if 1\n");
  system_.host().add_file("/tree/sub/rqs.cfg", "ALIAS Q sub\n");
  // The included file ends with an open %if: its own levels are checked at its end.
  EXPECT_EQ(read(), 1);
  // The name is reported without the leading ./ that the @ line has.
  EXPECT_EQ(err_, "Ardvex: open conditionals in file \"inc\\one.cfg\".\n");

  // The variables may stay as they are, since the first line of rqs.cfg sets R anew.
  rqs_.reader = ReaderState{};
  system_.host().add_file("/tree/inc/one.cfg", "ALIAS R $(R)-one\n");
  EXPECT_EQ(read(), 0) << err_;
  // R grows in reading order: top, then top-one in the included file, then top-one-back. Had the
  // include been put off to the end of the including file, the result would be top-back-one.
  EXPECT_EQ(var("R"), "top-one-back");
  EXPECT_EQ(var("Q"), "sub");
}

TEST_F(RqsTest, NestingStopsAtTwentyFiles) {
  // Each file includes the next: twenty files are read, the twenty-first is refused.
  for (int i = 1; i <= 21; ++i)
    add("n" + std::to_string(i) + ".cfg",
        "ALIAS R " + std::to_string(i) + "\n@n" + std::to_string(i + 1) + ".cfg\n");
  // n21.cfg does exist, so it is the depth that stops the reading and not a missing file. n1.cfg
  // is level 1 and n20.cfg level 20; the @ line in n20.cfg fails before the ALIAS in n21.cfg can
  // run, which leaves R at 20.
  EXPECT_EQ(read(std::string("n1.cfg")), 1);
  EXPECT_EQ(err_, "Ardvex: error, configuration file nesting exceeded 20.\n");
  EXPECT_EQ(var("R"), "20");
}

TEST_F(RqsTest, TraceLinesUnderDiagnosticMaskBitOne) {
  ardvex::test::reporter().diag_mask = DIAG_DIAGNOSTICS;
  add("rqs.cfg", "ALIAS A x\n%if 0\nQUIET\n%endif\n# $(A)\n@inc.cfg\n");
  add("inc.cfg", "QUIET \\\n $(A)\n");
  EXPECT_EQ(read(), 0);
  EXPECT_EQ(err_,
            "( 1) rqs.cfg[  1]: ALIAS A x\n"
            "( 1) rqs.cfg[  5]: # x\n"
            "( 1) rqs.cfg[  6]: @inc.cfg\n"
            "( 2) inc.cfg[  2]: QUIET  x\n");
}

TEST_F(RqsTest, MasterFileReadOnceBeforeTheFirstFile) {
  ConfigurationDatabase database = installed_database();
  // The database holds names in scrambled form, so the plain name has to be converted before it is
  // stored.
  database.master_name = scramble_name("master.cfg");
  load_configuration_database(rqs_, database);
  add("master.cfg", "ALIAS R master\nALIAS M seen\nENDMASTER\n");
  add("rqs.cfg", "ALIAS R $(R)-local\n");
  EXPECT_EQ(read(), 0) << err_;
  // Proves the order: $(R) in rqs.cfg already finds the value that master.cfg has set.
  EXPECT_EQ(var("R"), "master-local");
  EXPECT_FALSE(rqs_.reader.in_master);

  // Just the variables are emptied. The reader is kept, unlike in the tables above, so this is a
  // further read and not a new start.
  vars_.list.clear();
  EXPECT_EQ(read(std::string("rqs.cfg")), 0) << err_;
  EXPECT_EQ(var("M"), "<unset>");  // not read again
  // R is undefined when the line is read, so $(R) is replaced by nothing.
  EXPECT_EQ(var("R"), "-local");
}

}  // namespace
}  // namespace ardvex::rqs
