// The shipped C-preprocessor recipe (examples/cpp-recipe), run by the real program with the
// machine's C preprocessor: a header that an #if hides is not a dependency, while the plain
// textual scan of the built-in configuration lists it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

// Runs the real program on a copy of the recipe and compares its exit status, both output streams
// and the files it leaves behind. The fixture looks for cpp on PATH, skips the tests when there is
// none, and otherwise builds a temporary root with a work directory holding the recipe. run_ardvex
// then forks and executes the binary there with a small fixed environment, and reads the captured
// streams once the child has ended.
std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The directory of PATH that holds an executable cpp, or empty.
std::string find_cpp() {
  const char* path = std::getenv("PATH");
  // getenv returns null when PATH is unset; the empty text then yields no entries and the result
  // is an empty string.
  std::istringstream entries(path ? path : "");
  std::string dir;
  while (std::getline(entries, dir, ':'))
    if (!dir.empty() && access((fs::path(dir) / "cpp").c_str(), X_OK) == 0) return dir;
  return "";
}

struct Result {
  // Keeps -1 when fork fails, a value that no ended child can produce.
  int status = -1;
  std::string out, err;
};

// Runs the program in dir with only the given environment.
Result run_ardvex(const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env) {
  Result result;
  // The program name goes in before the pointers below are collected, since inserting moves the
  // strings and would leave earlier pointers dangling.
  args.insert(args.begin(), ARDVEX_BINARY);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  // execve finds the end of both arrays by a null pointer.
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // The captures lie beside the working directory, not in it, so that they do not show up in
  // files().
  const fs::path out_path = dir.parent_path() / "stdout", err_path = dir.parent_path() / "stderr";
  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    // 126 marks a failed setup and 127 a failed execve. _exit keeps the child from running the
    // test process's exit handlers or flushing its copied stream buffers.
    if (out < 0 || err < 0 || in < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  // A signal can interrupt the wait before the child has ended, so EINTR means waiting again.
  while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal gives 128 plus the signal number, so signal 11 becomes 139.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = read_whole(out_path);
  result.err = read_whole(err_path);
  return result;
}

class CppRecipe : public ::testing::Test {
 protected:
  void SetUp() override {
    cpp_dir_ = find_cpp();
    // A skip here leaves the test body out, but TearDown still runs, with root_ empty.
    if (cpp_dir_.empty()) GTEST_SKIP() << "no C preprocessor (cpp) on PATH";
    std::string pattern = "/tmp/acXXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern then
    // holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    work_ = root_ / "work";
    fs::create_directories(work_);
    const fs::path recipe = fs::path(ARDVEX_SOURCE_DIR) / "examples" / "cpp-recipe";
    for (const char* name : {"ardvex.cfg", "main.c", "config.h", "util.h", "trace.h"})
      fs::copy_file(recipe / name, work_ / name);
  }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed cleanup does not fail the test.
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  Result run(std::vector<std::string> args) {
    // The directory of the cpp that was found comes first on PATH, and nothing else from the
    // caller's environment reaches the program.
    return run_ardvex(work_, std::move(args), {"ARDVEXSTYLE=native", "PATH=" + cpp_dir_ + ":/usr/bin:/bin"});
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work_)) names.insert(entry.path().filename().string());
    return names;
  }

  std::string cpp_dir_;
  fs::path root_, work_;
};

TEST_F(CppRecipe, OnlyTheHeadersThatSurviveIfAreListed) {
  const std::set<std::string> given{"ardvex.cfg", "main.c", "config.h", "util.h", "trace.h"};
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool plain_scan;  // without the recipe: the built-in configuration
    const char* want;
  } cases[] = {
      {"the hidden header is left out", {"-#8", "main.c"}, false, "main.o:\tconfig.h util.h\n"},
      {"a definition on the command line reaches the preprocessor",
       {"-#8", "CPPFLAGS=-DUSE_TRACE=1", "main.c"}, false, "main.o:\tconfig.h util.h trace.h\n"},
      {"the textual scan lists it", {"-#8", "main.c"}, true, "main.o:\tconfig.h util.h trace.h\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moving the configuration up to the root hides it from this row without deleting it.
    if (c.plain_scan) fs::rename(work_ / "ardvex.cfg", root_ / "ardvex.cfg");
    Result got = run(c.args);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, c.want);
    EXPECT_EQ(got.err, "");
    std::set<std::string> want_files = given;
    if (c.plain_scan) want_files.erase("ardvex.cfg");
    EXPECT_EQ(files(), want_files);  // the preprocessed main.i is gone
    // The next row needs the recipe back. The checks above are EXPECT, not ASSERT, so this line is
    // reached even when one of them fails.
    if (c.plain_scan) fs::rename(root_ / "ardvex.cfg", work_ / "ardvex.cfg");
  }
}

TEST_F(CppRecipe, APreprocessorErrorStopsTheRun) {
  std::ofstream(work_ / "broken.c") << "#include \"missing.h\"\n";
  Result got = run({"-#8", "broken.c"});
  EXPECT_EQ(got.status, 5);
  EXPECT_EQ(got.out, "Ardvex: error exit 1 from command:\n\t\"cpp  broken.c -o broken.i\".\n");
  // The wording of the message belongs to the machine's preprocessor, so just the header name is
  // looked for.
  EXPECT_NE(got.err.find("missing.h"), std::string::npos) << got.err;
}

}  // namespace
}  // namespace ardvex::exec::testing
