// An interrupt while a child runs, on the real program: the child is ended, Ardvex says
// "Received <Ctrl-Break>:  cleaning up.", removes its temporary files (the inline file and
// the virtual file's backing file among them) and ends with status 16. The test knows the
// child has started because the child writes into a named pipe that the test reads; the
// poll timeout only keeps a broken run from hanging the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ardvex::exec::testing {
namespace {

namespace fs = std::filesystem;

// The source's section writes an inline file, then runs a shell that says it started
// (into the named pipe {ready}) and sleeps far longer than the test takes.
const char* const kConfig =
    ".TYPE.SRC=.c\n"
    ".HDR.c=^\\#include \"@[^\"]*@\"\n"
    ".PREPROCESS\n"
    ".DEINIT:\n"
    "\t@echo deinit must not run\n"
    ".PROCESS.c: $*.i\n"
    "\t@cat < <\n"
    "script line\n"
    "< >/dev/null; echo started >{ready}; exec sleep 60\n";

// Waits until the named pipe has data. False when nothing came; *ended is set when
// Ardvex ended meanwhile (its wait status in *wstatus).
bool wait_for_start(int fd, pid_t child, bool* ended, int* wstatus) {
  *ended = false;
  for (int second = 0; second < 60; ++second) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) > 0 && (p.revents & POLLIN)) return true;
    if (waitpid(child, wstatus, WNOHANG) == child) {
      *ended = true;
      return false;
    }
  }
  return false;
}

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

struct Interrupt {
  const char* name;
  int signal;
  bool to_group;  // as a terminal sends it: to the whole process group
};

class InterruptTest : public ::testing::TestWithParam<Interrupt> {};

TEST_P(InterruptTest, EndsWithStatus16AndNoTemporaryFile) {
  const Interrupt& interrupt = GetParam();
  std::string pattern = "/tmp/aiXXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root(pattern), work = root / "work";
  fs::create_directories(work);
  const fs::path ready = root / "ready";
  std::string config = kConfig;
  config.replace(config.find("{ready}"), 7, ready.string());
  std::ofstream(work / "ardvex.cfg") << config;
  std::ofstream(work / "main.c") << "int main;\n";
  ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
  int ready_fd = open(ready.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(ready_fd, 0);

  const fs::path out_path = root / "stdout", err_path = root / "stderr";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || chdir(work.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    close(ready_fd);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    char* argv[] = {const_cast<char*>(ARDVEX_BINARY), const_cast<char*>("-#8"),
                    const_cast<char*>("main.c"), nullptr};
    char* envp[] = {const_cast<char*>("COMSPEC=/bin/sh"), nullptr};
    execve(argv[0], argv, envp);
    _exit(127);
  }
  setpgid(child, child);  // either side may get there first

  bool ended = false;
  int wstatus = 0;
  bool started = wait_for_start(ready_fd, child, &ended, &wstatus);
  close(ready_fd);
  EXPECT_TRUE(started) << "the child never started";
  if (!ended) {
    // Not started: the run is stopped so that the test ends.
    if (started)
      kill(interrupt.to_group ? -child : child, interrupt.signal);
    else
      kill(-child, SIGKILL);
    while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
  }
  ASSERT_TRUE(WIFEXITED(wstatus)) << "ended by signal " << (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
  EXPECT_EQ(WEXITSTATUS(wstatus), 16);
  EXPECT_EQ(read_whole(out_path), "Received <Ctrl-Break>:  cleaning up.\n");
  EXPECT_EQ(read_whole(err_path), "");
  EXPECT_EQ(files_in(work), (std::set<std::string>{"ardvex.cfg", "main.c"}));

  std::error_code ec;
  fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptTest,
                         ::testing::Values(Interrupt{"SIGINT_to_the_group", SIGINT, true},
                                           Interrupt{"SIGTERM_to_Ardvex", SIGTERM, false},
                                           Interrupt{"SIGHUP_to_Ardvex", SIGHUP, false}),
                         [](const ::testing::TestParamInfo<Interrupt>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ardvex::exec::testing
