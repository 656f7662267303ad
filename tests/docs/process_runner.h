// Running a program for the documentation tests: a given environment (nothing of the test
// process leaks in but the sanitizer runtime's options), a working directory, standard
// output and standard error captured together in the order written, as a terminal shows
// them.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ardvex::docs {

namespace fs = std::filesystem;

inline std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_whole(const fs::path& path, const std::string& content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A fresh directory /tmp/<prefix>XXXXXX (its real path) holding work/, removed at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    if (mkdtemp(pattern.data())) root_ = fs::canonical(pattern);
    work_ = root_ / "work";
    fs::create_directories(work_);
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& root() const { return root_; }
  const fs::path& work() const { return work_; }

 private:
  fs::path root_, work_;
};

struct ProcessResult {
  int status = -1;      // exit status; 128 + N when ended by signal N
  std::string output;   // standard output and standard error, interleaved
  std::string failure;  // the program could not be started
};

// The program's host path along the test process's PATH (a name with "/" as given).
inline std::optional<std::string> find_program(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    std::string dir =
        dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

// Runs argv (argv[0] a host path) in cwd with exactly env; the streams go through a file
// in capture_dir.
inline ProcessResult run_process(const std::vector<std::string>& args, std::vector<std::string> env,
                                 const fs::path& cwd, const fs::path& capture_dir,
                                 const std::string& stdin_text = "") {
  ProcessResult result;
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
  const fs::path out_path = capture_dir / "output";
  const fs::path in_path = capture_dir / "input";
  write_whole(in_path, stdin_text);
  std::vector<std::string> argv_text = args, env_text = env;
  std::vector<char*> argv, envp;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = fork();
  if (child < 0) {
    result.failure = "fork failed";
    return result;
  }
  if (child == 0) {
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // A run that goes astray is ended by its CPU-time limit, not by a timer.
    rlimit cpu{120, 120};
    setrlimit(RLIMIT_CPU, &cpu);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  while (waitpid(child, &wstatus, 0) < 0) {
  }
  if (WIFEXITED(wstatus)) {
    result.status = WEXITSTATUS(wstatus);
    if (result.status == 126 || result.status == 127)
      result.failure =
          "could not start " + args[0] + " (status " + std::to_string(result.status) + ")";
  } else if (WIFSIGNALED(wstatus)) {
    result.status = 128 + WTERMSIG(wstatus);
  }
  result.output = read_whole(out_path);
  std::error_code ec;
  fs::remove(out_path, ec);
  fs::remove(in_path, ec);
  return result;
}

}  // namespace ardvex::docs
