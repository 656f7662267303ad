// Resource bounds with inputs too large for a case file: 100,000-character lines in every
// reader, NUL bytes where text is expected, deep filter nesting, a deep include chain under
// a small machine stack, a wide include graph. Each run ends normally or with its message;
// none may crash, and none may let a piece of a long line act as a line of its own.
// The small bounds (expansion, .INCLUDE nesting, the regex step budget, binary files) are
// end-to-end cases in tests/e2e/cases/reliability_bounds.txt.
#include <gtest/gtest.h>

#include "reliability/binary_runner.h"

namespace ardvex::reliability {
namespace {

constexpr size_t kLong = 100000;
const std::string kSignOn =
    "Ardvex V1.3 for MSDOS\nWrites the include dependencies of sources into makefiles.\n";

class Bounds : public ::testing::Test {
 protected:
  void SetUp() override { write_file(work() / "defs.h", ""); }

  const fs::path& work() const { return scratch_.work(); }

  RunResult run(std::vector<std::string> args, size_t stack_bytes = 0) {
    RunOptions o;
    o.args = std::move(args);
    o.cwd = work();
    o.stack_bytes = stack_bytes;
    return run_ardvex(o, scratch_.root());
  }

  Scratch scratch_;
};

// A run that ended by itself, with its status.
void expect_ended(const RunResult& r, int status) {
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  EXPECT_EQ(r.signal, 0) << describe(r).substr(0, 2000);
  EXPECT_EQ(r.status, status) << describe(r).substr(0, 2000);
}

// True when text holds a run of 40 copies of c: a fragment of a long line that leaked.
bool holds_run(const std::string& text, char c) { return text.find(std::string(40, c)) != std::string::npos; }

TEST_F(Bounds, LongLinesInEveryReader) {
  const std::string xs(kLong, 'x');
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    std::string want_out;         // all of standard output
    std::string want_makefile;    // "" when no makefile is written
  };
  const std::string head = "L" + xs + "\n";
  const std::string tail = "T" + xs;
  const std::vector<Case> cases = {
      {"description file: a 100,000-character definition",
       {{"long.gen", "X=" + xs + "\n%echo [$(X)]\n"}, {"main.c", "#include \"defs.h\"\n"}},
       {"-Mlong.gen", "main.c"},
       kSignOn + "[" + xs + "]\nmain.obj:\tdefs.h\n", ""},
      {"argument file: a 100,000-character word before an ordinary one",
       {{"args.rsp", xs + ".c\nmain.c\n"}, {"main.c", "#include \"defs.h\"\n"}},
       {"@args.rsp"},
       kSignOn + "main.obj:\tdefs.h\n", ""},
      // Lines are read in pieces: no piece of the long line may start an include of its own.
      {"source: a 100,000-character line, and an include of a 100,000-character name",
       {{"main.c", xs + "\n#include \"defs.h\"\n#include \"" + std::string(kLong, 'y') + ".h\"\n"}},
       {"main.c"},
       kSignOn + "main.obj:\tdefs.h\n", ""},
      {"makefile: 100,000-character lines before and after the block",
       {{"main.c", "#include \"defs.h\"\n"},
        {"makefile", head + "#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\n" + tail + "\n"}},
       {"-Fmakefile", "main.c"},
       kSignOn, head + "#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\n" + tail + "\r\n"},
      // Read in pieces and joined: the rest of the long line must not become a line of its
      // own (an unknown keyword). .RQSCFG also turns the brackets on.
      {"rqs.cfg: a 100,000-character ALIAS line",
       {{"p.gen", ".RQSCFG\n"}, {"rqs.cfg", "ALIAS LONG " + xs + "\nALIAS SRC main.c\n"},
        {"args.rsp", "$(SRC)\n"}, {"main.c", "#include \"defs.h\"\n"}},
       {"-Mp.gen", "@args.rsp"},
       kSignOn + "main.obj:\t[defs.h]\n", ""},
      // The run file is named on the second line: the long object line must not spill into it.
      {"linker file: a 100,000-character object line",
       {{"project.lnk", "main.obj /" + xs + "\nprog\n\n\n"},
        {"main.c", "#include \"defs.h\"\n"}, {"main.obj", ""}, {"prog.exe", ""}},
       {"-L"},
       kSignOn + "main.obj:\tdefs.h\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, content] : c.files) write_file(work() / name, content);
    RunResult r = run(c.args);
    expect_ended(r, 0);
    EXPECT_TRUE(r.out == c.want_out) << "standard output: " << r.out.substr(0, 400);
    EXPECT_FALSE(holds_run(r.err, 'y')) << r.err.substr(0, 400);
    EXPECT_EQ(r.err.find("unknown configuration parameter"), std::string::npos) << r.err.substr(0, 400);
    if (!c.want_makefile.empty()) {
      EXPECT_TRUE(read_file(work() / "makefile") == c.want_makefile) << "the makefile";
    }
    for (const auto& [name, content] : c.files) fs::remove(work() / name);
  }
}

// NUL bytes end nothing early and shorten no name: the text around them is read as usual.
TEST_F(Bounds, NulBytesInEveryReader) {
  const std::string nul(1, '\0');
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    std::string want_out;
    std::string want_makefile;
  };
  const std::string before = "all:" + nul + "x\r\n#UPDATE#\r\n";
  const std::vector<Case> cases = {
      {"argument file",
       {{"args.rsp", nul + nul + "\nmain.c\n"}, {"main.c", "#include \"defs.h\"\n"}},
       {"@args.rsp"},
       kSignOn + "main.obj:\tdefs.h\n", ""},
      {"makefile: before the block byte for byte, after it line for line",
       {{"main.c", "#include \"defs.h\"\n"},
        {"makefile", before + "old" + nul + "\r\n#ENDUPDATE#\r\nrule:" + nul + "\n"}},
       {"-Fmakefile", "main.c"},
       kSignOn, before + "main.obj:\tdefs.h\r\n#ENDUPDATE#\r\nrule:" + nul + "\r\n"},
      {"linker file",
       {{"project.lnk", "main.obj\n" + nul + "\n\n\n"},
        {"main.c", "#include \"defs.h\"\n"}, {"main.obj", ""}},
       {"-L"},
       "", ""},  // whatever it prints, it must end normally
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, content] : c.files) write_file(work() / name, content);
    RunResult r = run(c.args);
    EXPECT_EQ(r.signal, 0) << describe(r);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    if (!c.want_out.empty()) {
      EXPECT_EQ(r.status, 0) << describe(r);
      EXPECT_EQ(r.out, c.want_out);
    }
    if (!c.want_makefile.empty()) {
      EXPECT_EQ(read_file(work() / "makefile"), c.want_makefile);
    }
    for (const auto& [name, content] : c.files) fs::remove(work() / name);
  }
}

// Filter nesting is limited by memory only.
TEST_F(Bounds, DeepFilterNesting) {
  struct Case {
    std::string name;
    std::string text;
  };
  const int depth = 100000;
  std::string ifs, foreachs;
  for (int i = 0; i < depth; ++i) ifs += "%if 1\n";
  ifs += "X=deep\n";
  for (int i = 0; i < depth; ++i) ifs += "%endif\n";
  // One value per loop, so that the loops nest without multiplying.
  for (int i = 0; i < 20000; ++i) foreachs += "%foreach V" + std::to_string(i) + " a\n";
  foreachs += "X=deep\n";
  for (int i = 0; i < 20000; ++i) foreachs += "%endfor\n";
  const std::vector<Case> cases = {
      {"100,000 nested %if", ifs + "%echo $(X)\n"},
      {"100,000 nested %if left open", ifs.substr(0, ifs.size() - 7) + "%echo $(X)\n"},
      {"20,000 nested %foreach", foreachs + "%echo $(X)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(work() / "deep.gen", c.text);
    RunResult r = run({"-Mdeep.gen"});
    if (c.name.find("left open") != std::string::npos) {
      expect_ended(r, 5);
      EXPECT_EQ(r.out, kSignOn + "deep\nArdvex: Open filter constructs in file \"deep.gen\".\n");
    } else {
      expect_ended(r, 0);
      EXPECT_EQ(r.out, kSignOn + "deep\n");
    }
  }
}

// Nested scanning must not recurse on the machine stack: a 3,000-deep include chain is
// scanned with a 256 KB stack (a recursive scan needs far more than 85 bytes per level).
TEST_F(Bounds, ADeepIncludeChainUnderASmallStack) {
  const int depth = 3000;
  std::string want = "main.obj:\t";
  size_t column = 17;
  for (int i = 0; i < depth; ++i) {
    char name[16], next[16];
    snprintf(name, sizeof name, "h%05d.h", i);
    snprintf(next, sizeof next, "h%05d.h", i + 1);
    write_file(work() / name, i + 1 < depth ? "#include \"" + std::string(next) + "\"\n" : "");
    // The column rule of dependency lines, for names of 8 characters.
    if (8 + column + 1 > 78) {
      want += "\\\n\t\t";
      column = 8 + 17;
    } else {
      column += 8 + 1;
    }
    want += name;
    want += i + 1 < depth ? " " : "\n";
  }
  write_file(work() / "main.c", "#include \"h00000.h\"\n");
  RunResult r = run({"main.c"}, 256 * 1024);
  expect_ended(r, 0);
  EXPECT_TRUE(r.out == kSignOn + want) << r.out.substr(0, 600);
}

// A wide graph: 30 layers of 10 headers, each including every header of the next layer.
// Without reuse of nested scans there would be 10^30 paths; with it the run is short.
TEST_F(Bounds, AWideIncludeGraph) {
  const int layers = 30, width = 10;
  auto name = [](int layer, int k) {
    char text[16];
    snprintf(text, sizeof text, "l%02dw%02d.h", layer, k);
    return std::string(text);
  };
  std::string main;
  for (int k = 0; k < width; ++k) main += "#include \"" + name(0, k) + "\"\n";
  write_file(work() / "main.c", main);
  for (int layer = 0; layer < layers; ++layer)
    for (int k = 0; k < width; ++k) {
      std::string text;
      if (layer + 1 < layers)
        for (int j = 0; j < width; ++j) text += "#include \"" + name(layer + 1, j) + "\"\n";
      write_file(work() / name(layer, k), text);
    }
  RunResult r = run({"main.c"});
  expect_ended(r, 0);
  // Every header once: 300 names of 8 characters.
  for (int layer = 0; layer < layers; ++layer)
    for (int k = 0; k < width; ++k) {
      const std::string n = name(layer, k);
      const size_t first = r.out.find(n);
      EXPECT_NE(first, std::string::npos) << n;
      EXPECT_EQ(r.out.find(n, first + 1), std::string::npos) << n << " listed twice";
    }
}

}  // namespace
}  // namespace ardvex::reliability
