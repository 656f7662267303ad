// A makefile update stopped by SIGKILL at any point leaves the makefile holding its old or
// its new text, never anything in between. The real program updates a large generated
// makefile while it runs under ptrace: the makefile is inspected at every system call the
// program makes (a file changes only through system calls), and the program is killed
// before each call that writes, creates, renames, truncates, syncs or removes a file, and
// at points spread over the whole run. Nothing depends on timing: every stop is a system
// call boundary, and the program waits there until the test lets it go on.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "reliability/binary_runner.h"

namespace ardvex::e2e {
namespace {

namespace fs = std::filesystem;
using reliability::files_under;
using reliability::read_file;
using reliability::Scratch;
using reliability::write_file;

constexpr int kSources = 120;
constexpr int kRuleLines = 1500;  // lines before and after the block
constexpr int kSpreadKills = 8;  // kills at stops spread over the run

enum class Shape { replaced, appended, created };

struct Param {
  bool native;
  Shape shape;
};

std::string param_name(const ::testing::TestParamInfo<Param>& info) {
  const char* shape = info.param.shape == Shape::replaced   ? "BlockReplaced"
                      : info.param.shape == Shape::appended ? "BlockAppended"
                                                            : "MakefileCreated";
  return std::string(info.param.native ? "Native" : "Dos") + shape;
}

std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// The generated project: the sources and headers, the makefile before the run (none for a
// makefile that does not exist yet) and the makefile the run must leave, built here from
// the structure, never by the program.
struct Project {
  std::map<std::string, std::string> files;
  std::optional<std::string> old_makefile;
  std::string new_makefile;
};

Project make_project(const Param& p) {
  Project project;
  // Native style writes the line end of the makefile's first line (CR LF in the old
  // makefiles here), LF into a new one.
  const std::string eol = p.native && p.shape == Shape::created ? "\n" : "\r\n";
  std::string lines;  // the new dependency lines
  for (int i = 0; i < kSources; ++i) {
    const std::string header = numbered("h%03d.h", i);
    project.files[numbered("s%03d.c", i)] = "#include \"" + header + "\"\n#include \"common.h\"\n";
    project.files[header] = "";
    lines += numbered(p.native ? "s%03d.o:\t" : "s%03d.obj:\t", i) + header + " common.h" + eol;
  }
  project.files["common.h"] = "";

  // Bytes before the block stay byte for byte, LF-only lines too; lines after it are written
  // with the line end of the block, so they are given that way here.
  std::string before, after;
  for (int i = 0; i < kRuleLines; ++i) {
    before += numbered("rule%04d: ", i) + numbered("dep%04d.obj\r\n", i) + numbered("\techo %d\n", i);
    after += numbered("after%04d:", i) + eol;
  }
  std::string old_block;
  for (int i = 0; i < kSources + 100; ++i) old_block += numbered("old%03d.obj:\told.h common.h\r\n", i);

  switch (p.shape) {
    case Shape::replaced:
      project.old_makefile = before + "#UPDATE# generated\r\n" + old_block + "#ENDUPDATE#\r\n" + after;
      project.new_makefile = before + "#UPDATE# generated\r\n" + lines + "#ENDUPDATE#" + eol + after;
      break;
    case Shape::appended:
      project.old_makefile = before;
      project.new_makefile = before + eol + "#UPDATE#" + eol + lines + "#ENDUPDATE#" + eol;
      break;
    case Shape::created:
      project.new_makefile = "#UPDATE#" + eol + lines + "#ENDUPDATE#" + eol;
      break;
  }
  return project;
}

// The system calls at which an update can make progress on disk. Writes to the standard
// streams do not count.
const char* progress_call(const __ptrace_syscall_info& info) {
  const auto nr = static_cast<long>(info.entry.nr);
  const uint64_t* a = info.entry.args;
  const int write_flags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC;
  switch (nr) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
      return a[0] > 2 ? "write" : nullptr;
    case SYS_openat:
      return (a[2] & write_flags) ? "open for writing" : nullptr;
#ifdef SYS_open
    case SYS_open:
      return (a[1] & write_flags) ? "open for writing" : nullptr;
    case SYS_creat:
      return "creat";
#endif
#ifdef SYS_rename
    case SYS_rename:
#endif
    case SYS_renameat:
    case SYS_renameat2:
      return "rename";
    case SYS_ftruncate:
    case SYS_truncate:
    case SYS_fallocate:
      return "truncate";
#ifdef SYS_unlink
    case SYS_unlink:
    case SYS_link:
#endif
    case SYS_unlinkat:
    case SYS_linkat:
      return "link or unlink";
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_sync_file_range:
      return "sync";
    case SYS_fchmod:
    case SYS_fchmodat:
    case SYS_fchown:
    case SYS_fchownat:
      return "mode or owner";
    case SYS_copy_file_range:
    case SYS_sendfile:
      return "copy";
    default:
      return nullptr;
  }
}

struct TraceOutcome {
  bool killed = false;
  int status = -1;  // exit status when the program ended by itself
  int signal = 0;   // the signal that ended it otherwise
  std::string failure;
  bool no_ptrace = false;  // ptrace is refused here
};

// Runs the program under ptrace; at_stop is called at every system-call stop (entry and
// exit) and returns true to kill the program there, before the call is carried out.
TraceOutcome run_traced(const fs::path& cwd, const fs::path& capture, bool native,
                        const std::function<bool(const __ptrace_syscall_info&)>& at_stop) {
  TraceOutcome outcome;
  std::vector<std::string> args{ARDVEX_BINARY, "-Q", "-Fmakefile", "*.c"};
  // LeakSanitizer traces the program itself at its end, which a traced program cannot allow.
  std::string asan = "ASAN_OPTIONS=detect_leaks=0";
  if (const char* given = getenv("ASAN_OPTIONS")) asan += std::string(":") + given;
  // One thread: each system call the test stops at is one of the thread it traces.
  std::vector<std::string> env{asan, "ARDVEXTHREADS=1"};
  if (native) env.push_back("ARDVEXSTYLE=native");
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = (capture / "stdout").string(), err = (capture / "stderr").string();

  pid_t pid = fork();
  if (pid < 0) {
    outcome.failure = "fork failed";
    return outcome;
  }
  if (pid == 0) {
    int in_fd = open("/dev/null", O_RDONLY);
    int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  auto wait_for = [pid](int* wstatus) {
    while (waitpid(pid, wstatus, 0) < 0)
      if (errno != EINTR) return false;
    return true;
  };
  int wstatus = 0;
  if (!wait_for(&wstatus) || !WIFSTOPPED(wstatus)) {
    if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 125) outcome.no_ptrace = true;
    outcome.failure = "the program did not start under ptrace";
    return outcome;
  }
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long deliver = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(deliver));
    deliver = 0;
    if (!wait_for(&wstatus)) {
      outcome.failure = "waitpid failed";
      return outcome;
    }
    if (WIFEXITED(wstatus)) {
      outcome.status = WEXITSTATUS(wstatus);
      break;
    }
    if (WIFSIGNALED(wstatus)) {
      outcome.signal = WTERMSIG(wstatus);
      break;
    }
    if (!WIFSTOPPED(wstatus)) continue;
    const int sig = WSTOPSIG(wstatus);
    if (sig != (SIGTRAP | 0x80)) {
      deliver = sig;  // a signal for the program: pass it on
      continue;
    }
    __ptrace_syscall_info info{};
    ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info);
    if (at_stop(info)) {
      kill(pid, SIGKILL);
      while (wait_for(&wstatus) && !WIFEXITED(wstatus) && !WIFSIGNALED(wstatus)) {
      }
      outcome.killed = true;
      outcome.signal = SIGKILL;
      break;
    }
  }
  return outcome;
}

// Watches the makefile through one run: at every stop it must hold the old or the new
// text, and the old one until a rename has been carried out.
class Watch {
 public:
  Watch(const fs::path& makefile, const Project& project) : makefile_(makefile), project_(project) {}

  // Called at every stop; force re-reads the file even when its status looks unchanged
  // (after a call that may have written it within the same timestamp tick).
  void check(const std::string& where, bool force) {
    struct stat now {};
    const bool exists = ::stat(makefile_.c_str(), &now) == 0;
    const bool same = seen_ && exists == existed_ &&
                      (!exists || (now.st_ino == last_.st_ino && now.st_size == last_.st_size &&
                                   now.st_mtim.tv_nsec == last_.st_mtim.tv_nsec &&
                                   now.st_mtim.tv_sec == last_.st_mtim.tv_sec &&
                                   now.st_ctim.tv_nsec == last_.st_ctim.tv_nsec &&
                                   now.st_ctim.tv_sec == last_.st_ctim.tv_sec));
    if (same && !force) return;
    seen_ = true;
    existed_ = exists;
    last_ = now;
    ++reads_;
    const std::string state = classify();
    if (state == "neither" && problem_.empty()) problem_ = "the makefile holds neither text " + where;
    if (!renamed_ && state != "old" && problem_.empty())
      problem_ = "the makefile is " + state + " before any rename, " + where;
  }

  // "old", "new" or "neither"; a makefile that did not exist before is "old" while absent.
  std::string classify() const {
    std::error_code ec;
    if (!fs::exists(makefile_, ec)) return project_.old_makefile ? "neither" : "old";
    const std::string text = read_file(makefile_);
    if (project_.old_makefile && text == *project_.old_makefile) return "old";
    if (text == project_.new_makefile) return "new";
    return "neither";
  }

  void set_renamed() { renamed_ = true; }
  bool renamed() const { return renamed_; }
  const std::string& problem() const { return problem_; }
  long reads() const { return reads_; }

 private:
  fs::path makefile_;
  const Project& project_;
  bool seen_ = false, existed_ = false, renamed_ = false;
  struct stat last_ {};
  std::string problem_;
  long reads_ = 0;
};

// Where to kill a run: before the nth progress call, or at the nth stop of any kind.
struct KillPoint {
  long progress_call = 0;
  long stop = 0;
};

struct RunReport {
  TraceOutcome outcome;
  std::string problem;    // what the watch saw going wrong, "" when nothing
  std::string killed_at;  // where the run was killed
  long stops = 0, progress_calls = 0;
  bool renamed = false;
  std::string final_state;
};

class EngineKill : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    project_ = make_project(GetParam());
    for (const auto& [name, content] : project_.files) write_file(work() / name, content);
    restore();
  }

  const fs::path& work() const { return scratch_.work(); }

  // Puts the makefile back as it was before the run and removes whatever a killed run left
  // (the lock, a backing file).
  void restore() {
    std::error_code ec;
    for (const std::string& name : files_under(work()))
      if (!project_.files.count(name)) fs::remove(work() / name, ec);
    if (project_.old_makefile) write_file(work() / "makefile", *project_.old_makefile);
  }

  RunReport run(const KillPoint& at) {
    RunReport report;
    Watch watch(work() / "makefile", project_);
    const char* pending = nullptr;  // the progress call between its entry and exit stops
    auto at_stop = [&](const __ptrace_syscall_info& info) {
      ++report.stops;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        const char* call = progress_call(info);
        if (call) ++report.progress_calls;
        if (report.stops == at.stop || (call && report.progress_calls == at.progress_call)) {
          report.killed_at = std::string("the start of a call") + (call ? std::string(": ") + call : "");
          return true;
        }
        pending = call;
        watch.check("at a stop", false);
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
        const bool was_rename = pending && std::string(pending) == "rename";
        if (was_rename && !info.exit.is_error) watch.set_renamed();
        if (report.stops == at.stop) {
          report.killed_at = "the end of a call";
          return true;
        }
        watch.check(pending ? std::string("after a ") + pending : "at a stop", pending != nullptr);
        pending = nullptr;
      }
      return false;
    };
    report.outcome = run_traced(work(), scratch_.root(), GetParam().native, at_stop);
    watch.check("at the end", true);
    report.problem = watch.problem();
    report.renamed = watch.renamed();
    report.final_state = watch.classify();
    return report;
  }

  Scratch scratch_;
  Project project_;
};

TEST_P(EngineKill, EveryPointLeavesTheOldOrTheNewMakefile) {
  // The undisturbed run: the makefile is old or new at every stop and new at the end.
  RunReport whole = run({});
  if (whole.outcome.no_ptrace) GTEST_SKIP() << "ptrace is not allowed here";
  ASSERT_TRUE(whole.outcome.failure.empty()) << whole.outcome.failure;
  ASSERT_EQ(whole.outcome.status, 0) << read_file(scratch_.root() / "stdout")
                                     << read_file(scratch_.root() / "stderr");
  EXPECT_EQ(whole.problem, "");
  EXPECT_EQ(whole.final_state, "new");
  EXPECT_TRUE(whole.renamed) << "the update was not committed by a rename";
  ASSERT_GT(whole.progress_calls, 0);
  EXPECT_EQ(files_under(work()).size(), project_.files.size() + 1) << "files left behind";

  // Killed before every progress call, and at stops spread over the whole run.
  std::vector<std::pair<std::string, KillPoint>> points;
  for (long n = 1; n <= whole.progress_calls; ++n)
    points.push_back({"progress call " + std::to_string(n), {n, 0}});
  for (long n = 1; n <= kSpreadKills; ++n) {
    const long stop = whole.stops * n / (kSpreadKills + 1);
    points.push_back({"stop " + std::to_string(stop) + " of " + std::to_string(whole.stops), {0, stop}});
  }
  for (const auto& [label, at] : points) {
    SCOPED_TRACE(label);
    restore();
    RunReport r = run(at);
    ASSERT_TRUE(r.outcome.failure.empty()) << r.outcome.failure;
    const std::string where = r.outcome.killed ? "killed at " + r.killed_at : "not killed";
    EXPECT_EQ(r.problem, "") << where;
    if (r.outcome.killed) {
      EXPECT_EQ(r.final_state, r.renamed ? "new" : "old") << where;
    } else {
      EXPECT_EQ(r.outcome.status, 0) << where;
      EXPECT_EQ(r.final_state, "new") << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, EngineKill,
                         ::testing::Values(Param{false, Shape::replaced}, Param{false, Shape::appended},
                                           Param{false, Shape::created}, Param{true, Shape::replaced},
                                           Param{true, Shape::appended}, Param{true, Shape::created}),
                         param_name);

}  // namespace
}  // namespace ardvex::e2e
