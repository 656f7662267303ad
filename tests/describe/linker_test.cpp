/*
 * Tests the path from linker response text to a list of file specs, and what reading such a file
 * does to the run. The first two tests work on strings: read_linker_fields splits the text into
 * fields and linker_file_specs turns them into names, so no file is needed. The fixture tests call
 * read_linker_file on an engine over a fake DOS file system. They judge it by exit status,
 * captured output and the engine's spec_matched flag.
 */
#include "describe/linker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symtab.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::describe {
namespace {

using Specs = std::vector<std::string>;

TEST(LinkerFilesTest, FilesInProcessingOrder) {
  platform::FakeSystem system(platform::Style::dos);
  const std::string many_objects = [] {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "module" + std::to_string(i) + ".obj ";
    return line;  // 660 characters on one physical line
  }();
  // The run file leads the expected list although it stands on the second line of the text,
  // because the executable is processed before the objects.
  Specs many_specs{"prog"};
  for (int i = 0; i < 60; ++i) many_specs.push_back("module" + std::to_string(i) + ".obj");
  struct Case {
    const char* name;
    std::string text;
    Specs want;
  } cases[] = {
      {"run file as written, then libraries, then objects",
       "a.obj+b.obj\nprog\n\nmylib\n",
       {"prog", "mylib", "a.obj", "b.obj"}},
      {"continued object line ended by a semicolon",
       "obj\\main.obj+\nutil.obj;\nprog\n",
       {"main.exe", "obj\\main.obj", "util.obj"}},
      {"option word skipped", "/NOI a.obj\n\n", {"a.exe", "a.obj"}},
      {"no executable", "\n\n", {}},
      {"only options", "/NOI /MAP\n", {}},
      {"blank before the plus", "a.obj +\nb.obj\nprog\n", {"prog", "a.obj", "b.obj"}},
      {"blank after the plus", "a.obj+ \nb.obj\nprog\n", {"prog", "a.obj", "b.obj"}},
      {"carriage returns", "a.obj\r\nprog\r\n", {"prog", "a.obj"}},
      {"Ctrl-Z ends the input", "a.obj\nprog\x1a\nmap\nlib\n", {"prog", "a.obj"}},
      {"semicolon in the first field", "a.obj;\nprog\n", {"a.exe", "a.obj"}},
      {"input ends inside a continuation", "a.obj+", {"a.exe", "a.obj"}},
      {"map field not used",
       "a.obj\n\nout.map\nlib1 /X lib2\n",
       {"a.exe", "lib1", "lib2", "a.obj"}},
      {"run file continued", "a.obj\n+\nprog\n", {"prog", "a.obj"}},
      {"derived name in normal form", "Main.Obj\n", {"MAIN.EXE", "Main.Obj"}},
      // A line longer than 511 characters is read whole; cut, its rest would become the
      // run file.
      {"long physical line", many_objects + "\nprog\n", many_specs},
  };
  // In the first row the fields are "a.obj b.obj", "prog", an empty map and "mylib", which gives
  // prog, mylib, a.obj, b.obj. With an empty run field the name comes from the first object, so
  // a.obj yields a.exe. A semicolon ends the input, which is why "a.obj;" followed by prog still
  // yields a.exe.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linker_file_specs(system.traits(), read_linker_fields(c.text)), c.want);
  }
}

TEST(LinkerFilesTest, FieldsAreCollapsed) {
  // Two tabs become one blank, and the plus joins the next line without its leading blanks. The
  // input ends after the map line, so the fourth field stays empty.
  LinkerFields fields = read_linker_fields("a.obj\t\tb.obj+\n  c.obj\nprog\nout.map\n");
  EXPECT_EQ(fields, (LinkerFields{"a.obj b.obj c.obj", "prog", "out.map", ""}));
}

class LinkerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests pass bare names such as project.lnk, which are found only because the current
    // directory is the one the files are added to.
    system_.set_cwd("/tree");
    core::symtab_init(ardvex::test::symbols());
  }

  // Reads the linker file; returns the exit status of a fatal end, 0 otherwise.
  int read(const std::optional<std::string>& name) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Stays 0 when the call returns normally, so a fatal end can be told from a warning.
    int status = 0;
    try {
      read_linker_file(engine_, name);
    } catch (const diag::ExitRequest& request) {
      status = request.status;
    }
    // Both captures must end before the next call, since GoogleTest allows one capture per stream
    // at a time and a test may call read twice.
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  // The declaration order matters: members are constructed in this order, and exec_ takes the two
  // before it while engine_ takes exec_.
  platform::FakeSystem system_{platform::Style::dos};
  core::ExpansionState expansion_{ardvex::test::symbols()};
  exec::ExecState exec_{system_, expansion_};
  deps::Engine engine_{exec_};
  std::string out_, err_;
};

TEST_F(LinkerFileTest, MissingDefaultFile) {
  // Without a name the default project.lnk is tried, and its absence has a wording of its own,
  // different from that for a name the caller gave.
  EXPECT_EQ(read(std::nullopt), 1);
  EXPECT_EQ(err_, "Ardvex: error, unable to find linker file \"project.lnk\".\n");
  EXPECT_EQ(out_, "");
}

TEST_F(LinkerFileTest, FileThatCannotBeOpened) {
  // A directory of that name exists but cannot be opened as a file, so it must end like the absent
  // file.
  system_.host().add_dir("/tree/link.lnk");
  EXPECT_EQ(read(std::string("missing.lnk")), 1);
  EXPECT_EQ(err_, "Ardvex: error, can't open linker file \"missing.lnk\".\n");
  EXPECT_EQ(read(std::string("link.lnk")), 1);
  EXPECT_EQ(err_, "Ardvex: error, can't open linker file \"link.lnk\".\n");
}

TEST_F(LinkerFileTest, NoExecutableWarnsOnStandardOutputWhateverTheFlags) {
  system_.host().add_file("/tree/project.lnk", "\n\n");
  ardvex::test::reporter().run_flags = 0;  // messages and warnings off
  EXPECT_EQ(read(std::nullopt), 0);
  EXPECT_EQ(out_, "warning, linker file \"project.lnk\", no executable processed.\n");
  EXPECT_EQ(err_, "");
  EXPECT_EQ(engine_.spec_matched, 0);
}

TEST_F(LinkerFileTest, ProgressMessagesAroundTheWork) {
  // An option word alone leaves no object to derive a name from, so the warning appears between
  // the two progress messages.
  system_.host().add_file("/tree/app.lnk", "/NOI\n");
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  EXPECT_EQ(read(std::string("app.lnk")), 0);
  EXPECT_EQ(out_,
            "Reading linker file \"app.lnk\".\n"
            "warning, linker file \"app.lnk\", no executable processed.\n"
            "Done reading linker file \"app.lnk\".\n");
}

TEST_F(LinkerFileTest, ExecutableSetsTheSpecMatchedFlag) {
  // Nothing that the file names exists: each is reported, and the flag is set all the same.
  system_.host().add_file("/tree/project.lnk", "a.obj\nprog.exe\n");
  // Only the warning bit is cleared. The cast is needed because ~ works on a promoted int, which
  // is wider than the flags.
  ardvex::test::reporter().run_flags &= static_cast<uint16_t>(~RUN_WARNINGS);
  EXPECT_EQ(read(std::nullopt), 0);
  EXPECT_EQ(engine_.spec_matched, 1);
}

}  // namespace
}  // namespace ardvex::describe
