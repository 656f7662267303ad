// The makefile commit seen from outside, with the real program: symbolic links, read-only
// files and directories, things that are not regular files, two runs on one makefile, a
// makefile edited while the program runs, an update that changes nothing. Runs are
// interleaved by stopping one at a chosen step with the fault shim, never by timing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "reliability/binary_runner.h"

namespace ardvex::reliability {
namespace {

const std::string kOld = "all: main.exe\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n";
const std::string kNew = "all: main.exe\r\n#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\nclean:\r\n";
// What a run over other.c writes into kOld.
const std::string kOther = "all: main.exe\r\n#UPDATE#\r\nother.obj:\tdefs.h\r\n#ENDUPDATE#\r\nclean:\r\n";

class CommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(work() / "main.c", "#include \"defs.h\"\n");
    write_file(work() / "other.c", "#include \"defs.h\"\n");
    write_file(work() / "defs.h", "");
    ASSERT_FALSE(fault_shim(&shim_error_).empty()) << shim_error_;
  }

  const fs::path& work() const { return scratch_.work(); }

  // A run on makefile name with source (main.c unless given); faults are shim rules for
  // the makefile's directory and its files.
  RunOptions options(const std::string& makefile = "makefile", const std::string& faults = "",
                     const std::string& source = "main.c") {
    RunOptions o;
    o.args = {"-F" + makefile, source};
    o.cwd = work();
    o.shim = true;
    const std::string w = scratch_.root().string();
    o.env["ARDVEX_FAULT_PATHS"] = w + "/*:" + w;
    if (!faults.empty()) o.env["ARDVEX_FAULT"] = faults;
    return o;
  }

  RunResult run(const RunOptions& o) { return run_ardvex(o, scratch_.root()); }

  std::set<std::string> files() const { return files_under(work()); }

  Scratch scratch_;
  std::string shim_error_;
};

// The lock of another run, or of one that was stopped.
const std::string kLockExists =
    "Can't open temp file \"_ardvex_.tmp\": File exists.\nAn earlier run may have left it behind; "
    "remove it when no other run is active";

std::string fatal(const std::string& text) {
  return "Ardvex V1.3 for MSDOS\nWrites the include dependencies of sources into makefiles.\nArdvex: " +
         text + ".\n";
}

TEST_F(CommitTest, SymbolicLinksAreKeptAndTheirTargetUpdated) {
  struct Case {
    std::string name;
    std::string link_target;  // what "makefile" points to
    std::string real;         // the file that must hold the new text, relative to work
    bool real_exists;
  };
  const std::vector<Case> cases = {
      {"relative link", "sub/real.mk", "sub/real.mk", true},
      {"absolute link", (work() / "sub" / "abs.mk").string(), "sub/abs.mk", true},
      {"dangling link: the target is created", "sub/new.mk", "sub/new.mk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(work() / "sub");
    if (c.real_exists) write_file(work() / c.real, kOld);
    fs::create_symlink(c.link_target, work() / "makefile");
    const std::set<std::string> before = files();

    RunResult r = run(options());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_TRUE(fs::is_symlink(work() / "makefile")) << "the link was replaced";
    EXPECT_EQ(fs::read_symlink(work() / "makefile").string(), c.link_target);
    const std::string want = c.real_exists ? kNew : "#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\n";
    EXPECT_EQ(read_file(work() / c.real), want);
    std::set<std::string> after = files();
    after.erase(c.real);
    std::set<std::string> expected = before;
    expected.erase(c.real);
    EXPECT_EQ(after, expected) << "files left behind or lost";

    fs::remove(work() / "makefile");
    fs::remove_all(work() / "sub");
  }
}

TEST_F(CommitTest, AChainOfLinksUpdatesTheLastFile) {
  fs::create_directories(work() / "a" / "b");
  write_file(work() / "a" / "b" / "real.mk", kOld);
  fs::create_symlink("b/real.mk", work() / "a" / "link2");
  fs::create_symlink("a/link2", work() / "makefile");
  RunResult r = run(options());
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(read_file(work() / "a" / "b" / "real.mk"), kNew);
  EXPECT_TRUE(fs::is_symlink(work() / "makefile"));
  EXPECT_TRUE(fs::is_symlink(work() / "a" / "link2"));
  EXPECT_FALSE(fs::exists(work() / "a" / "b" / "_ardvex_.tmp"));
  EXPECT_FALSE(fs::exists(work() / "_ardvex_.tmp"));
}

// Refusals: the makefile and the directory stay exactly as they were.
TEST_F(CommitTest, WhatIsNotAWritableRegularFileIsRefused) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;  // makes work/makefile
  };
  const std::vector<Case> cases = {
      {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a link to a FIFO",
       [](const fs::path& p) {
         ASSERT_EQ(mkfifo((p.parent_path() / "fifo").c_str(), 0644), 0);
         fs::create_symlink("fifo", p);
       }},
      {"a link to itself", [](const fs::path& p) { fs::create_symlink("makefile", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(work() / "makefile");
    const std::set<std::string> before = files();
    RunResult r = run(options());
    EXPECT_EQ(r.status, 5) << describe(r);
    EXPECT_EQ(r.out, fatal("Can't update makefile \"makefile\"")) << describe(r);
    EXPECT_EQ(files(), before);
    fs::remove_all(work() / "makefile");
    fs::remove(work() / "fifo");
  }
}

TEST_F(CommitTest, AReadOnlyMakefileIsRefused) {
  write_file(work() / "makefile", kOld);
  fs::permissions(work() / "makefile", fs::perms(0444));
  scratch_.give_away();
  RunOptions o = options();
  o.unprivileged = true;
  RunResult r = run(o);
  EXPECT_EQ(r.status, 5) << describe(r);
  EXPECT_EQ(r.out, fatal("Can't update makefile \"makefile\""));
  EXPECT_EQ(read_file(work() / "makefile"), kOld);
  EXPECT_FALSE(fs::exists(work() / "_ardvex_.tmp"));
}

// A directory that refuses new files: the makefile is written in place, keeping its inode.
TEST_F(CommitTest, AReadOnlyDirectoryGetsTheMakefileWrittenInPlace) {
  write_file(work() / "makefile", kOld);
  fs::permissions(work() / "makefile", fs::perms(0640));
  struct stat before;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &before), 0);
  scratch_.give_away();
  fs::permissions(work(), fs::perms(0555));
  RunOptions o = options();
  o.unprivileged = true;
  RunResult r = run(o);
  fs::permissions(work(), fs::perms(0755));
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(read_file(work() / "makefile"), kNew);
  struct stat after;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
}

// A makefile with a second name is written in place, so that both names see the new text.
TEST_F(CommitTest, AHardLinkedMakefileKeepsBothNames) {
  write_file(work() / "makefile", kOld);
  fs::create_hard_link(work() / "makefile", work() / "other.mk");
  RunResult r = run(options());
  EXPECT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(read_file(work() / "makefile"), kNew);
  EXPECT_EQ(read_file(work() / "other.mk"), kNew);
  EXPECT_EQ(fs::hard_link_count(work() / "makefile"), 2u);
}

TEST_F(CommitTest, TheModeAndOwnerOfTheMakefileAreKept) {
  write_file(work() / "makefile", kOld);
  fs::permissions(work() / "makefile", fs::perms(0640));
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown((work() / "makefile").c_str(), kUnprivilegedId, kUnprivilegedId), 0);
  }
  RunResult r = run(options());
  EXPECT_EQ(r.status, 0) << describe(r);
  struct stat st;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, kUnprivilegedId);
    EXPECT_EQ(st.st_gid, kUnprivilegedId);
  }
  EXPECT_EQ(read_file(work() / "makefile"), kNew);
}

TEST_F(CommitTest, ANewMakefileGetsTheUsualModeNotTheTemporaryOne) {
  RunOptions o = options();
  RunResult r = run(o);
  EXPECT_EQ(r.status, 0) << describe(r);
  struct stat st;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

// An update that changes nothing does not touch the file: same inode, same time, no write.
TEST_F(CommitTest, AnUnchangedBlockLeavesTheFileAlone) {
  write_file(work() / "makefile", kNew);
  const timespec old_time[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
  ASSERT_EQ(utimensat(AT_FDCWD, (work() / "makefile").c_str(), old_time, 0), 0);
  struct stat before;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &before), 0);
  RunOptions o = options();
  const fs::path log = scratch_.root() / "calls.log";
  o.env["ARDVEX_FAULT_LOG"] = log.string();
  RunResult r = run(o);
  EXPECT_EQ(r.status, 0) << describe(r);
  struct stat after;
  ASSERT_EQ(stat((work() / "makefile").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  const std::string calls = read_file(log);
  for (const char* op : {"create ", "write ", "rename "})
    EXPECT_EQ(calls.find(op), std::string::npos) << op << "in\n" << calls;
}

// Once a run has written the block, a second run with the same sources finds nothing to
// change, whatever stray carriage returns the lines after the block held.
TEST_F(CommitTest, ASecondRunChangesNothing) {
  struct Case {
    std::string name;
    bool native;
    std::string tail;  // the makefile's text after the block
  };
  const std::vector<Case> cases = {
      {"dos: plain lines", false, "clean:\r\n\tdel *.obj\n"},
      {"dos: two carriage returns before a line feed", false, "clean:\r\r\n"},
      {"dos: a carriage return at the end of the text", false, "clean:\r"},
      {"native: plain lines", true, "clean:\r\n\trm *.o\n"},
      {"native: two carriage returns before a line feed", true, "clean:\r\r\n"},  // one CR went per run
      {"native: a carriage return at the end of the text", true, "clean:\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(work() / "makefile", "all:\n#UPDATE#\nold\n#ENDUPDATE#\n" + c.tail);
    RunOptions o = options();
    if (c.native) o.env["ARDVEXSTYLE"] = "native";
    RunResult first = run(o);
    ASSERT_EQ(first.status, 0) << describe(first);
    const std::string written = read_file(work() / "makefile");
    const timespec old_time[2] = {{978307200, 0}, {978307200, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (work() / "makefile").c_str(), old_time, 0), 0);
    RunResult second = run(o);
    EXPECT_EQ(second.status, 0) << describe(second);
    EXPECT_EQ(read_file(work() / "makefile"), written);
    struct stat st;
    ASSERT_EQ(stat((work() / "makefile").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 978307200) << "the second run rewrote the makefile";
  }
}

// A lock left by another run (or a crash): the run stops naming it and leaves it alone.
TEST_F(CommitTest, ALockHeldByAnotherRunStopsTheRun) {
  write_file(work() / "makefile", kOld);
  write_file(work() / "_ardvex_.tmp", "the other run's new makefile");
  RunResult r = run(options());
  EXPECT_EQ(r.status, 5) << describe(r);
  EXPECT_EQ(r.out, fatal(kLockExists));
  EXPECT_EQ(read_file(work() / "makefile"), kOld);
  EXPECT_EQ(read_file(work() / "_ardvex_.tmp"), "the other run's new makefile");
}

// Run A is stopped while it holds the lock; run B comes and goes; A then finishes.
TEST_F(CommitTest, TwoRunsAtOnceTheFirstToLockWins) {
  write_file(work() / "makefile", kOld);
  Child a(options("makefile", "rename:1:stop"), scratch_.root());
  ASSERT_TRUE(a.wait_stopped()) << describe(a.finish());
  ASSERT_TRUE(fs::exists(work() / "_ardvex_.tmp"));

  RunResult b = run(options("makefile", "", "other.c"));
  EXPECT_EQ(b.status, 5) << describe(b);
  EXPECT_EQ(b.out, fatal(kLockExists));
  EXPECT_EQ(read_file(work() / "makefile"), kOld);
  EXPECT_TRUE(fs::exists(work() / "_ardvex_.tmp")) << "B removed A's lock";

  RunResult done = a.finish();
  EXPECT_EQ(done.status, 0) << describe(done);
  EXPECT_EQ(read_file(work() / "makefile"), kNew);
  EXPECT_FALSE(fs::exists(work() / "_ardvex_.tmp"));
}

// Run A has read the makefile but not locked it yet; B updates it meanwhile. A must notice
// and stop, so that B's update is not lost.
TEST_F(CommitTest, TwoRunsAtOnceTheLaterOneNoticesTheEarlierUpdate) {
  write_file(work() / "makefile", kOld);
  Child a(options("makefile", "create:1:stop"), scratch_.root());
  ASSERT_TRUE(a.wait_stopped()) << describe(a.finish());

  RunResult b = run(options("makefile", "", "other.c"));
  EXPECT_EQ(b.status, 0) << describe(b);
  EXPECT_EQ(read_file(work() / "makefile"), kOther);

  RunResult done = a.finish();
  EXPECT_EQ(done.status, 5) << describe(done);
  EXPECT_EQ(done.out, fatal("Can't update makefile \"makefile\": it was changed by someone else "
                            "while it was being updated"));
  EXPECT_EQ(read_file(work() / "makefile"), kOther);
  EXPECT_FALSE(fs::exists(work() / "_ardvex_.tmp"));
}

// Someone edits the makefile while the new text is being written (stopped at the sync of
// the new file, before the program checks the makefile again; between that check and the
// rename there is no point at which a run can be stopped).
TEST_F(CommitTest, AnEditMadeMeanwhileIsNotOverwritten) {
  struct Case {
    std::string name;
    std::string stop_at;  // the step at which the edit is made
    std::function<void(const fs::path&)> edit;
    std::string want;  // what the makefile must hold afterwards
  };
  const std::string edited = kOld + "install:\r\n";
  const std::vector<Case> cases = {
      {"appended to", "fsync:1:stop",
       [&](const fs::path& m) { write_file(m, edited); }, edited},
      {"rewritten with the same size", "fsync:1:stop",
       [&](const fs::path& m) {
         std::string same = kOld;
         same[0] = 'A';
         write_file(m, same);
       },
       "All: main.exe\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n"},
      {"replaced by another file", "fsync:1:stop",
       [&](const fs::path& m) {
         write_file(m.parent_path() / "replacement", edited);
         fs::rename(m.parent_path() / "replacement", m);
       },
       edited},
      {"removed", "fsync:1:stop", [&](const fs::path& m) { fs::remove(m); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(work() / "makefile", kOld);
    // The same modification time as the old text: only the content can tell.
    struct stat st;
    ASSERT_EQ(stat((work() / "makefile").c_str(), &st), 0);
    Child a(options("makefile", c.stop_at), scratch_.root());
    ASSERT_TRUE(a.wait_stopped()) << describe(a.finish());
    c.edit(work() / "makefile");
    if (fs::exists(work() / "makefile")) {
      const timespec same[2] = {st.st_atim, st.st_mtim};
      utimensat(AT_FDCWD, (work() / "makefile").c_str(), same, 0);
    }
    RunResult r = a.finish();
    EXPECT_EQ(r.status, 5) << describe(r);
    EXPECT_EQ(r.out, fatal("Can't update makefile \"makefile\": it was changed by someone else "
                           "while it was being updated"));
    if (c.want.empty())
      EXPECT_FALSE(fs::exists(work() / "makefile"));
    else
      EXPECT_EQ(read_file(work() / "makefile"), c.want);
    EXPECT_FALSE(fs::exists(work() / "_ardvex_.tmp"));
  }
}

// A makefile in a directory that does not exist can be neither opened nor created.
TEST_F(CommitTest, AMakefileInAMissingDirectory) {
  RunResult r = run(options("nodir/makefile"));
  EXPECT_EQ(r.status, 5) << describe(r);
  EXPECT_EQ(r.out, fatal("Can't update makefile \"nodir/makefile\""));
  EXPECT_FALSE(fs::exists(work() / "nodir"));
}

}  // namespace
}  // namespace ardvex::reliability
