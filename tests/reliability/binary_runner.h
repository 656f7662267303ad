// Running the real program for the reliability tests: a scratch directory, a clean
// environment, the fault shim (tests/reliability/fault_shim.cpp) preloaded on demand, runs
// that stop themselves at a chosen step (so that two runs can be interleaved without any
// timing), and runs without root's privileges (so that permissions mean what they say).
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ardvex::reliability {

namespace fs = std::filesystem;

// The user and group a run without privileges gets when the tests run as root.
constexpr uid_t kUnprivilegedId = 65534;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const fs::path& path, const std::string& content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// A fresh directory /tmp/arXXXXXX (its real path) holding work/, removed at the end. The
// name is made of lower-case letters and digits only, as a DOS-style run writes the names
// it is given: a test that needs a directory with capitals makes one itself.
class Scratch {
 public:
  Scratch() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long state = static_cast<unsigned long long>(getpid()) * 2654435761u;
    for (int attempt = 0; attempt < 1000 && root_.empty(); ++attempt) {
      std::string name = "/tmp/ar";
      for (int i = 0; i < 6; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        name += kChars[(state >> 33) % 36];
      }
      if (::mkdir(name.c_str(), 0700) == 0) root_ = fs::canonical(name);
    }
    work_ = root_ / "work";
    fs::create_directories(work_);
  }
  ~Scratch() {
    std::error_code ec;
    // Permissions a test took away must not keep the tree.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
         it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const fs::path& root() const { return root_; }  // holds the captured streams
  const fs::path& work() const { return work_; }  // the program's working directory

  // Gives the whole tree to the unprivileged user (for runs that drop root's privileges).
  void give_away() const {
    if (geteuid() != 0) return;
    ::lchown(root_.c_str(), kUnprivilegedId, kUnprivilegedId);
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      ::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId);
  }

 private:
  fs::path root_;
  fs::path work_;
};

// The files under dir (directories excepted, symbolic links included), by relative path.
inline std::set<std::string> files_under(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    const bool directory = it->is_directory(ec) && !it->is_symlink(ec);
    if (!directory) names.insert(it->path().lexically_relative(dir).generic_string());
  }
  return names;
}

// The names in a but not in b, for messages ("" when there are none).
inline std::string extra_names(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::string out;
  for (const std::string& name : a)
    if (!b.count(name)) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// The fault shim, built once per test process with the host's C++ compiler into a scratch
// directory that goes when the process ends (or the library a build defines as
// ARDVEX_FAULT_SHIM). Empty with *error set when it cannot be built.
inline const std::string& fault_shim(std::string* error = nullptr) {
  struct Built {
    std::string path, error, dir;
    ~Built() {
      std::error_code ec;
      if (!dir.empty()) fs::remove_all(dir, ec);
    }
  };
  static const Built built = [] {
    Built b;
#ifdef ARDVEX_FAULT_SHIM
    b.path = ARDVEX_FAULT_SHIM;
#else
    std::string dir = "/tmp/arshimXXXXXX";
    if (!mkdtemp(dir.data())) {
      b.error = "mkdtemp failed";
      return b;
    }
    b.dir = dir;
    const std::string so = dir + "/fault_shim.so";
    const std::string source = std::string(ARDVEX_SOURCE_DIR) + "/tests/reliability/fault_shim.cpp";
    const char* cxx = getenv("CXX");
    const std::string command = std::string(cxx && *cxx ? cxx : "c++") +
                                " -shared -fPIC -O1 -Wall -Wextra -Werror -o " + so + " " +
                                source + " -ldl 2>" + dir + "/build.log";
    if (std::system(command.c_str()) != 0)
      b.error = "cannot build the fault shim: " + command + "\n" + read_file(dir + "/build.log");
    else
      b.path = so;
#endif
    return b;
  }();
  if (error) *error = built.error;
  return built.path;
}

struct RunOptions {
  std::vector<std::string> args;  // after the program name
  std::map<std::string, std::string> env;  // the whole environment (sanitizer options added)
  fs::path cwd;
  bool shim = false;           // preload the fault shim
  bool unprivileged = false;   // as root: run as user and group 65534
  std::string stdin_text;      // empty: /dev/null
  size_t stack_bytes = 0;      // a smaller machine stack for the run (0: as inherited)
  // unprivileged: the supplementary groups of the run (none by default).
  std::vector<gid_t> groups;
  // Where standard output goes: the captured file, /dev/full, nowhere (closed), or a pipe
  // whose reader has gone (then SIGPIPE is ignored, so that writes fail with EPIPE).
  enum class Out { captured, dev_full, closed, broken_pipe };
  Out out = Out::captured;
  // A limit on the size of the files the run writes (0: none); SIGXFSZ is then ignored, so
  // that a write past it fails as on a full disk (EFBIG) after what fitted went out.
  size_t file_size_limit = 0;
};

struct RunResult {
  int status = -1;    // exit status, or -1 when ended by a signal
  int signal = 0;     // the signal that ended it
  std::string out, err;
  std::string failure;  // the program could not be started as asked
  std::string both() const { return out + err; }
};

// A started run, possibly stopped at a step by the shim's "stop" action.
class Child {
 public:
  Child(const RunOptions& options, const fs::path& capture_dir) : capture_(capture_dir) {
    static int serial = 0;
    const std::string tag = std::to_string(getpid()) + "." + std::to_string(++serial);
    out_path_ = capture_ / ("stdout." + tag);
    err_path_ = capture_ / ("stderr." + tag);
    in_path_ = capture_ / ("stdin." + tag);
    if (!options.stdin_text.empty()) write_file(in_path_, options.stdin_text);

    std::vector<std::string> args{ARDVEX_BINARY};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::map<std::string, std::string> env = options.env;
    // One scanning thread unless a test asks for more: these tests count and interpose the
    // program's system calls.
    if (!env.count("ARDVEXTHREADS")) env["ARDVEXTHREADS"] = "1";
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* value = getenv(name); value && !env.count(name)) env[name] = value;
    if (options.shim) {
      std::string error;
      const std::string& shim = fault_shim(&error);
      if (shim.empty()) {
        failure_ = error;
        return;
      }
      env["LD_PRELOAD"] = shim;
      // A sanitizer runtime wants to come first; the shim is loaded before it.
      std::string& asan = env["ASAN_OPTIONS"];
      asan += std::string(asan.empty() ? "" : ":") + "verify_asan_link_order=0";
    }
    std::vector<std::string> env_text;
    for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    const bool drop = options.unprivileged && geteuid() == 0;
    const std::string in = options.stdin_text.empty() ? "/dev/null" : in_path_.string();

    pid_ = fork();
    if (pid_ < 0) {
      failure_ = "fork failed";
      return;
    }
    if (pid_ == 0) {
      int in_fd = ::open(in.c_str(), O_RDONLY);
      int out_fd = ::open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err_fd = ::open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
      dup2(in_fd, 0);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      if (options.out == RunOptions::Out::dev_full) {
        int full = ::open("/dev/full", O_WRONLY);
        if (full < 0 || dup2(full, 1) < 0) _exit(126);
      } else if (options.out == RunOptions::Out::closed) {
        ::close(1);
      } else if (options.out == RunOptions::Out::broken_pipe) {
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], 1) < 0) _exit(126);
        ::close(ends[0]);
        ::close(ends[1]);
        signal(SIGPIPE, SIG_IGN);  // an ignored signal stays ignored across exec
      }
      if (drop && (setgroups(options.groups.size(), options.groups.data()) != 0 ||
                   setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0))
        _exit(125);
      if (chdir(options.cwd.c_str()) != 0) _exit(124);
      // A run that goes astray is ended by its CPU-time limit; one that blocks for good (on a
      // FIFO, say) by an alarm long after any sound run has ended. Neither is a measurement.
      rlimit cpu{120, 120};
      setrlimit(RLIMIT_CPU, &cpu);
      alarm(300);
      if (options.file_size_limit) {
        rlimit size{options.file_size_limit, options.file_size_limit};
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_IGN);
      }
      if (options.stack_bytes) {
        rlimit stack{options.stack_bytes, options.stack_bytes};
        setrlimit(RLIMIT_STACK, &stack);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      int ignored;
      waitpid(pid_, &ignored, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits until the child stops itself (true) or ends (false; finish() then reports it).
  bool wait_stopped() {
    if (pid_ <= 0) return false;
    int wstatus = 0;
    while (waitpid(pid_, &wstatus, WUNTRACED) < 0 && errno == EINTR) {
    }
    if (WIFSTOPPED(wstatus)) return true;
    reaped_ = true;
    final_status_ = wstatus;
    return false;
  }

  // Continues a stopped child, waits for its end and collects what it printed.
  RunResult finish() {
    RunResult result;
    result.failure = failure_;
    if (pid_ <= 0) return result;
    int wstatus = final_status_;
    if (!reaped_) {
      ::kill(pid_, SIGCONT);
      for (;;) {
        if (waitpid(pid_, &wstatus, WUNTRACED) < 0) {
          if (errno == EINTR) continue;
          break;
        }
        if (!WIFSTOPPED(wstatus)) break;
        ::kill(pid_, SIGCONT);  // stopped at a later step as well: let it go on
      }
      reaped_ = true;
    }
    if (WIFEXITED(wstatus)) {
      result.status = WEXITSTATUS(wstatus);
      if (result.status == 124 || result.status == 125 || result.status == 126 ||
          result.status == 127)
        result.failure = "the program could not be started (status " +
                         std::to_string(result.status) + ")";
    } else if (WIFSIGNALED(wstatus)) {
      result.signal = WTERMSIG(wstatus);
    }
    result.out = read_file(out_path_);
    result.err = read_file(err_path_);
    std::error_code ec;
    fs::remove(out_path_, ec);
    fs::remove(err_path_, ec);
    fs::remove(in_path_, ec);
    return result;
  }

 private:
  fs::path capture_, out_path_, err_path_, in_path_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int final_status_ = 0;
  std::string failure_;
};

// Runs the program to its end; the streams are captured in capture_dir.
inline RunResult run_ardvex(const RunOptions& options, const fs::path& capture_dir) {
  Child child(options, capture_dir);
  return child.finish();
}

// A short description of a result for failure messages.
inline std::string describe(const RunResult& r) {
  std::ostringstream text;
  if (!r.failure.empty()) text << "[" << r.failure << "] ";
  if (r.signal)
    text << "killed by signal " << r.signal;
  else
    text << "status " << r.status;
  text << "\n--- stdout\n" << r.out << "--- stderr\n" << r.err;
  return text.str();
}

}  // namespace ardvex::reliability
