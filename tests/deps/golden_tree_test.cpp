// The whole engine on a generated tree, compared with stored expected output: the dependency
// block, the program's messages and its status must stay byte for byte what they were when
// the expected files were made, whatever is done to make the engine faster. The tree is
// small but awkward: layered headers reached along a search list, a header included through
// several paths, quoted includes that resolve differently from different includers, include
// cycles, missing headers, names that make must read escaped, symbolic links (one dangling),
// a FIFO and a directory named like headers, CR LF lines, a Ctrl-Z, a line longer than a
// piece. Its lists are long enough for the dependency store to outgrow the memory pool.
//
// A last test runs over a tree that a command changes while the program runs.
//
// Each case runs the real program in a fresh scratch directory. The expected files are
// tests/deps/golden/<case>.mk (the makefile written) and <case>.log (standard output, then
// standard error without the announcement of the paging file, whose path is the scratch
// directory's). With ARDVEX_GOLDEN_UPDATE=1 in the environment the test writes them from
// the binary under test instead of comparing: do that only with a build whose output is
// known to be right.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "reliability/binary_runner.h"

namespace ardvex::deps {
namespace {

namespace fs = std::filesystem;
using reliability::read_file;
using reliability::RunOptions;
using reliability::RunResult;
using reliability::Scratch;
using reliability::write_file;

constexpr int kLayers = 4;         // inc/l0 ... inc/l3
constexpr int kPerLayer = 100;     // headers in each layer
constexpr int kDiamonds = 8;       // inc/common/d0.h ...: shared by many headers
constexpr int kArch = 20;          // arch/asm/a00.h ...: the second search directory
constexpr int kSourceDirs = 4;     // src/d0 ... src/d3
constexpr int kSourcesPerDir = 9;  // src/dJ/s000.c ...

// splitmix64: the same numbers on every host.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint64_t state_;
};

std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

std::string header_name(int layer, int index) {
  return numbered("l%d/", layer) + numbered("h%03d.h", index);
}

// Plain C lines holding no include statement.
std::string filler(Random& random, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    switch (random.below(3)) {
      case 0:
        text += "/* part " + std::to_string(i) + " of this unit */\n";
        break;
      case 1:
        text += "#define VALUE_" + std::to_string(random.below(100000)) + " 1\n";
        break;
      default:
        text += "extern int item_" + std::to_string(random.below(100000)) + "(int);\n";
    }
  }
  return text;
}

// The files of the tree: path below the project -> content.
std::map<std::string, std::string> make_tree() {
  Random random(2024);
  std::map<std::string, std::string> files;
  files["project.gen"] = ".PATH.h=inc;arch\n.PATH.c=inc;arch\n";

  for (int i = 0; i < kDiamonds; ++i) {
    std::string text = "#ifndef D" + std::to_string(i) + "\n";
    if (i % 2 == 0 && i + 1 < kDiamonds) text += numbered("#include <common/d%d.h>\n", i + 1);
    files[numbered("inc/common/d%d.h", i)] = text + filler(random, 3) + "#endif\n";
  }
  for (int i = 0; i < kArch; ++i) {
    std::string text;
    if (random.chance(50)) text += numbered("#include <common/d%d.h>\n", random.below(kDiamonds));
    if (i % 7 == 3) text += "#include \"asm/missing.h\"\n";
    files[numbered("arch/asm/a%02d.h", i)] = text + filler(random, 4);
  }

  for (int layer = 0; layer < kLayers; ++layer) {
    for (int index = 0; index < kPerLayer; ++index) {
      std::string text = "#ifndef GUARD_" + std::to_string(layer * kPerLayer + index) + "\n";
      if (layer + 1 < kLayers) {
        for (int k = 0; k < 2; ++k) {
          const int target = random.below(kPerLayer);
          const int next = layer + 1 + (layer + 2 < kLayers && random.chance(30) ? 1 : 0);
          switch (random.below(4)) {
            case 0:  // a system include along the search list
            case 1:
              text += "#include <" + header_name(next, target) + ">\n";
              break;
            case 2:  // a user include: not next to this header, so found along the list
              text += "# include \"" + header_name(next, target) + "\"\n";
              break;
            default:  // the same layer, found in the header's own directory
              text += numbered("#include \"h%03d.h\"\n", (index + 1 + target % 5) % kPerLayer);
          }
        }
      } else if (random.chance(4)) {
        // A cycle: the last layer goes back up.
        text += "#include <" + header_name(1, random.below(kPerLayer)) + ">\n";
      }
      if (random.chance(25)) text += numbered("#include <common/d%d.h>\n", random.below(kDiamonds));
      if (random.chance(10)) text += numbered("#include <asm/a%02d.h>\n", random.below(kArch));
      // Resolved through the includer chain: the source's own directory decides.
      if (random.chance(8)) text += "#include \"cfg.h\"\n";
      if (random.chance(4)) text += numbered("#include \"nosuch%03d.h\"\n", index);
      if (random.chance(3)) text += numbered("#include <sys/none%d.h>\n", layer);
      text += filler(random, 2 + random.below(6)) + "#endif\n";
      files["inc/" + header_name(layer, index)] = text;
    }
  }

  // Names make reads only escaped, letter case, and files that are no plain headers.
  files["inc/cost$1.h"] = "#include \"x#y.h\"\n";
  files["inc/x#y.h"] = "#include <l3/h000.h>\n";
  files["inc/Mixed.H"] = "int mixed;\n";
  files["inc/cfg.h"] = "/* used where a source directory has none */\n";

  // Each source directory has its own cfg.h (or none), so a header that includes "cfg.h"
  // gets another one from each directory.
  files["src/d0/cfg.h"] = "#include \"leaf.h\"\n#include <common/d1.h>\n";
  files["src/d0/leaf.h"] = "int leaf;\n";
  files["src/d1/cfg.h"] = "#include \"leaf.h\"\n";  // no leaf.h here
  files["src/d3/cfg.h"] = "#include \"../shared/rel.h\"\n";
  files["src/shared/rel.h"] = "#include \"rel2.h\"\n#include \"cfg.h\"\n";
  files["src/shared/rel2.h"] = "#include \"rel.h\"\n";

  for (int d = 0; d < kSourceDirs; ++d) {
    for (int s = 0; s < kSourcesPerDir; ++s) {
      const int n = d * kSourcesPerDir + s;
      std::string text = "#include \"cfg.h\"\n";
      for (int k = 0; k < 5; ++k)
        text += "#include <" + header_name(random.below(2), random.below(kPerLayer)) + ">\n";
      if (random.chance(30)) text += numbered("#include <asm/a%02d.h>\n", random.below(kArch));
      switch (n % 6) {
        case 0:
          text += "#include \"cost$1.h\"\n#include \"Mixed.H\"\n";
          break;
        case 1:
          text += "#include <link.h>\n#include <dangling.h>\n#include \"pipe.h\"\n";
          break;
        case 2:
          text += "#include <adir.h>\n#include \"sys/types.h\"\n";
          break;
        case 3:
          text += numbered("#include \"s%03d.c\"\n", n);  // includes itself
          break;
        default:
          break;
      }
      text += filler(random, 5);
      if (n == 4) {
        // CR LF line ends, and a Ctrl-Z: nothing after it is read.
        text = "#include <l0/h001.h>\r\n#include \"cfg.h\"\r\n\x1a#include <l0/h002.h>\r\n";
      }
      if (n == 5) {
        // The first piece of a long line holds an include; one that starts past 510
        // characters is in a piece of its own, which does not start with "#" here, and
        // does where it starts exactly at 510.
        text += "#include <l1/h050.h>" + std::string(600, ' ') + "\n";
        text += std::string(505, 'x') + "#include <l1/h051.h>\n";
        text += std::string(510, 'y') + "#include <l1/h052.h>\n";
        // Indented and spaced statements; a NUL byte hides what follows it.
        text += "\t#include <l1/h053.h>\n   #   include \"cfg.h\"\n";
        text += std::string("#include <l1/h054.h>\0#include <l1/h055.h>\n", 42);
        // Lines of 509 and 510 characters before their line feed.
        text += "#include <l1/h056.h>" + std::string(489, ' ') + "\n";
        text += "#include <l1/h057.h>" + std::string(490, ' ') + "\r\n";
      }
      files[numbered("src/d%d/", d) + numbered("s%03d.c", n)] = text;
    }
  }
  return files;
}

// Writes the tree into work, with the entries that are no regular files.
void write_tree(const fs::path& work) {
  for (const auto& [path, content] : make_tree()) write_file(work / path, content);
  fs::create_symlink("l0/h000.h", work / "inc/link.h");
  fs::create_symlink("nowhere.h", work / "inc/dangling.h");
  ASSERT_EQ(::mkfifo((work / "inc/pipe.h").c_str(), 0644), 0);
  fs::create_directories(work / "inc/adir.h");
  std::string list;
  for (int d = 1; d < kSourceDirs; ++d)
    for (int s = 0; s < kSourcesPerDir; ++s)
      list += numbered("src/d%d/", d) + numbered("s%03d.c", d * kSourcesPerDir + s) + "\n";
  write_file(work / "sources.lst", list);
}

struct Case {
  const char* name;  // the expected files' name
  bool native;
  std::vector<std::string> flags;
  bool quote_chain = false;  // native style with the includer-chain rule for quote includes
};

const Case kCases[] = {
    {"native_S_DR", true, {"-S", "-DR"}},
    {"native_S_DI", true, {"-S", "-DI"}},
    {"native_DR", true, {"-DR"}},
    {"native_DR_N", true, {"-DR", "-N"}},
    {"dos_S_DR", false, {"-S", "-DR"}},
    {"dos_S_DI", false, {"-S", "-DI"}},
    {"native_S_DR_chain", true, {"-S", "-DR"}, true},
    {"native_S_DI_chain", true, {"-S", "-DI"}, true},
    {"native_DR_chain", true, {"-DR"}, true},
};

fs::path golden_dir() { return fs::path(ARDVEX_SOURCE_DIR) / "tests/deps/golden"; }

// Standard output and standard error, without the paging file's announcement.
std::string log_of(const RunResult& r) {
  std::string err;
  size_t pos = 0;
  while (pos < r.err.size()) {
    size_t end = r.err.find('\n', pos);
    end = end == std::string::npos ? r.err.size() : end + 1;
    std::string line = r.err.substr(pos, end - pos);
    if (line.find(": message, virtual file \"") == std::string::npos) err += line;
    pos = end;
  }
  return "status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + err;
}

class GoldenTree : public ::testing::TestWithParam<Case> {};

// threads: the scanning threads the run is given (ARDVEXTHREADS); the stored files are
// written from a run on one.
void check_against_stored(const Case& c, const char* threads) {
  Scratch scratch;
  write_tree(scratch.work());
  if (::testing::Test::HasFatalFailure()) return;

  RunOptions o;
  o.cwd = scratch.work();
  if (c.native) o.env["ARDVEXSTYLE"] = "native";
  o.env["ARDVEXTHREADS"] = threads;
  o.args = c.flags;
  if (c.quote_chain) {
    write_file(scratch.work() / "chain.gen", ".QUOTE_CHAIN\n");
    o.args.push_back("-Mchain.gen");
  }
  for (const char* arg : {"-Mproject.gen", "-Fmakefile", "src/d0/*.c", "@sources.lst"})
    o.args.push_back(arg);
  const RunResult r = reliability::run_ardvex(o, scratch.root());
  ASSERT_TRUE(r.failure.empty()) << r.failure;
  const std::string makefile = read_file(scratch.work() / "makefile");
  const std::string log = log_of(r);
  auto has = [&](const char* flag) {
    return std::find(c.flags.begin(), c.flags.end(), flag) != c.flags.end();
  };
  if (has("-S") && !has("-N") && !c.native) {
    // The lists outgrow the 90-block pool of DOS style: the spill path of the store is part
    // of what is compared (native style holds up to 64 MB in memory).
    EXPECT_NE(r.err.find(" now active.\n"), std::string::npos) << "the store did not spill";
  }

  const fs::path mk = golden_dir() / (std::string(c.name) + ".mk");
  const fs::path lg = golden_dir() / (std::string(c.name) + ".log");
  if (const char* update = std::getenv("ARDVEX_GOLDEN_UPDATE");
      update && *update == '1' && std::string(threads) == "1") {
    write_file(mk, makefile);
    write_file(lg, log);
    GTEST_SKIP() << "wrote " << mk << " and " << lg;
  }
  ASSERT_TRUE(fs::exists(mk)) << mk << " is missing";
  const std::string want = read_file(mk);
  // Where they differ, for the message: the first line that is not the same.
  size_t at = 0;
  while (at < want.size() && at < makefile.size() && want[at] == makefile[at]) ++at;
  const size_t line_start = want.rfind('\n', at == 0 ? 0 : at - 1);
  const size_t from = line_start == std::string::npos ? 0 : line_start + 1;
  EXPECT_TRUE(makefile == want) << "the makefile differs from " << mk << " at byte " << at
                                << "; expected from there:\n"
                                << want.substr(from, 300) << "\ngot:\n"
                                << makefile.substr(from, 300);
  EXPECT_EQ(log, read_file(lg));
}

TEST_P(GoldenTree, OutputIsByteForByteTheStoredOne) { check_against_stored(GetParam(), "1"); }

// Reading ahead, laying out the lines and writing them on other threads changes nothing.
TEST_P(GoldenTree, ManyThreadsGiveTheSameBytes) { check_against_stored(GetParam(), "8"); }

// What the engine keeps about the disk (listings, where names resolved to) holds only until
// a command runs: a header that the command made before the second source is found for it,
// though the same include was not found for the first (and so not written for it).
TEST(ChangingTree, AHeaderMadeBetweenTwoSourcesIsFoundForTheSecond) {
  Scratch scratch;
  const fs::path& work = scratch.work();
  write_file(work / "project.gen",
             ".PREPROCESS\n"
             ".SYS.i=^\\#include[ \\t]*<@[^>]*@>\n"
             ".PATH.h=inc\n"
             ".PROCESS.c: $*.i\n"
             "    @cp $@ $<\n"
             "    @test -f seen && touch inc/late.h; touch seen\n");
  write_file(work / "a.c", "#include <late.h>\n");
  write_file(work / "b.c", "#include <late.h>\n");
  fs::create_directories(work / "inc");
  RunOptions o;
  o.cwd = work;
  o.env["ARDVEXSTYLE"] = "native";
  o.env["PATH"] = "/usr/bin:/bin";
  o.args = {"-Q", "-S", "-DR", "-Mproject.gen", "-Fmakefile", "a.c", "b.c"};
  const RunResult r = reliability::run_ardvex(o, scratch.root());
  ASSERT_EQ(r.status, 0) << reliability::describe(r);
  EXPECT_TRUE(fs::exists(work / "inc/late.h"));
  EXPECT_EQ(read_file(work / "makefile"),
            "#UPDATE#\nb.o:\tinc/late.h\n#ENDUPDATE#\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTree, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ardvex::deps
