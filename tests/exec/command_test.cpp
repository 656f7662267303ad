// Section commands: prefix characters, the line that runs, echo, the error exit, and the
// context names, with the fake runner in place of real programs.
#include "exec/command.h"

#include <gtest/gtest.h>

#include "exec/child.h"
#include "exec_support.h"

namespace ardvex::exec::testing {
namespace {

// These tests check section commands at two levels. The CommandOptions tests call the prefix
// reader and the prefix skipper directly on a piece of text. The CommandTest tests read
// description text, run its section for main.c, then compare the printed output, the recorded
// argument vectors and the exit status. What a child returns comes from the runner's handler, so
// it has to be set before process_main. describe_options turns the flags into words in a fixed
// order, so one string comparison covers them together and a mismatch is readable.
std::string describe_options(const CommandOptions& o) {
  std::string s;
  if (o.silent) s += "silent ";
  if (o.ignore_failure) s += "ignore-failure ";
  if (o.ignore_status) s += "ignore-status ";
  s += o.use_shell ? "shell " : "direct ";
  if (o.blank_line_after) s += "blank ";
  if (o.cr_line_ends) s += "cr ";
  if (o.no_eof_mark) s += "no-eof ";
  if (o.swap_out) s += "swap ";
  return s;
}

TEST(CommandOptions, PrefixCharacters) {
  struct Case {
    const char* name;
    const char* text;
    // The starting value of the shell flag, which + and * then override from left to right. "+*cl"
    // starts true, + sets it, * clears it, and the result is "direct".
    bool use_shell;
    // The words follow the order in describe_options, not the order of the prefix characters, and
    // each one ends in a blank.
    const char* want;
  } cases[] = {
      {"none", "cl foo.c", true, "shell "},
      {"at and minus", "@-cl foo.c", true, "silent ignore-failure shell "},
      {"star clears the shell", "*cl", true, "direct "},
      {"plus sets the shell", "+cl", false, "shell "},
      {"the last of + and * wins", "+*cl", true, "direct "},
      {"the rest of the nine", "><^~:cl", true, "ignore-status shell blank cr no-eof swap "},
      {"bang stops the walk", "!@cl foo.c", true, "shell "},
      {"ampersand stops the walk", "&@cl", true, "shell "},
      {"equals stops the walk", "=@cl", true, "shell "},
      {"bar stops the walk", "@|-x", true, "silent shell "},  // the "-" belongs to the command
      {"blank stops the walk", "@ -x", true, "silent shell "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe_options(read_command_options(c.text, c.use_shell, false)), c.want);
  }
}

// Skipping goes further than reading options does. In "!@cl foo.c" the reader stops at ! and
// reports no silent flag, yet the skipper drops both characters. One bar directly after the prefix
// goes too, so "||x" leaves "|x", but in "@ |x" the blank comes first and the bar stays.
TEST(CommandOptions, SkippedPrefix) {
  struct Case {
    const char* name;
    const char* line;
    const char* want;
  } cases[] = {
      {"options", "@-cl foo.c", "cl foo.c"},
      {"bang is skipped too", "!@cl foo.c", "cl foo.c"},
      {"one bar after the prefix", "@|-x", "-x"},
      {"only one bar", "||x", "|x"},
      {"white space after", "@ \t x y", "x y"},
      {"the other skipped characters", "&=:<>^~+*x", "x"},
      {"nothing left", "@-", ""},
      {"a bar not right after the prefix stays", "@ |x", "|x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(skip_command_prefix(c.line), c.want);
  }
}

class CommandTest : public ExecTest {};

// One command line in a .PROCESS.c section, the status the child ends with, and what the
// run shows.
TEST_F(CommandTest, CommandLines) {
  struct Case {
    const char* name;
    const char* command;
    // The status the fake child reports. It appears in the error text, while the run itself ends
    // with 5; 255 is shown as -1 because the interpreter's status is taken as a signed byte.
    int child_status;
    const char* want_out;
    // One string for each expected start, with the arguments joined by bars. For "@|-x" a "--"
    // stands between -c and the command, so that the shell does not take -x for one of its own
    // options.
    std::vector<std::string> want_argvs;
    int want_status;
  } cases[] = {
      {"echoed and run through the interpreter", "cl foo.c", 0, "cl foo.c\n",
       {"/bin/sh|-c|cl foo.c"}, 0},
      {"@- runs silently and goes on after a failure", "@-cl foo.c", 2, "",
       {"/bin/sh|-c|cl foo.c"}, 0},
      {"~ goes on after a failure", "~cl foo.c", 2, "cl foo.c\n", {"/bin/sh|-c|cl foo.c"}, 0},
      {"! ends the options but is skipped", "!@cl foo.c", 0, "cl foo.c\n",
       {"/bin/sh|-c|cl foo.c"}, 0},
      {"@| leaves a command that starts with -", "@|-x", 0, "", {"/bin/sh|-c|--|-x"}, 0},
      {"> writes an empty line after", ">@cl", 0, "\n", {"/bin/sh|-c|cl"}, 0},
      {": is accepted and changes nothing", ":cl", 0, "cl\n", {"/bin/sh|-c|cl"}, 0},
      {"a line that expands to nothing is echoed and run", "$(NOTHING)", 0, "\n",
       {"/bin/sh|-c|"}, 0},
      {"context names", "@echo $@ $< $* $$", 0, "", {"/bin/sh|-c|echo main.c main.i main $"}, 0},
      {"a failure ends the run", "exit 3", 3,
       "exit 3\nArdvex: error exit 3 from command:\n\t\"exit 3\".\n", {"/bin/sh|-c|exit 3"}, 5},
      {"the interpreter's status is signed", "@exit 255", 255,
       "Ardvex: error exit -1 from command:\n\t\"exit 255\".\n", {"/bin/sh|-c|exit 255"}, 5},
      {"a prefix made by a macro counts", "$(QUIET)cl", 0, "", {"/bin/sh|-c|cl"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before the handler is set, because it clears the handler as well as the recorded
    // starts and the macros of the row before.
    fresh_run();
    runner_->handler = [&](const ChildStart&) { return exited(c.child_status); };
    // QUIET is defined for each row, though one row uses it. "$(QUIET)cl" becomes "@cl" and runs
    // without an echo, which shows that the prefix is read after macro expansion.
    describe(std::string("QUIET=@\n.PROCESS.c: $*.i\n\t") + c.command + "\n");
    // The section runs with source main.c, output main.i and stem main, so "$@ $< $* $$" expands
    // to "main.c main.i main $".
    Outcome got = process_main();
    EXPECT_EQ(got.out, c.want_out);
    // Stays empty in the failing rows too: the "error exit" message goes to standard output.
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(argvs(), c.want_argvs);
    EXPECT_EQ(got.status, c.want_status);
  }
}

TEST_F(CommandTest, DirectLaunchSplitsTheTailIntoWords) {
  // The direct launch has to find a program itself, so an executable prog.exe must exist for the
  // bare name prog to resolve to.
  add_file("/tree/prog.exe", "", 0755);
  describe(".PROCESS.c: $*.i\n\t*prog a 'b c' \"d\"\"e\" $<\n");
  Outcome got = process_main();
  // The echo shows the line after macro expansion but before word splitting, so the quotes are
  // still there.
  EXPECT_EQ(got.out, "prog a 'b c' \"d\"\"e\" main.i\n");
  ASSERT_EQ(runner_->runs.size(), 1u);
  // The program started is the full path that was found, while the first argument remains "prog"
  // as written in the command.
  EXPECT_EQ(runner_->runs[0].program, "/tree/prog.exe");
  // Splitting removes the quotes: 'b c' stays one word, and the adjacent pieces "d" and "e" join
  // into de.
  EXPECT_EQ(argvs(), std::vector<std::string>{"prog|a|b c|de|main.i"});
}

TEST_F(CommandTest, NoShellDirectiveAndPlusPrefix) {
  add_file("/tree/prog.exe", "", 0755);
  // The directive makes direct launch the default, so the first line gives prog and 1 as separate
  // arguments. The + brings the interpreter back for its own line.
  describe(".NOSHELL\n.PROCESS.c: $*.i\n\t@prog 1\n\t@+prog 2\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(argvs(), (std::vector<std::string>{"prog|1", "/bin/sh|-c|prog 2"}));
}

TEST_F(CommandTest, SetIsSeenByLaterCommandsAndSections) {
  // The two echo lines in the section are the same text but give different results, so macros are
  // expanded when a line runs and not when the description is read.
  describe(
      ".INIT:\n\t%set WHO = init\n"
      ".PROCESS.c: $*.i\n\t@echo $(WHO)\n\t%set WHO=process\n\t@echo $(WHO)\n"
      ".DEINIT:\n\t@echo $(WHO)\n");
  Outcome got = process_main();
  // process_main covers the .PROCESS.c section, so the closing section needs its own call. It
  // still sees the value set during processing.
  got = capture([this] { run_deinit(*exec_); });
  EXPECT_EQ(argvs(), (std::vector<std::string>{"/bin/sh|-c|echo init", "/bin/sh|-c|echo process",
                                               "/bin/sh|-c|echo process"}));
}

TEST_F(CommandTest, SetenvIsSeenByLaterChildren) {
  std::vector<std::string> seen;
  // Samples the variable at the moment each child would start, which gives one entry each for a, b
  // and c.
  runner_->handler = [&](const ChildStart&) {
    seen.push_back(system_.services().get_env("MYVAR").value_or("<unset>"));
    return exited(0);
  };
  // The name is given in lower case but is found as MYVAR, the blanks around the value are
  // dropped, and an empty value removes the variable.
  describe(".PROCESS.c: $*.i\n\t@a\n\t%setenv myvar = x y \n\t@b\n\t%setenv MYVAR=\n\t@c\n");
  Outcome got = process_main();
  // The internal commands are echoed as written, including the trailing blank that the stored
  // value loses.
  EXPECT_EQ(got.out, "%setenv myvar = x y \n%setenv MYVAR=\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"<unset>", "x y", "<unset>"}));
}

TEST_F(CommandTest, UndefinedInternalCommandFails) {
  describe(".PROCESS.c: $*.i\n\t%settle x\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.err, "Undefined internal command \"%settle\"\n");
  // A failed internal command is reported like a child that ended with status 1, and no program is
  // started.
  EXPECT_EQ(got.out, "%settle x\nArdvex: error exit 1 from command:\n\t\"%settle x\".\n");
  EXPECT_TRUE(runner_->runs.empty());
}

TEST_F(CommandTest, SetWithoutEqualsFailsUnlessIgnored) {
  // The same faulty command twice: the minus lets the run pass the first, and the second ends it.
  // Both are echoed, the first without its minus.
  describe(".PROCESS.c: $*.i\n\t-%set A 1\n\t%set A 1\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.out, "%set A 1\n%set A 1\nArdvex: error exit 1 from command:\n\t\"%set A 1\".\n");
}

// The minus forgives the status of a child that ran. A program that could not be started ends the
// run all the same.
TEST_F(CommandTest, LaunchFailureIsFatalEvenWithMinus) {
  runner_->handler = [](const ChildStart&) { return not_started(ENOENT); };
  describe(".PROCESS.c: $*.i\n\t-@nothing here\n");
  Outcome got = process_main();
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: Non-existent command:\n  nothing here.\n");
}

}  // namespace
}  // namespace ardvex::exec::testing
