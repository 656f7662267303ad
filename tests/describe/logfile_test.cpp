// The .LOGFILE directive: entries recorded, and the syntax error with the whole line.
#include "describe/logfile.h"

#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Adds nothing to the base fixture; it groups these tests under their own name.
class LogfileTest : public DescribeTest {};

std::string entry(const std::string& name) {
  std::optional<LogEntry> found = logfile_entry(ardvex::test::symbols(), name);
  return found ? found->path + "|" + found->mode : "<none>";
}

TEST_F(LogfileTest, Entries) {
  struct Case {
    const char* name;
    std::string line;
    std::string entry_name;
    std::string want;
  };
  const Case cases[] = {
      {"path and mode", ".LOGFILE a.c(c:\\log\\main.arc-V1.2) b.c(c:\\log\\lib.arc)", "a.c",
       "c:\\log\\main.arc|V1.2"},
      {"mode defaults to r", ".LOGFILE a.c(c:\\log\\main.arc-V1.2) b.c(c:\\log\\lib.arc)", "b.c",
       "c:\\log\\lib.arc|r"},
      {"blanks around the parts", ".LOGFILE  x.c  (  p.arc -r2 )", "x.c", "p.arc|r2"},
      {"the path ends at its first blank", ".LOGFILE x.c(p.arc junk)", "x.c", "p.arc|r"},
      {"names ignore case", ".LOGFILE Main.C(p)", "main.c", "p|r"},
      {"quoted mode", ".LOGFILE x.c(p-v\"1 2\"x)", "x.c", "p|v1 2x"},
      {"single quotes and escapes", ".LOGFILE x.c(p-r'a\\'b\\\\c')", "x.c", "p|ra'b\\c"},
      {"mode ends at white space outside quotes", ".LOGFILE x.c(p-r1 r2)", "x.c", "p|r1"},
      {"a later entry replaces an earlier one", ".LOGFILE x.c(p) x.c(q-v2)", "x.c", "q|v2"},
      {"nothing after the directive", ".LOGFILE", "x.c", "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up again for each row because many rows reuse x.c. An entry left from an
    // earlier row would spoil the last one, which expects none.
    SetUp();
    run(c.line + "\n");
    // In the quoted row the mode starts after the "-": the quotes are dropped and the blank
    // between them is kept, so v"1 2"x becomes v1 2x. Without quotes the blank ends the mode, so
    // r1 r2 gives r1.
    EXPECT_EQ(entry(c.entry_name), c.want);
  }
}

TEST_F(LogfileTest, SyntaxErrors) {
  const char* const lines[] = {
      ".LOGFILE a.c(x-q)",                   // mode neither r nor v
      ".LOGFILE a.c(c:\\my-dir\\main.arc)",  // the "-" in the path starts the mode
      ".LOGFILE a.c",                        // no "("
      ".LOGFILE a.c(x",                      // no ")"
      ".LOGFILE a.c(x-)",                    // empty mode
      ".LOGFILE a.c(x-r\"open)",             // quote never closed
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    SetUp();
    // Declared inside the loop so that a 5 from the previous line cannot pass for this one's
    // status.
    int status = 0;
    std::string out = run(std::string(line) + "\n", &status);
    EXPECT_EQ(status, 5);
    // The message quotes the whole directive line, not just the entry at fault.
    EXPECT_EQ(out,
              "Ardvex: Invalid syntax in .LOGFILE directive\n  \"" + std::string(line) + "\".\n");
  }
}

TEST_F(LogfileTest, EntriesBeforeAnErrorStay) {
  int status = 0;
  // Entries are recorded one by one as the line is parsed, so the error in the second does not
  // undo the first.
  run(".LOGFILE ok.c(p-v1) bad.c(x-q)\n", &status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(entry("ok.c"), "p|v1");
}

}  // namespace
}  // namespace ardvex::describe::testing
