// The program's temporary files seen from outside: a hostile shared temporary directory and
// working directory pre-seeded with symbolic links under the names the program uses, aimed
// at a victim file; the modes and creation flags of what the program creates; and what an
// interrupted or killed run leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "reliability/binary_runner.h"

namespace ardvex::reliability {
namespace {

const std::string kVictimText = "precious: must never change\n";

// Many headers with long names, so that the dependency store outgrows its memory blocks and
// pages to its backing file.
void write_large_tree(const fs::path& work, bool native) {
  std::string source;
  for (int i = 0; i < 3000; ++i) {
    char name[96];
    if (native)
      snprintf(name, sizeof name, "include_directory_with_long_name/header_file_number_%05d.h", i);
    else
      snprintf(name, sizeof name, "inc%02d/sub%02d/deeper/h%05d.h", i % 50, i % 7, i);
    write_file(work / name, "");
    source += "#include \"" + std::string(name) + "\"\n";
  }
  write_file(work / "main.c", source);
}

class TempFiles : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    native_ = GetParam();
    std::string error;
    ASSERT_FALSE(fault_shim(&error).empty()) << error;
    shared_ = scratch_.root() / "shared";
    victim_ = scratch_.root() / "victim.txt";
    fs::create_directories(shared_);
    fs::permissions(shared_, fs::perms(01777));
    write_file(victim_, kVictimText);
    fs::permissions(victim_, fs::perms(0644));
    write_large_tree(scratch_.work(), native_);
  }

  RunOptions options(const std::string& faults = "") {
    RunOptions o;
    o.args = {"-#1", "-Fmakefile", "main.c"};
    o.cwd = scratch_.work();
    o.shim = true;
    o.env["TMP"] = shared_.string();
    if (native_) o.env["ARDVEXSTYLE"] = "native";
    const std::string w = scratch_.work().string(), s = shared_.string();
    // The headers are read, not written: only the top of both directories is watched.
    o.env["ARDVEX_FAULT_PATHS"] = w + "/*.tmp:" + w + "/makefile:" + w + ":" + s + "/*:" + s;
    o.env["ARDVEX_FAULT_LOG"] = log_.string();
    if (!faults.empty()) o.env["ARDVEX_FAULT"] = faults;
    return o;
  }

  // Every name the program would use, in both places, a link to the victim.
  void seed_links(bool with_lock) {
    for (const char* name : {"_ardvex_.tmp", "lis_tmp.bat", "lis_tm01.bat", "deps0000.tmp"})
      fs::create_symlink(victim_, shared_ / name);
    for (const char* name : {"deps0000.tmp", "deps0001.tmp", "deps0002.tmp", "DEPS0003.TMP"})
      fs::create_symlink(victim_, scratch_.work() / name);
    if (with_lock) fs::create_symlink(victim_, scratch_.work() / "_ardvex_.tmp");
  }

  void expect_victim_unchanged() {
    EXPECT_EQ(read_file(victim_), kVictimText);
    struct stat st;
    ASSERT_EQ(lstat(victim_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
  }

  // The links still there, still aimed at the victim (none was the program's to remove).
  void expect_links_kept(const fs::path& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::is_symlink(dir / name));
      EXPECT_EQ(fs::read_symlink(dir / name), victim_);
    }
  }

  // Every file the program created, from the shim's log: "create <nth> <path> <details>".
  std::vector<std::pair<std::string, std::string>> creations() {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream lines(read_file(log_));
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string op, nth, path;
      fields >> op >> nth >> path;
      if (op != "create") continue;
      std::string details;
      std::getline(fields, details);
      out.emplace_back(path, details);
    }
    return out;
  }

  bool native_ = false;
  Scratch scratch_;
  fs::path shared_, victim_;
  fs::path log_ = scratch_.root() / "calls.log";
};

TEST_P(TempFiles, AHostileTemporaryDirectoryChangesNothing) {
  seed_links(false);
  const std::set<std::string> work_before = files_under(scratch_.work());
  RunResult r = run_ardvex(options(), scratch_.root());
  EXPECT_EQ(r.status, 0) << describe(r);
  // The store did page to a backing file, past the seeded names (DOS style: native style
  // holds the store in memory up to 64 MB).
  if (!native_) {
    EXPECT_NE(r.err.find("now active"), std::string::npos) << describe(r);
  }
  expect_victim_unchanged();
  expect_links_kept(scratch_.work(), {"deps0000.tmp", "deps0001.tmp", "deps0002.tmp", "DEPS0003.TMP"});
  expect_links_kept(shared_, {"_ardvex_.tmp", "lis_tm01.bat", "deps0000.tmp"});

  std::set<std::string> work_after = files_under(scratch_.work());
  work_after.erase("makefile");
  EXPECT_EQ(extra_names(work_after, work_before), "") << "left behind in the working directory";
  EXPECT_EQ(extra_names(work_before, work_after), "") << "lost from the working directory";
  std::set<std::string> shared_after = files_under(shared_);
  shared_after.insert("lis_tmp.bat");  // the inline file's fixed name may be cleared
  EXPECT_EQ(shared_after, (std::set<std::string>{"_ardvex_.tmp", "deps0000.tmp", "lis_tm01.bat",
                                                 "lis_tmp.bat"}));

  // The program's own files: created exclusively, not through a link, readable by it alone.
  const auto made = creations();
  // A backing file (DOS style) and the new makefile.
  EXPECT_GE(made.size(), native_ ? 1u : 2u) << read_file(log_);
  for (const auto& [path, details] : made) {
    SCOPED_TRACE(path);
    EXPECT_EQ(details, " mode=0600 excl nofollow");
  }
}

TEST_P(TempFiles, ALinkInPlaceOfTheLockIsNotFollowed) {
  seed_links(true);
  write_file(scratch_.work() / "makefile", "all:\r\n");
  RunResult r = run_ardvex(options(), scratch_.root());
  EXPECT_EQ(r.status, 5) << describe(r);
  EXPECT_NE(r.out.find("Ardvex: Can't open temp file \"_ardvex_.tmp\": File exists.\n"),
            std::string::npos)
      << describe(r);
  expect_victim_unchanged();
  expect_links_kept(scratch_.work(), {"_ardvex_.tmp", "deps0000.tmp"});
  EXPECT_TRUE(read_file(scratch_.work() / "makefile") == "all:\r\n") << "the makefile was changed";
}

// Interrupted while the makefile is being replaced, with the store paged out: the signal
// cleanup removes the backing file and the new makefile, the makefile keeps its old text.
TEST_P(TempFiles, AnInterruptedRunLeavesNothing) {
  for (const char* signal_action : {"term", "int"}) {
    SCOPED_TRACE(signal_action);
    write_file(scratch_.work() / "makefile", "all:\r\n");
    const std::set<std::string> before = files_under(scratch_.work());
    RunResult r = run_ardvex(options(std::string("fsync:1:") + signal_action), scratch_.root());
    EXPECT_EQ(r.signal, std::string(signal_action) == "term" ? SIGTERM : SIGINT) << describe(r);
    const std::set<std::string> after = files_under(scratch_.work());
    EXPECT_EQ(extra_names(after, before), "") << "left behind";
    EXPECT_EQ(extra_names(before, after), "") << "lost";
    EXPECT_TRUE(read_file(scratch_.work() / "makefile") == "all:\r\n") << "the makefile was changed";
  }
}

// The paging file fails (full disk, I/O error): the run stops before the makefile is read,
// with the store's message, and takes its paging file with it.
TEST_P(TempFiles, APagingFileThatFailsStopsTheRunBeforeTheMakefile) {
  if (native_) GTEST_SKIP() << "native style holds this store in memory (up to 64 MB)";
  // The message names the host's reason.
  const std::vector<std::pair<std::string, std::string>> faults = {
      {"create:1:ENOSPC", "No space left on device"},   // the paging file cannot be made
      {"write:1:ENOSPC", "No space left on device"},    // its first write-out fails
      {"write:1:EIO", "Input/output error"},            // an I/O error
      {"write:1:short,write:2:ENOSPC:from", "No space left on device"},  // the disk fills up
  };
  for (const auto& [rule, reason] : faults) {
    SCOPED_TRACE(rule);
    write_file(scratch_.work() / "makefile", "all:\r\n");
    const std::set<std::string> before = files_under(scratch_.work());
    RunOptions o = options(rule);
    const std::string w = scratch_.work().string();
    o.env["ARDVEX_FAULT_PATHS"] = w + "/deps*:" + w + "/DEPS*";
    RunResult r = run_ardvex(o, scratch_.root());
    EXPECT_EQ(r.status, 1) << describe(r);
    EXPECT_NE(r.err.find("Ardvex: error, virtual file \""), std::string::npos) << describe(r);
    EXPECT_NE(r.err.find("): " + reason + ".\n"), std::string::npos) << describe(r);
    EXPECT_TRUE(read_file(scratch_.work() / "makefile") == "all:\r\n") << "the makefile was changed";
    const std::set<std::string> after = files_under(scratch_.work());
    EXPECT_EQ(extra_names(after, before), "") << "left behind";
  }
}

// Even SIGKILL, which no cleanup sees, must not leave the paging file behind: it has no name
// (O_TMPFILE) or loses it as soon as it is open. The new makefile, the lock, is all that may
// remain.
TEST_P(TempFiles, AKilledRunLeavesNoPagingFile) {
  write_file(scratch_.work() / "makefile", "all:\r\n");
  const std::set<std::string> before = files_under(scratch_.work());
  RunResult r = run_ardvex(options("fsync:1:kill"), scratch_.root());
  EXPECT_EQ(r.signal, SIGKILL) << describe(r);
  std::set<std::string> after = files_under(scratch_.work());
  after.erase("_ardvex_.tmp");
  EXPECT_EQ(extra_names(after, before), "") << "left behind by a killed run";
  EXPECT_TRUE(read_file(scratch_.work() / "makefile") == "all:\r\n") << "the makefile was changed";
}

// The inline file of a section command lives in the shared temporary directory: a link
// under its fixed name (or under the first numbered one) must neither be followed nor
// stop the run; the program's own file is made exclusively, 0600, and removed.
TEST_P(TempFiles, TheInlineFileInAHostileDirectory) {
  struct Case {
    std::string name;
    std::string link_target;  // what lis_tmp.bat points to
  };
  const std::vector<Case> cases = {
      {"a link to the victim", victim_.string()},
      {"a dangling link", (scratch_.root() / "nowhere" / "file").string()},
  };
  write_file(scratch_.work() / "main.c", "#include \"defs.h\"\n");
  write_file(scratch_.work() / "defs.h", "");
  // .INIT and the .PROCESS.c section both write an inline file and show it with cat.
  write_file(scratch_.work() / "p.gen",
             ".PREPROCESS\n.PROCESS.c: $*.i\n\tcp $@ $<\n\tcat < <\nprocess $@\n<\n\n"
             ".INIT:\n\tcat < <\ninit script\n<\n\nmain.c\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(log_);
    fs::create_symlink(c.link_target, shared_ / "lis_tmp.bat");
    fs::create_symlink(victim_, shared_ / "lis_tm01.bat");
    const std::set<std::string> work_before = files_under(scratch_.work());
    RunOptions o = options();
    o.args = {"-Mp.gen"};
    o.env["COMSPEC"] = "/bin/sh";
    RunResult r = run_ardvex(o, scratch_.root());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(r.out.find("init script"), std::string::npos) << describe(r);
    EXPECT_NE(r.out.find("process main.c"), std::string::npos) << describe(r);
    expect_victim_unchanged();
    expect_links_kept(shared_, {"lis_tm01.bat"});
    std::set<std::string> shared_after = files_under(shared_);
    shared_after.erase("lis_tmp.bat");  // the fixed name may be cleared: it is the program's
    EXPECT_EQ(shared_after, (std::set<std::string>{"lis_tm01.bat"}));
    EXPECT_EQ(extra_names(files_under(scratch_.work()), work_before), "") << "left behind";
    int inline_files = 0;
    for (const auto& [path, details] : creations()) {
      if (path.find("/shared/") == std::string::npos) continue;
      ++inline_files;
      EXPECT_EQ(details, " mode=0600 excl nofollow") << path;
    }
    EXPECT_EQ(inline_files, 2) << read_file(log_);
    std::error_code ec;
    fs::remove(shared_ / "lis_tmp.bat", ec);
    fs::remove(shared_ / "lis_tm01.bat", ec);
  }
}

// The inline file's name goes into a command line that a host program opens: it must name
// the file that was written, also when the temporary directory's name has capitals.
TEST_P(TempFiles, TheInlineFileUnderATemporaryDirectoryWithCapitals) {
  const fs::path mixed = scratch_.root() / "TmpDir";
  fs::create_directories(mixed);
  write_file(scratch_.work() / "main.c", "#include \"defs.h\"\n");
  write_file(scratch_.work() / "p.gen",
             ".PREPROCESS\n.PROCESS.c: $*.i\n\tcp $@ $<\n\n.INIT:\n\tcat < <\ninit script\n<\n\nmain.c\n");
  RunOptions o = options();
  o.args = {"-Mp.gen"};
  o.env["COMSPEC"] = "/bin/sh";
  o.env["TMP"] = mixed.string();
  RunResult r = run_ardvex(o, scratch_.root());
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_NE(r.out.find("init script"), std::string::npos) << describe(r);
  EXPECT_EQ(files_under(mixed), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Styles, TempFiles, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "native" : "dos";
                         });

}  // namespace
}  // namespace ardvex::reliability
