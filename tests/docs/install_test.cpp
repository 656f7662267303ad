// The installed layout and the manual page: `cmake --install` of the build this test
// belongs to puts the program in bin/ and the manual page in share/man/man1/ of any
// prefix, and the manual page renders without a single warning.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "diag/messages.h"
#include "docs/process_runner.h"

namespace ardvex::docs {
namespace {

// The build directory: the program is <build>/src/ardvex.
fs::path build_directory() { return fs::path(ARDVEX_BINARY).parent_path().parent_path(); }

fs::path manual_page() { return fs::path(ARDVEX_SOURCE_DIR) / "docs" / "ardvex.1"; }

std::vector<std::string> plain_environment() {
  const char* path = getenv("PATH");
  return {std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
}

TEST(InstallTest, ProgramAndManualPageGoUnderThePrefix) {
  std::optional<std::string> cmake = find_program("cmake");
  if (!cmake) GTEST_SKIP() << "no cmake on this machine";
  ScratchDir scratch("in");
  const fs::path prefix = scratch.root() / "prefix";
  ProcessResult result =
      run_process({*cmake, "--install", build_directory().string(), "--prefix", prefix.string()},
                  plain_environment(), scratch.work(), scratch.root());
  ASSERT_EQ(result.status, 0) << result.output;

  const fs::path program = prefix / "bin" / "ardvex";
  struct stat st {};
  ASSERT_EQ(stat(program.c_str(), &st), 0) << program;
  EXPECT_TRUE(st.st_mode & S_IXUSR) << "the installed program is not executable";
  EXPECT_EQ(read_whole(prefix / "share" / "man" / "man1" / "ardvex.1"), read_whole(manual_page()));

  // The installed program is the one that was built.
  ProcessResult version =
      run_process({program.string(), "--version"}, {}, scratch.work(), scratch.root());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "Ardvex V1.3 (dos style)\n");
}

// Each formatter that is present checks the page: no output at all means no warning.
TEST(ManualPageTest, RendersWithoutWarnings) {
  struct Checker {
    const char* program;
    std::vector<std::string> args;
  } checkers[] = {
      {"groff", {"-man", "-ww", "-z"}},
      {"mandoc", {"-Tlint"}},
  };
  int ran = 0;
  for (const Checker& checker : checkers) {
    SCOPED_TRACE(checker.program);
    std::optional<std::string> found = find_program(checker.program);
    if (!found) continue;
    std::vector<std::string> args{*found};
    args.insert(args.end(), checker.args.begin(), checker.args.end());
    args.push_back(manual_page().string());
    ScratchDir scratch("mp");
    ProcessResult result = run_process(args, plain_environment(), scratch.work(), scratch.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    ++ran;
  }
  if (ran == 0) GTEST_SKIP() << "neither groff nor mandoc on this machine";
}

// The page covers what the program offers: every flag of the help text (so that a flag
// added there without a word here fails), the extensions, the environment variables the
// program reads, its files and every exit status.
TEST(ManualPageTest, NamesEveryFlagVariableFileAndStatus) {
  const std::string page = read_whole(manual_page());
  std::vector<std::string> needed;
  const diag::Msg help_lines[] = {diag::Msg::DrvHelp03, diag::Msg::DrvHelp04, diag::Msg::DrvHelp05,
                                  diag::Msg::DrvHelp06, diag::Msg::DrvHelp07, diag::Msg::DrvHelp08,
                                  diag::Msg::DrvHelp09, diag::Msg::DrvHelp10, diag::Msg::DrvHelp11,
                                  diag::Msg::DrvHelp12, diag::Msg::DrvHelp13};
  for (diag::Msg line : help_lines) {
    // "-DA           Use ..." gives "\-DA" as the page writes it; "-C[<file>]" gives "\-C".
    std::string flag = diag::text(line);
    flag = flag.substr(0, flag.find_first_of(" [<"));
    needed.push_back("\\" + flag);
  }
  for (const char* word :
       {"\\-L",         "\\-P",         "\\-\\-help",   "\\-\\-version",  "\\-\\-check",
        "ARDVEXSTYLE",  "ARDVEXDRIVES", "ARDVEXCFG",    "INCLUDE",        "TMP",
        "TEMP",         "WORK",         "COMSPEC",      "PATH",           "RQSCFG",
        "RQSID",        "ardvex.cfg",   "project.gen",  "project.lnk",    "rqs.cfg",
        "_ardvex_.tmp", "lis_tmp.bat",  "deps0000.tmp", ".PHONY_HEADERS", ".NO_PHONY_HEADERS"})
    needed.push_back(word);
  for (const std::string& word : needed) EXPECT_NE(page.find(word), std::string::npos) << word;
  const size_t status = page.find(".SH \"EXIT STATUS\"");
  ASSERT_NE(status, std::string::npos);
  for (const char* code : {"0", "1", "5", "9", "16"})
    EXPECT_NE(page.find(std::string("\n.B ") + code + "\n", status), std::string::npos) << code;
}

}  // namespace
}  // namespace ardvex::docs
