// .PHONY_HEADERS against GNU make: after a header has been removed, the makefile that Ardvex
// wrote before still builds (make rebuilds what depended on the header), in both styles;
// without the directive, make stops with "No rule to make target", which is the fault the
// directive exists for. Skipped where there is no make.
#include <gtest/gtest.h>

#include "docs/process_runner.h"

namespace ardvex::docs {
namespace {

TEST(PhonyHeadersMakeTest, MakeStillBuildsAfterAHeaderIsRemoved) {
  std::optional<std::string> make = find_program("make");
  if (!make) GTEST_SKIP() << "no make on this machine";
  const char* path = getenv("PATH");
  const std::string make_path = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
  struct Case {
    const char* name;
    const char* style;
    bool phony;
    int status;              // of make after the header is gone
    const char* output_has;  // in what make prints then
  } cases[] = {
      {"DOS style with the directive", "dos", true, 0, "touch main.o"},
      {"native style with the directive", "native", true, 0, "touch main.o"},
      {"DOS style without it", "dos", false, 2,
       "No rule to make target 'old.h', needed by 'main.o'"},
      {"native style without it", "native", false, 2,
       "No rule to make target 'old.h', needed by 'main.o'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch("pm");
    const fs::path work = scratch.work();
    write_whole(work / "project.gen",
                std::string(".BUILD.o = .c\n") + (c.phony ? ".PHONY_HEADERS\n" : ""));
    write_whole(work / "makefile", "main.o: main.c\n\ttouch main.o\n");
    write_whole(work / "main.c", "#include \"old.h\"\n");
    write_whole(work / "old.h", "");

    ProcessResult ardvex =
        run_process({ARDVEX_BINARY, "-Q", "-Mproject.gen", "-Fmakefile", "main.c"},
                    {std::string("ARDVEXSTYLE=") + c.style}, work, scratch.root());
    ASSERT_EQ(ardvex.status, 0) << ardvex.output;
    ASSERT_NE(read_whole(work / "makefile").find("main.o:\told.h"), std::string::npos)
        << read_whole(work / "makefile");

    ProcessResult first = run_process({*make}, {make_path}, work, scratch.root());
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::exists(work / "main.o"));

    fs::remove(work / "old.h");
    write_whole(work / "main.c", "int main(void) { return 0; }\n");
    fs::remove(work / "main.o");
    ProcessResult after = run_process({*make}, {make_path}, work, scratch.root());
    EXPECT_EQ(after.status, c.status) << after.output;
    EXPECT_NE(after.output.find(c.output_has), std::string::npos) << after.output;
    EXPECT_EQ(fs::exists(work / "main.o"), c.phony);
  }
}

}  // namespace
}  // namespace ardvex::docs
