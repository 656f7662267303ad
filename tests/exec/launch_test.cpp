// Launching programs: the program search of each style, batch files, exit statuses, the
// DOS-style length limits, the interpreter checks, .SHELL and the launch failure reports.
#include "exec/launch.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exec/child.h"
#include "exec/command.h"
#include "exec_support.h"

namespace ardvex::exec::testing {
namespace {

// Each test puts files on the host, sends one line through execute and then looks in two places:
// runner_->runs for what was started, and the Outcome for the exit status and the printed text.
// Files added with add_file survive fresh_run, so a test can add them once before its loop.
class LaunchTest : public ExecTest {
 protected:
  // Runs line as a section command would (use_shell as given); the status of the command
  // or, after a fatal report, the exit status.
  Outcome execute(const std::string& line, bool use_shell, int* status = nullptr) {
    // Two different statuses come out of this. *status receives what execute_command_line returns,
    // which is the command's own status. The Outcome's status is 0 when the run went on, even if
    // the command returned 255, and 5 after a fatal report.
    return capture([&] {
      int s = execute_command_line(*exec_, line, use_shell, false);
      if (status) *status = s;
    });
  }
  // "program|argv..." of every start.
  std::vector<std::string> starts() const {
    // The program that was found comes first and argv follows from argv[0], so one string shows
    // both the file chosen and the name as typed: "foo.exe a" that starts foo.com reads
    // "/tree/foo.com|foo.exe|a".
    std::vector<std::string> all;
    for (const ChildStart& start : runner_->runs) {
      std::string joined = start.program;
      for (const std::string& arg : start.argv) joined += "|" + arg;
      all.push_back(joined);
    }
    return all;
  }
};

// The typed extension does not settle which file is started: foo.exe starts foo.com when both
// exist, and cl.obj starts cl.exe. The cases also fix that argv[0] stays as typed, that a batch
// file becomes an argument of the interpreter, and that PATH is split at semicolons only.
TEST_F(LaunchTest, DosProgramSearch) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    const char* path;  // PATH, or null for unset
    const char* line;
    // An empty list does double duty: it demands that nothing was started and it selects the check
    // of the report further down.
    std::vector<std::string> want;  // the starts; empty: "Non-existent command"
  } cases[] = {
      {"com before exe", {"/tree/foo.com", "/tree/foo.exe"}, nullptr, "foo.exe a",
       {"/tree/foo.com|foo.exe|a"}},
      {"the extension is replaced", {"/tree/cl.exe"}, nullptr, "cl.obj", {"/tree/cl.exe|cl.obj"}},
      {"a batch file runs through the interpreter", {"/tree/build.bat"}, nullptr, "build x  y",
       {"/bin/sh|/bin/sh|-c|'/tree/build.bat' x  y"}},
      {"a named batch file is looked for first", {"/tree/foo.bat", "/tree/foo.exe"}, nullptr,
       "foo.exe", {"/bin/sh|/bin/sh|-c|'/tree/foo.bat'"}},
      {"a program on PATH beats a batch file here", {"/tree/build.bat", "/tools/build.exe"},
       "C:\\NONE;C:\\TOOLS", "build x", {"/tools/build.exe|build|x"}},
      {"the name's own path is dropped on PATH", {"/tools/cc.exe"}, "C:\\TOOLS", "sub\\cc",
       {"/tools/cc.exe|sub\\cc"}},
      {"a path in the name", {"/tree/sub/tool.exe"}, nullptr, "sub/tool", {"/tree/sub/tool.exe|sub/tool"}},
      {"PATH unset: the current directory only", {"/tools/cc.exe"}, nullptr, "cc", {}},
      {"an empty PATH entry is the current directory", {"/tree/cc.exe"}, ";C:\\TOOLS", "cc",
       {"/tree/cc.exe|cc"}},
      {"a POSIX PATH is one entry", {"/tools/cc.exe"}, "/usr/bin:/tools", "cc", {}},
      {"no program at all", {}, nullptr, "nothing here", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    for (const char* f : c.files) add_file(f, "", 0755);
    if (c.path)
      system_.host().set_env("PATH", c.path);
    else
      system_.host().unset_env("PATH");
    Outcome got = execute(c.line, false);
    EXPECT_EQ(starts(), c.want);
    if (c.want.empty()) {
      EXPECT_EQ(got.status, 5);
      EXPECT_EQ(got.out, std::string("Ardvex: Non-existent command:\n  ") + c.line + ".\n");
    } else {
      EXPECT_EQ(got.status, 0);
    }
    // fresh_run leaves files in place, so each case removes its own. A /tree/foo.com left from the
    // first case would compete with the foo.bat that the fourth one expects.
    for (const char* f : c.files) system_.host().unlink(f);
  }
}

// A status that passes through the interpreter is read as a signed byte, so 128 to 255 lose 256:
// 200 becomes -56 and 255 becomes -1, while 127 stays. command.com is treated the same way even
// when it is started directly. Other direct programs keep 0 to 255, hence 137 for the signal case.
TEST_F(LaunchTest, ExitStatuses) {
  add_file("/tree/prog.exe", "", 0755);
  add_file("/tree/command.com", "", 0755);
  struct Case {
    const char* name;
    const char* line;
    bool use_shell;
    int child_status;
    int want;
  } cases[] = {
      {"direct: 0 to 255", "prog", false, 255, 255},
      {"interpreter: signed 8 bits", "prog", true, 255, -1},
      {"interpreter: 200", "prog", true, 200, -56},
      {"interpreter: a missing command", "nothing", true, 127, 127},
      {"command.com directly: signed", "command /c x", false, 255, -1},
      {"direct: ended by a signal", "prog", false, 128 + 9, 137},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler refers to the current c, so it has to be set again for each case before execute
    // runs.
    runner_->handler = [&](const ChildStart&) { return exited(c.child_status); };
    int status = 0;
    Outcome got = execute(c.line, c.use_shell, &status);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(status, c.want);
  }
}

// The limit applies to what follows the program name, and 123 characters is the most that passes.
// Through the interpreter the tail is "-c " plus the whole line: 3 + 120 = 123 is started, 3 + 121
// = 124 is refused.
TEST_F(LaunchTest, DosTailLimit) {
  add_file("/tree/p.exe", "", 0755);
  // One x and 122 y make exactly 123, so adding a single z crosses the limit.
  const std::string tail123 = "x" + std::string(122, 'y');
  struct Case {
    const char* name;
    std::string line;
    bool use_shell;
    bool want_run;
  } cases[] = {
      {"direct, tail of 123", "p " + tail123, false, true},
      {"direct, tail of 124", "p " + tail123 + "z", false, false},
      {"direct, leading blanks of the tail do not count", "p    " + tail123, false, true},
      {"interpreter, line of 120", std::string(120, 'e'), true, true},
      {"interpreter, line of 121", std::string(121, 'e'), true, false},  // "-c " makes 124
      {"interpreter, line of 123", "p " + std::string(121, 'y'), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The number of runs is compared per case, so starts of earlier cases must not be counted.
    fresh_run();
    Outcome got = execute(c.line, c.use_shell);
    EXPECT_EQ(runner_->runs.size(), c.want_run ? 1u : 0u);
    EXPECT_EQ(got.status, c.want_run ? 0 : 5);
    if (!c.want_run) {
      // The report shows the line as the caller gave it, without the "-c " that counted towards
      // the limit.
      EXPECT_EQ(got.out, "Ardvex: Command line too long:\n  " + c.line + ".\n");
    }
  }
}

// p.exe exists, so the search succeeds and each error comes from the start itself. ENOENT and
// ENOTDIR then give the same report as a failed search, and E2BIG the same as the length check.
// EIO stands for an error without a text of its own, and that report does not quote the line.
TEST_F(LaunchTest, LaunchFailures) {
  add_file("/tree/p.exe", "", 0755);
  struct Case {
    int error;
    const char* want;
  } cases[] = {
      {ENOENT, "Ardvex: Non-existent command:\n  p a.\n"},
      {ENOTDIR, "Ardvex: Non-existent command:\n  p a.\n"},
      {ENOMEM, "Ardvex: Not enough memory to execute command:\n  p a.\n"},
      {EACCES, "Ardvex: Trouble executing command:\n  p a.\n"},
      {EPERM, "Ardvex: Trouble executing command:\n  p a.\n"},
      {ENOEXEC, "Ardvex: Trouble executing command:\n  p a.\n"},
      {E2BIG, "Ardvex: Command line too long:\n  p a.\n"},
      {EIO, "Ardvex: Unknown DOS error during system call.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    runner_->handler = [&](const ChildStart&) { return not_started(c.error); };
    Outcome got = execute("p a", false);
    EXPECT_EQ(got.status, 5);
    EXPECT_EQ(got.out, c.want);
  }
}

// COMSPEC is checked before anything is started, so both cases must leave runs empty. The second
// report repeats the value as it was set, not a host path.
TEST_F(LaunchTest, InterpreterChecks) {
  struct Case {
    const char* name;
    const char* comspec;  // null: unset
    const char* want_out;
  } cases[] = {
      {"unset", nullptr, "Ardvex: Environment variable \"COMSPEC\" not available.\n"},
      {"no such file", "C:\\NO\\SH", "Ardvex: Can't access \"C:\\NO\\SH\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    if (c.comspec)
      system_.host().set_env("COMSPEC", c.comspec);
    else
      system_.host().unset_env("COMSPEC");
    Outcome got = execute("echo hi", true);
    EXPECT_EQ(got.status, 5);
    EXPECT_EQ(got.out, c.want_out);
    EXPECT_TRUE(runner_->runs.empty());
  }
}

// use_shell is false here, yet finding build.bat leads to the interpreter, so a missing COMSPEC is
// as fatal as for a shell line.
TEST_F(LaunchTest, BatchFileNeedsTheInterpreterToo) {
  add_file("/tree/build.bat", "", 0755);
  system_.host().unset_env("COMSPEC");
  Outcome got = execute("build", false);
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: Environment variable \"COMSPEC\" not available.\n");
}

// A single quote cannot stand inside single quotes in the shell, so it is written as '\'' (close,
// escaped quote, reopen). Only the path is quoted: "x; y" is passed on untouched and its semicolon
// keeps its meaning for the shell.
TEST_F(LaunchTest, BatchFilePathIsQuotedForTheShell) {
  add_file("/tree/it's.bat", "", 0755);
  execute("it's x; y", false);
  EXPECT_EQ(starts(), std::vector<std::string>{"/bin/sh|/bin/sh|-c|'/tree/it'\\''s.bat' x; y"});
}

TEST_F(LaunchTest, ShellProgram) {
  add_file("/tree/tool.exe", "", 0755);
  // The value is split into words with quotes honoured, giving tool, -q and "a b". The command
  // line is then added as one last argument, with no "-c" put in, and tool is searched for like
  // any other program.
  exec_->shell_program = "tool -q  'a b'";
  Outcome got = execute("echo one two", true);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(starts(), std::vector<std::string>{"/tree/tool.exe|tool|-q|a b|echo one two"});
}

TEST_F(LaunchTest, ShellProgramLineOf200Bytes) {
  // A program name of 78 characters (the normal form cuts it to tttttttt.exe) leaves a tail
  // short enough for the child, so the 200-byte bound of the combined line is what stops it.
  add_file("/tree/tttttttt.exe", "", 0755);
  exec_->shell_program = std::string(78, 't');
  // 78 characters, one blank and 121 make 200, which is accepted; the extra x below makes 201. The
  // tails of 121 and 122 both stay under the limit of 123.
  std::string line(121, 'x');
  EXPECT_EQ(execute(line, true).status, 0);
  Outcome got = execute(line + "x", true);
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: Command line too long:\n  " + line + "x.\n");
  EXPECT_EQ(runner_->runs.size(), 1u);
}

// Native style drops the DOS rules: no extensions are tried, PATH is split at colons and no length
// limit applies to these lines.
class NativeLaunchTest : public NativeExecTest {
 protected:
  Outcome execute(const std::string& line, bool use_shell) {
    return capture([&] { execute_command_line(*exec_, line, use_shell, false); });
  }
  std::string first_program() const { return runner_->runs.empty() ? "<none>" : runner_->runs[0].program; }
};

// A name without a slash must be found as an executable file, or the report follows. A name with a
// slash skips both PATH and that check, so /no/such reaches the runner and its failure would show
// only at the start.
TEST_F(NativeLaunchTest, ProgramSearch) {
  add_file("/usr/bin/cc", "", 0755);
  add_file("/opt/bin/cc", "", 0755);
  add_file("/opt/bin/data", "", 0644);
  add_file("/opt/bin/tool", "", 0755);
  add_file("/tree/here", "", 0755);
  struct Case {
    const char* name;
    const char* path;
    const char* line;
    const char* want;  // the program started, "<none>" for none
  } cases[] = {
      {"first PATH entry that has it", "/usr/bin:/opt/bin", "cc x", "/usr/bin/cc"},
      {"no extensions are appended", "/usr/bin", "cc.exe", "<none>"},
      {"a file that is not executable is passed over", "/opt/bin", "data", "<none>"},
      {"a name with a slash as given", "/opt/bin", "./here", "./here"},
      {"a missing name with a slash is still started", "/opt/bin", "/no/such", "/no/such"},
      {"an empty entry is the current directory", "/usr/bin::/opt/bin", "here", "./here"},
      {"PATH unset: the current directory", nullptr, "here", "./here"},
      {"quotes group the program name", "/opt/bin", "'tool' \"a b\"", "/opt/bin/tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_run();
    if (c.path)
      system_.host().set_env("PATH", c.path);
    else
      system_.host().unset_env("PATH");
    Outcome got = execute(c.line, false);
    EXPECT_EQ(first_program(), c.want);
    // The conversion to std::string makes this compare the text; two const char* would be compared
    // by address.
    if (std::string(c.want) == "<none>") {
      EXPECT_EQ(got.out, std::string("Ardvex: Non-existent command:\n  ") + c.line + ".\n");
    }
  }
}

// Without COMSPEC the DOS style ends with a report, while here /bin/sh takes its place. The 1000
// characters are well beyond both DOS bounds, 123 and 200.
TEST_F(NativeLaunchTest, InterpreterDefaultsToBinShAndHasNoLengthLimit) {
  system_.host().unset_env("COMSPEC");
  std::string line(1000, 'x');
  Outcome got = execute(line, true);
  EXPECT_EQ(got.status, 0);
  // runs[0] is read next, so an empty list has to end the test here.
  ASSERT_EQ(runner_->runs.size(), 1u);
  EXPECT_EQ(runner_->runs[0].argv, (std::vector<std::string>{"/bin/sh", "-c", line}));
}

TEST_F(NativeLaunchTest, ShellProgramHasNoLengthLimit) {
  add_file("/usr/bin/bash", "", 0755);
  system_.host().set_env("PATH", "/usr/bin");
  // The "-c" has to be part of the value, since only the command line is added after these words.
  exec_->shell_program = "bash -e -c";
  std::string line(300, 'x');
  execute(line, true);
  ASSERT_EQ(runner_->runs.size(), 1u);
  EXPECT_EQ(runner_->runs[0].argv, (std::vector<std::string>{"bash", "-e", "-c", line}));
}

}  // namespace
}  // namespace ardvex::exec::testing
