// Real consumers of Ardvex's output: GNU make reads the block back and rebuilds what a
// header change needs, the C preprocessor's own lists are all found in Ardvex's lists, and
// Free Pascal include directives resolve. The scripts next to this file do the work (they
// run on larger trees too, by hand: see README.md); these tests run them on the committed
// fixtures and skip when a tool they need is not installed.
//
// The native-style cases that a case file of tests/e2e cannot express (symbolic links, a
// blank in a file name) are here as well.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A word for the shell, in single quotes.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

bool have_tool(const std::string& name) {
  return std::system(("command -v " + quoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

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

// A fresh directory, removed at the end of the test.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "ardvex-consumers-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line in dir; its standard output and standard error are captured.
Outcome run_in(const fs::path& dir, const std::string& command) {
  Scratch capture;
  fs::path out = capture.dir / "out", err = capture.dir / "err";
  std::string line = "cd " + quoted(dir.string()) + " && " + command + " >" + quoted(out.string()) + " 2>" +
                     quoted(err.string()) + " </dev/null";
  int raw = std::system(line.c_str());
  Outcome result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_whole(out);
  result.err = read_whole(err);
  return result;
}

// Runs one of the consumer scripts with the program under test.
Outcome run_script(const std::string& script, const std::string& arguments) {
  fs::path path = fs::path(ARDVEX_SOURCE_DIR) / "tests" / "consumers" / script;
  return run_in(fs::temp_directory_path(),
                "python3 " + quoted(path.string()) + " --ardvex " + quoted(ARDVEX_BINARY) + " " + arguments);
}

// Runs the program in native style with only that variable set (every variable becomes a
// macro, so nothing of the caller's environment may reach it).
Outcome run_native(const fs::path& dir, const std::vector<std::string>& args) {
  std::string command = "env -i ARDVEXSTYLE=native " + quoted(ARDVEX_BINARY);
  for (const std::string& a : args) command += " " + quoted(a);
  return run_in(dir, command);
}

#define REQUIRE_TOOL(name) \
  if (!have_tool(name)) GTEST_SKIP() << name << " is not installed"

// GNU make builds a project from Ardvex's block and rebuilds exactly the objects that
// depend on a changed header, native style with the built-in configuration: two x.c in two
// directories, an optional include found nowhere, a header with a blank in its name, a quote
// include inside an include directory, an extensionless C++ header and a .lds.S source; the
// block lives in an included file that a rule with a stamp regenerates.
TEST(ConsumersMake, NativeProjectRebuildsWhatAHeaderChangeNeeds) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("make");
  Outcome got = run_script("make_e2e.py", have_tool("gcc") ? "--style native" : "--style native --fake-compiler");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
}

// The same project with a makefile and a block file kept in CR LF: the block follows them.
TEST(ConsumersMake, NativeProjectWithCrLfMakefiles) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("make");
  Outcome got =
      run_script("make_e2e.py", have_tool("gcc") ? "--style native-crlf" : "--style native-crlf --fake-compiler");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
}

// A flat project of 8.3 names with a CR LF makefile, DOS style.
TEST(ConsumersMake, DosProjectWithCrLfMakefile) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("make");
  Outcome got = run_script("make_e2e.py", have_tool("gcc") ? "--style dos" : "--style dos --fake-compiler");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
}

// Every header gcc -MM lists for the sources of the C fixture is in Ardvex's list; Ardvex
// lists 11 more: the headers of the #if branches gcc did not take (<string.h>, in no search
// directory, is found nowhere and so not written). The fixture holds
// include cycles (src/cyc: a list made while a cycle was cut must not be reused for a
// source that enters the cycle elsewhere).
TEST(ConsumersPreprocessor, EveryHeaderGccListsIsListed) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("gcc");
  Outcome got = run_script("gcc_compare.py", "--fixture --strict --expect-extra 11");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
  EXPECT_NE(got.out.find("of them also in Ardvex's lists: 32 (100.00%)"), std::string::npos) << got.out;
}

// The same with one run over all sources: lists reused from the scan cache across the
// source directories are the lists a fresh scan gives.
TEST(ConsumersPreprocessor, OneRunOverAllDirectoriesGivesTheSameLists) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("gcc");
  Outcome got = run_script("gcc_compare.py", "--fixture --one-run --strict --expect-extra 11");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
}

// The same with nothing but the built-in configuration, INCLUDE and -S -DR.
TEST(ConsumersPreprocessor, TheBuiltInConfigurationListsEveryHeaderGccLists) {
  REQUIRE_TOOL("python3");
  REQUIRE_TOOL("gcc");
  Outcome got = run_script("gcc_compare.py", "--fixture --builtin --strict --expect-extra 11");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
  EXPECT_NE(got.out.find("of them also in Ardvex's lists: 32 (100.00%)"), std::string::npos) << got.out;
}

// The Pascal fixture: 10 directives resolve; 4 name an existing file the way only the
// compiler finds it (no extension, other letter case, quotes, a second directive on the
// line); 1 names no file.
TEST(ConsumersPascal, IncludeDirectivesResolve) {
  REQUIRE_TOOL("python3");
  Outcome got = run_script("fpc_includes.py", "--fixture --expect-resolved 10 --expect-unresolved 4");
  EXPECT_EQ(got.status, 0) << got.out << got.err;
}

// Symbolic links are followed: a linked header is found under the link's name, a header
// in a linked directory under the directory's link name, a linked source through a
// wildcard; a dangling link is no file.
TEST(ConsumersNative, SymbolicLinksAreFollowed) {
  Scratch s;
  ASSERT_FALSE(s.dir.empty());
  write_whole(s.dir / "real/target.h", "#include \"sibling.h\"\n");
  write_whole(s.dir / "real/next.h", "");
  write_whole(s.dir / "inc/sibling.h", "");
  write_whole(s.dir / "other/real.c", "#include \"link.h\"\n");
  write_whole(s.dir / "src/main.c",
              "#include \"link.h\"\n#include \"lnkdir/next.h\"\n#include \"dangling.h\"\n");
  fs::create_symlink("../real/target.h", s.dir / "inc/link.h");
  fs::create_symlink("missing.h", s.dir / "inc/dangling.h");
  fs::create_directory_symlink("real", s.dir / "lnkdir");
  fs::create_symlink("../other/real.c", s.dir / "src/linked.c");

  Outcome got = run_native(s.dir, {"-Q", "-DR", ".PATH.h=inc;.", "src/*.c"});
  EXPECT_EQ(got.status, 0) << got.err;
  // The link's content is read, and its include of sibling.h is found next to the link
  // (the file system's view of the path, as make has it), not next to its target. The
  // dangling link is found nowhere, so it is not written.
  EXPECT_EQ(got.out,
            "src/linked.o:\tinc/link.h inc/sibling.h\n"
            "src/main.o:\tinc/link.h inc/sibling.h lnkdir/next.h\n");
}

// A makefile that is a symbolic link is updated through it: the link stays a link and its
// target gets the block.
TEST(ConsumersNative, MakefileThroughALinkIsUpdatedInItsTarget) {
  Scratch s;
  ASSERT_FALSE(s.dir.empty());
  write_whole(s.dir / "real/Makefile.real", "all:\n");
  write_whole(s.dir / "m.c", "#include \"x.h\"\n");
  write_whole(s.dir / "x.h", "");
  fs::create_symlink("real/Makefile.real", s.dir / "Makefile");
  Outcome got = run_native(s.dir, {"-Q", "-DR", "-FMakefile", "m.c"});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_TRUE(fs::is_symlink(s.dir / "Makefile"));
  EXPECT_EQ(read_whole(s.dir / "real/Makefile.real"), "all:\n\n#UPDATE#\nm.o:\tx.h\n#ENDUPDATE#\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(s.dir / "real"), fs::directory_iterator()), 1)
      << "a temporary file was left next to the target";
}

// Blanks are written as "\ " wherever they are: in a directory of the search list and in
// the directory of the source.
TEST(ConsumersNative, BlanksAreEscaped) {
  Scratch s;
  ASSERT_FALSE(s.dir.empty());
  write_whole(s.dir / "my src/main.c", "#include \"local.h\"\n#include \"cfg.h\"\n");
  write_whole(s.dir / "my src/local.h", "");
  write_whole(s.dir / "my inc/cfg.h", "");
  Outcome got = run_native(s.dir, {"-Q", "-DR", ".PATH.h=my inc", "my src/main.c"});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out, "my\\ src/main.o:\tmy\\ src/local.h my\\ inc/cfg.h\n");
}

}  // namespace
