// A generated project of more than 3,000 sources and headers: its dependency store outgrows
// the 90-block pool of DOS style, so the store spills to its backing file, which is
// announced exactly once (native style holds it in memory). The makefile must equal the block this test computes from the tree's known
// structure, and the lines of runs over small groups of sources, each of which fits in
// memory, must be the same lines. A chain of includes thousands of levels deep is scanned
// with a small stack.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "reliability/binary_runner.h"

namespace ardvex::e2e {
namespace {

namespace fs = std::filesystem;
using reliability::files_under;
using reliability::read_file;
using reliability::run_ardvex;
using reliability::RunOptions;
using reliability::RunResult;
using reliability::Scratch;
using reliability::write_file;

constexpr int kSources = 1000;  // src/s0000.c ... and their local headers src/l0000.h ...
constexpr int kHeaders = 1000;  // inc/h0000.h ...
constexpr int kCores = 20;      // inc/c00.h ...
constexpr int kChainLength = 5; // h_j includes h_j+1 unless j + 1 starts a new group of 5
constexpr int kGroupSize = 40;  // sources per run that must fit in memory

std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// The include statements of each file, by the file's path below the project with "/".
struct Tree {
  std::map<std::string, std::vector<std::string>> includes;  // file -> included files
};

Tree make_tree() {
  Tree tree;
  for (int c = 0; c < kCores; ++c) tree.includes[numbered("inc/c%02d.h", c)] = {};
  for (int j = 0; j < kHeaders; ++j) {
    std::vector<std::string>& inc = tree.includes[numbered("inc/h%04d.h", j)];
    const int first = j % kCores;
    const int second = (first + 1 + (j / kCores) % (kCores - 1)) % kCores;  // never first
    inc.push_back(numbered("inc/c%02d.h", first));
    if ((j + 1) % kChainLength != 0 && j + 1 < kHeaders) inc.push_back(numbered("inc/h%04d.h", j + 1));
    inc.push_back(numbered("inc/c%02d.h", second));
  }
  for (int i = 0; i < kSources; ++i) {
    tree.includes[numbered("src/l%04d.h", i)] = {};
    tree.includes[numbered("src/s%04d.c", i)] = {
        numbered("src/l%04d.h", i), numbered("inc/h%04d.h", i),
        numbered("inc/h%04d.h", (i * 37 + 11) % kHeaders),
        numbered("inc/h%04d.h", (i * 101 + 500) % kHeaders)};
  }
  return tree;
}

// The text of a file: its include statements, written with the name as the includer sees
// it (a local header by its own name, the others by their base name, found along INCLUDE).
std::string file_text(const std::vector<std::string>& includes) {
  std::string text = "/* generated */\n";
  for (const std::string& path : includes)
    text += "#include \"" + fs::path(path).filename().string() + "\"\n";
  text += "int x;\n";
  return text;
}

// The dependency list of a file: each included file followed by its own list, every name
// once, in order of first appearance.
const std::vector<std::string>& deps_of(const Tree& tree, const std::string& file,
                                        std::map<std::string, std::vector<std::string>>& memo) {
  auto found = memo.find(file);
  if (found != memo.end()) return found->second;
  std::vector<std::string> list;
  auto add = [&list](const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  };
  for (const std::string& inc : tree.includes.at(file)) {
    if (std::find(list.begin(), list.end(), inc) != list.end()) continue;
    add(inc);
    for (const std::string& nested : deps_of(tree, inc, memo)) add(nested);
  }
  return memo[file] = list;
}

// One dependency line by the column rule of the makefile writer.
std::string dependency_line(const std::string& target, const std::vector<std::string>& names,
                            const std::string& eol) {
  std::string line = target + ":\t";
  size_t column = target.size() + 9;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& d = names[k];
    if (d.size() + column + 1 > 78) {
      line += "\\" + eol + "\t\t" + d;
      column = d.size() + 17;
    } else {
      line += d;
      column += d.size() + 1;
    }
    if (k + 1 < names.size()) line += " ";
  }
  return line + eol;
}

// The lines of the sources first to last (in name order, as the directory search gives
// them), names written with the style's separator.
std::string expected_lines(const Tree& tree, int first, int last, bool native) {
  std::map<std::string, std::vector<std::string>> memo;
  const std::string eol = native ? "\n" : "\r\n";
  std::string lines;
  for (int i = first; i <= last; ++i) {
    std::vector<std::string> names = deps_of(tree, numbered("src/s%04d.c", i), memo);
    if (!native)
      for (std::string& n : names) std::replace(n.begin(), n.end(), '/', '\\');
    lines += dependency_line(numbered(native ? "src/s%04d.o" : "s%04d.obj", i), names, eol);
  }
  return lines;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const std::string kNotice = "Writes the include dependencies of sources into makefiles.\n";
const std::string kSignOnDos = "Ardvex V1.3 for MSDOS\n" + kNotice;
const std::string kSignOnNative = "Ardvex V1.3 for POSIX\n" + kNotice;

class EngineSpill : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    tree_ = make_tree();
    for (const auto& [file, includes] : tree_.includes) write_file(work() / file, file_text(includes));
    given_ = files_under(work());
    ASSERT_GE(given_.size(), 2000u);
  }

  const fs::path& work() const { return scratch_.work(); }
  bool native() const { return GetParam(); }

  RunResult run(const std::vector<std::string>& args, const char* threads = nullptr) {
    RunOptions o;
    o.args = args;
    o.cwd = work();
    o.env["INCLUDE"] = "inc";
    if (threads) o.env["ARDVEXTHREADS"] = threads;
    if (native()) o.env["ARDVEXSTYLE"] = "native";
    return run_ardvex(o, scratch_.root());
  }

  Scratch scratch_;
  Tree tree_;
  std::set<std::string> given_;
};

TEST_P(EngineSpill, TheStoreSpillsOnceAndTheResultIsThatOfRunsThatFitInMemory) {
  const std::string sep = native() ? "/" : "\\";
  const std::string eol = native() ? "\n" : "\r\n";
  RunResult whole = run({"-DR", "-Fmakefile", "src" + sep + "*.c"});
  ASSERT_EQ(whole.status, 0) << reliability::describe(whole);
  EXPECT_EQ(whole.out, native() ? kSignOnNative : kSignOnDos);
  if (native()) {
    // Native style keeps up to 64 MB of the store in memory: no paging file at all.
    EXPECT_EQ(whole.err, "");
  } else {
    // The only message: the backing file announced once.
    EXPECT_EQ(count_of(whole.err, " now active.\n"), 1) << whole.err;
    EXPECT_EQ(whole.err.rfind("Ardvex: message, virtual file \"", 0), 0u) << whole.err;
    EXPECT_EQ(count_of(whole.err, "\n"), 1) << whole.err;
  }

  const std::string block = expected_lines(tree_, 0, kSources - 1, native());
  const std::string makefile = read_file(work() / "makefile");
  EXPECT_TRUE(makefile == "#UPDATE#" + eol + block + "#ENDUPDATE#" + eol)
      << "the makefile differs from the computed block; its first 2000 bytes:\n"
      << makefile.substr(0, 2000);

  // Nothing is left behind: the backing file is gone.
  std::set<std::string> after = files_under(work());
  after.erase("makefile");
  EXPECT_EQ(after, given_);

  // Small groups of sources, each run fitting in memory, give the same lines.
  std::string grouped;
  for (int first = 0; first < kSources; first += kGroupSize) {
    std::string spec;
    for (int i = first; i < first + kGroupSize && i < kSources; ++i)
      spec += (spec.empty() ? "" : "+") + std::string("src") + sep + numbered("s%04d.c", i);
    RunResult part = run({"-DR", spec});
    SCOPED_TRACE(spec);
    ASSERT_EQ(part.status, 0) << reliability::describe(part);
    EXPECT_EQ(part.err, "") << "a group of " << kGroupSize << " sources does not fit in memory";
    const std::string& sign_on = native() ? kSignOnNative : kSignOnDos;
    ASSERT_EQ(part.out.rfind(sign_on, 0), 0u) << part.out;
    grouped += part.out.substr(sign_on.size());
  }
  // Standard output has LF line ends in both styles.
  std::string block_lf;
  for (size_t k = 0; k < block.size(); ++k)
    if (!(block[k] == '\r' && k + 1 < block.size() && block[k + 1] == '\n')) block_lf += block[k];
  EXPECT_TRUE(grouped == block_lf) << "the groups' lines differ from the whole run's";
}

TEST_P(EngineSpill, TheBackingFileIsAnnouncedAmongTheWarningsWhereOneThreadAnnouncesIt) {
  // Some sources include a header that is nowhere: a warning each (DOS style), before and
  // after the store outgrows memory. Where the announcement stands among them follows how
  // much the store holds at each moment, which the threads reading ahead must not change
  // (the lists are kept as steps between name numbers, so the names must be numbered as one
  // thread numbers them).
  for (int i = 0; i < kSources; i += 25) {
    const std::string source = numbered("src/s%04d.c", i);
    write_file(work() / source, file_text(tree_.includes.at(source)) + "#include \"" +
                                    numbered("gone%04d.h", i) + "\"\n");
  }
  // Named in an argument file, which the workers read ahead of the scan.
  const std::string sep = native() ? "/" : "\\";
  std::string list;
  for (int i = 0; i < kSources; ++i) list += "src" + sep + numbered("s%04d.c", i) + "\n";
  write_file(work() / "sources.lst", list);
  RunResult one = run({"-DR", "-Fmakefile", "@sources.lst"}, "1");
  ASSERT_EQ(one.status, 0) << reliability::describe(one);
  EXPECT_EQ(count_of(one.err, " now active.\n"), native() ? 0 : 1) << one.err;
  EXPECT_EQ(count_of(one.err, "warning"), native() ? 1 : kSources / 25) << one.err;
  const std::string block = read_file(work() / "makefile");
  for (const char* threads : {"2", "8"}) {
    SCOPED_TRACE(threads);
    RunResult many = run({"-DR", "-Fmakefile", "@sources.lst"}, threads);
    EXPECT_EQ(many.status, one.status);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    EXPECT_TRUE(read_file(work() / "makefile") == block);
  }
}

// Runs the program in dir with a stack of stack_bytes; the exit status, or 128 + the signal.
int run_with_stack(const fs::path& dir, const std::vector<std::string>& args, rlim_t stack_bytes) {
  std::vector<std::string> all{ARDVEX_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string style = "ARDVEXSTYLE=native";
  char* envp[] = {style.data(), nullptr};
  pid_t pid = fork();
  if (pid == 0) {
    rlimit stack{stack_bytes, stack_bytes};
    rlimit cpu{120, 120};
    if (chdir(dir.c_str()) != 0 || setrlimit(RLIMIT_STACK, &stack) != 0) _exit(126);
    setrlimit(RLIMIT_CPU, &cpu);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

TEST(EngineDeepNesting, AChainThousandsOfLevelsDeepNeedsNoDeepStack) {
  constexpr int kDepth = 3000;
  Scratch scratch;
  write_file(scratch.work() / "main.c", "#include \"d0.h\"\n");
  std::vector<std::string> names;
  for (int i = 0; i < kDepth; ++i) {
    const std::string next = i + 1 < kDepth ? "#include \"" + numbered("d%d.h", i + 1) + "\"\n" : "";
    write_file(scratch.work() / numbered("d%d.h", i), next);
    names.push_back(numbered("d%d.h", i));
  }
  // A quarter of a megabyte: a frame per level of a few hundred bytes would run out of it.
  ASSERT_EQ(run_with_stack(scratch.work(), {"-Fmakefile", "main.c"}, 256 * 1024), 0);
  EXPECT_TRUE(read_file(scratch.work() / "makefile") ==
              "#UPDATE#\n" + dependency_line("main.o", names, "\n") + "#ENDUPDATE#\n");
}

INSTANTIATE_TEST_SUITE_P(Styles, EngineSpill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Native" : "Dos");
                         });

}  // namespace
}  // namespace ardvex::e2e
