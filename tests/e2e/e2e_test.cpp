// The end-to-end runner: every case of tests/e2e/cases/*.txt runs the built program in a
// fresh scratch directory with an empty environment (plus what the case sets) and compares
// the exit status, standard output, standard error and every file left behind, byte for
// byte.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "e2e/case_format.h"

namespace ardvex::e2e {
namespace {

namespace fs = std::filesystem;

// Variables of the sanitizer runtime are passed on so that a sanitizer build of the
// program behaves as the test run asks; the program sees nothing else of this process.
const char* const kPassedVariables[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"};

// With ARDVEX_E2E_WINDOWS set to the path of ardvex.exe, the cases run that program under
// Wine instead (found on PATH; its own variables are passed on): the scratch directory is
// then on Wine's drive Z:, and the CR LF of the text-mode standard streams is read as LF.
const char* const kWineVariables[] = {"WINEPREFIX", "WINEDEBUG", "WINEDLLOVERRIDES"};

const char* windows_program() { return getenv("ARDVEX_E2E_WINDOWS"); }

std::string wine_path() {
  const char* path = getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/wine").c_str(), X_OK) == 0) return dir + "/wine";
  return "/usr/bin/wine";
}

std::string lf_lines(std::string text) {
  size_t at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
  return text;
}

// A case that runs away is stopped by the CPU-time limit, not by a timer.
constexpr rlim_t kCpuSeconds = 120;
// A run that waits without using the processor (an open that blocks) ends by this alarm.
constexpr unsigned kWallSeconds = 300;

std::vector<Case> load_cases() {
  std::vector<Case> all;
  fs::path dir = fs::path(ARDVEX_SOURCE_DIR) / "tests" / "e2e" / "cases";
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::vector<Case> cases = parse_case_file(file.stem().string(), file.string());
    if (cases.empty()) {
      Case empty;
      empty.topic = file.stem().string();
      empty.name = "no cases";
      empty.error = "the file holds no \"=== \" line";
      cases.push_back(empty);
    }
    all.insert(all.end(), cases.begin(), cases.end());
  }
  // Test names come from the topic and the case name; a repeated name is a fault of the
  // case file (and is given a distinct test name so that the others still run).
  std::set<std::string> seen;
  for (Case& c : all) {
    std::string id = c.topic + "_" + c.name;
    for (char& ch : id)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    if (!seen.insert(id).second) {
      if (c.error.empty()) c.error = "a second case named \"" + c.name + "\"";
      int n = 2;
      while (!seen.insert(id + "_" + std::to_string(n)).second) ++n;
      id += "_" + std::to_string(n);
    }
    c.id = id;
  }
  return all;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// The scratch directory as a DOS-style name: C: (Z: under Wine), then each component cut
// to 8.3 and in upper case, joined with "\".
std::string dos_form(const fs::path& path) {
  std::string out = windows_program() ? "Z:" : "C:";
  for (const fs::path& part : path.relative_path()) {
    std::string name = part.string();
    size_t dot = name.find('.');
    std::string base = name.substr(0, std::min<size_t>(dot, 8));
    if (dot != std::string::npos) base += "." + name.substr(dot + 1, 3);
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += "\\" + base;
  }
  if (out.size() == 2) out += "\\";
  return out;
}

struct Scratch {
  fs::path root;  // holds work/ and the captured streams
  fs::path work;  // the program's current directory
  // {scratch} is the host path the program sees: under Wine on drive Z: ("Z:/tmp/...").
  std::string expand(const std::string& text) const {
    const std::string host = windows_program() ? "Z:" + work.string() : work.string();
    return replace_all(replace_all(text, "{scratch-dos}", dos_form(work)), "{scratch}", host);
  }
};

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_whole(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

struct Outcome {
  int status = -1;
  std::string out, err;
  std::string failure;  // the program could not be run as asked
};

// threads: the number of scanning threads the run is given (ARDVEXTHREADS).
Outcome run_program(const Case& c, const Scratch& s, const char* threads) {
  Outcome result;
  std::vector<std::string> args{ARDVEX_BINARY};
  if (windows_program()) args = {wine_path(), windows_program()};
  for (const std::string& a : c.args) args.push_back(s.expand(a));
  std::vector<std::string> env;
  for (const auto& [name, value] : c.env) env.push_back(name + "=" + s.expand(value));
  for (const char* name : kPassedVariables)
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  env.push_back(std::string("ARDVEXTHREADS=") + threads);
  if (windows_program())
    for (const char* name : kWineVariables)
      if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);

  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  fs::path in_path = c.has_stdin ? s.root / "stdin" : fs::path("/dev/null");
  if (c.has_stdin) write_whole(in_path, s.expand(c.stdin_text));
  fs::path out_path = s.root / "stdout", err_path = s.root / "stderr";

  pid_t child = fork();
  if (child < 0) {
    result.failure = "fork failed";
    return result;
  }
  if (child == 0) {
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || chdir(s.work.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    rlimit cpu{kCpuSeconds, kCpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(kWallSeconds);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  while (waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) {
    result.status = WEXITSTATUS(wstatus);
  } else if (WIFSIGNALED(wstatus)) {
    result.status = 128 + WTERMSIG(wstatus);
    result.failure = std::string("the program was killed by signal ") + strsignal(WTERMSIG(wstatus));
  }
  result.out = read_whole(out_path);
  result.err = read_whole(err_path);
  if (windows_program()) {
    result.out = lf_lines(result.out);
    result.err = lf_lines(result.err);
  }
  return result;
}

// Every file under dir (directories themselves excepted), by relative path.
std::set<std::string> files_under(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (!entry.is_directory()) names.insert(fs::relative(entry.path(), dir).generic_string());
  return names;
}

std::string case_label(const Case& c) { return c.topic + ": " + c.name; }

}  // namespace

// How gtest shows a case in its reports.
void PrintTo(const Case& c, std::ostream* out) { *out << case_label(c) << " (line " << c.line << ")"; }

namespace {

// Each case runs with many scanning threads and with one: everything the run shows must be
// the same either way.
class EndToEnd : public ::testing::TestWithParam<Case> {};
class EndToEndOneThread : public ::testing::TestWithParam<Case> {};

void run_case(const Case& c, const char* threads) {
  SCOPED_TRACE(case_label(c) + " (line " + std::to_string(c.line) + ")");
  ASSERT_TRUE(c.error.empty()) << "case file error: " << c.error;
  if (!c.only.empty() && c.only != (windows_program() ? "windows" : "posix"))
    GTEST_SKIP() << "a case for " << c.only << " only";

  std::string pattern = "/tmp/aeXXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  Scratch s{pattern, fs::path(pattern) / "work"};
  fs::create_directories(s.work);
  for (const std::string& dir : c.dirs) fs::create_directories(s.work / dir);
  for (const std::string& fifo : c.fifos) {
    fs::create_directories((s.work / fifo).parent_path());
    ASSERT_EQ(mkfifo((s.work / fifo).c_str(), 0600), 0) << fifo;
  }
  for (const FileContent& f : c.files) write_whole(s.work / f.path, s.expand(f.content));

  Outcome got = run_program(c, s, threads);
  // Under Wine a program now and then fails to start on a loaded machine: status 1 and
  // nothing on either stream. Such a start is tried again when the case expects something
  // else; nothing ran, so the case's files are as they were.
  for (int retry = 0; windows_program() && retry < 2 && got.status == 1 && got.out.empty() &&
                      got.err.empty() &&
                      (c.status != 1 || !c.stdout_text.empty() || !c.stderr_text.empty());
       ++retry)
    got = run_program(c, s, threads);
  EXPECT_TRUE(got.failure.empty()) << got.failure;
  EXPECT_EQ(got.status, c.status) << "exit status";
  EXPECT_EQ(got.out, s.expand(c.stdout_text)) << "standard output";
  EXPECT_EQ(got.err, s.expand(c.stderr_text)) << "standard error";

  // The files that must be there: the given ones unless expected changed or gone, and the
  // expected ones.
  std::map<std::string, std::string> want;
  for (const FileContent& f : c.files) want[fs::path(f.path).lexically_normal().generic_string()] = s.expand(f.content);
  for (const std::string& gone : c.expect_gone) want.erase(fs::path(gone).lexically_normal().generic_string());
  for (const FileContent& f : c.expect_files)
    want[fs::path(f.path).lexically_normal().generic_string()] = s.expand(f.content);
  std::set<std::string> present = files_under(s.work);
  // A named pipe stays where it was made; it is never read (that would block).
  for (const std::string& fifo : c.fifos) {
    const std::string path = fs::path(fifo).lexically_normal().generic_string();
    EXPECT_TRUE(fs::is_fifo(s.work / path)) << "named pipe gone after the run: " << path;
    present.erase(path);
  }
  for (const auto& [path, content] : want) {
    if (!present.count(path)) {
      ADD_FAILURE() << "file missing after the run: " << path;
      continue;
    }
    EXPECT_EQ(read_whole(s.work / path), content) << "content of " << path;
  }
  for (const std::string& path : present)
    if (!want.count(path)) ADD_FAILURE() << "file left behind: " << path;

  std::error_code ec;
  fs::remove_all(s.root, ec);
}

TEST_P(EndToEnd, Run) { run_case(GetParam(), "8"); }
TEST_P(EndToEndOneThread, Run) { run_case(GetParam(), "1"); }

std::string test_name(const ::testing::TestParamInfo<Case>& info) { return info.param.id; }

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, ::testing::ValuesIn(load_cases()), test_name);
INSTANTIATE_TEST_SUITE_P(Cases, EndToEndOneThread, ::testing::ValuesIn(load_cases()), test_name);

}  // namespace
}  // namespace ardvex::e2e
