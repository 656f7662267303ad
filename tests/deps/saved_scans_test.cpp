// Tests of the persistent scan cache: its file format, and runs on a fake disk that use it
// (cold, warm, after edits, with a damaged cache and with faults while it is written).
#include "deps/saved_scans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "deps/scan.h"
#include "deps/store.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/engine.h"

namespace ardvex::deps {
namespace {

using platform::FakeOp;

constexpr long long kSecond = 1'000'000'000LL;
constexpr const char* kCache = "scan.cache";

class SavedScansTest : public test::MakefileEngineTest {
 protected:
  platform::Style style() const override { return platform::Style::native; }
  void SetUp() override {
    MakefileEngineTest::SetUp();
    test::define_builtin_attributes({"inc"});
    add("main.c", "#include \"a.h\"\n#include <b.h>\n#include \"n.h\"\n");
    add("a.h", "#include \"c.h\"\n");
    add("inc/b.h", "#include \"c.h\"\n");
    add("c.h", "");
    ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
    host().advance_clock(10 * kSecond);  // the files are safely old
  }

  // One run's list for main.c and what it printed on standard error, with the cache or
  // without; the run's state starts afresh, as in a new process.
  std::string run(bool cached, std::string* err = nullptr, bool save = true) {
    scan_reset(engine->scans);
    sys->services().invalidate_cache();
    engine->scan.scan_cache_name = cached ? std::optional<std::string>(kCache) : std::nullopt;
    testing::internal::CaptureStderr();
    NameList out;
    scan_file(engine->scans, "main.c", out);
    if (save) save_scan_cache(engine->scans);
    const std::string printed = testing::internal::GetCapturedStderr();
    if (err) *err = printed;
    std::string text;
    for (uint32_t id : out.ids()) (text += text.empty() ? "" : " ") += name_text(engine->store, id);
    return text;
  }
  // One run with the makefile update (main.c's list as the target main.o), with the cache
  // or without; what it printed (progress on) and its status.
  test::Outcome update(bool cached) {
    ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
    testing::internal::CaptureStdout();
    const std::string list = run(cached, nullptr, false);
    const std::string scanned = testing::internal::GetCapturedStdout();
    NameList out;
    for (size_t at = 0; at < list.size();) {
      const size_t end = std::min(list.find(' ', at), list.size());
      out.add(name_id(engine->store, list.substr(at, end - at)));
      at = end + 1;
    }
    target_append(engine->store, "main.o", out);
    test::Outcome outcome = test::run_update(*engine);
    save_scan_cache(engine->scans);
    outcome.out = scanned + outcome.out;
    return outcome;
  }
  // Whether the makefile was read beyond the first look at its line end.
  bool makefile_read() {
    size_t opens = 0;
    for (const std::string& call : host().log({FakeOp::open}))
      if (call.find("makefile") != std::string::npos) ++opens;
    return opens > 1;
  }
  // The files of the tree that the last runs opened (neither the cache nor the store's
  // file, nor names that are not there).
  std::vector<std::string> opened() {
    std::vector<std::string> files;
    for (const std::string& call : host().log({FakeOp::open})) {
      const std::string name = call.substr(call.find(' ') + 1);
      if (name.find(kCache) == std::string::npos && name.find(".tmp") == std::string::npos &&
          host().exists("/tree/" + name))
        files.push_back(name);
    }
    return files;
  }
};

TEST_F(SavedScansTest, RunsWithTheCacheListWhatRunsWithoutItList) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeHost&)> change;
    size_t reads;  // files read by the warm run after the change
  } cases[] = {
      {"unchanged", [](platform::FakeHost&) {}, 0},
      {"a header edited",
       [](platform::FakeHost& h) { h.add_file("/tree/a.h", "#include \"d.h\"\n"); h.add_file("/tree/d.h", ""); }, 2},
      {"a header added where an include was not found",
       [](platform::FakeHost& h) { h.add_file("/tree/n.h", "#include \"c.h\"\n"); }, 1},
      {"a header touched (the same text, a later time)",
       [](platform::FakeHost& h) { h.add_file("/tree/a.h", *h.content("/tree/a.h")); }, 1},
      {"a header removed", [](platform::FakeHost& h) { h.unlink("/tree/a.h"); }, 0},
      {"a header renamed over another", [](platform::FakeHost& h) { h.rename("/tree/c.h", "/tree/inc/b.h"); }, 1},
      {"a header taking another's place in the search",
       [](platform::FakeHost& h) { h.add_file("/tree/b.h", "#include \"e.h\"\n"); h.add_file("/tree/inc/e.h", ""); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::string err;
    const std::string cold = run(false);
    EXPECT_EQ(run(true, &err), cold);  // makes the cache
    EXPECT_EQ(err, "");
    host().clear_log();
    EXPECT_EQ(run(true), cold);  // warm: nothing is read
    EXPECT_EQ(opened(), std::vector<std::string>{});
    c.change(host());
    host().advance_clock(10 * kSecond);
    const std::string fresh = run(false);
    host().clear_log();
    EXPECT_EQ(run(true), fresh);
    EXPECT_EQ(opened().size(), c.reads);
    EXPECT_EQ(run(true), fresh);
  }
}

// A makefile that an earlier run found holding the same block is not read again (only its
// first line is looked at, for its line end): it stays
// as it is, with the same messages; any change of the block, of the makefile or of its
// times makes the run read (and where needed write) it as a run without the cache does.
TEST_F(SavedScansTest, AMakefileKnownToHoldTheBlockIsLeftUnread) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeHost&)> change;
    bool read;  // the run after the change reads the makefile
  } cases[] = {
      {"nothing changed", [](platform::FakeHost&) {}, false},
      {"a header edited", [](platform::FakeHost& h) { h.add_file("/tree/a.h", ""); }, true},
      {"the makefile edited outside the block",
       [](platform::FakeHost& h) { h.add_file("/tree/makefile", "all: main.o\n" + *h.content("/tree/makefile")); }, true},
      {"the makefile touched", [](platform::FakeHost& h) { h.add_file("/tree/makefile", *h.content("/tree/makefile")); }, true},
      {"the makefile made read-only", [](platform::FakeHost& h) { h.set_mode("/tree/makefile", 0444); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EXPECT_EQ(update(true).status, 0);  // writes the makefile
    host().advance_clock(10 * kSecond);
    const test::Outcome compared = update(true);  // reads it: unchanged, recorded
    const std::string written = *makefile();
    host().advance_clock(10 * kSecond);
    host().clear_log();
    const test::Outcome known = update(true);
    EXPECT_FALSE(makefile_read());
    EXPECT_EQ(known.out, compared.out);
    EXPECT_EQ(known.err, compared.err);
    EXPECT_EQ(known.status, 0);
    EXPECT_EQ(*makefile(), written);

    c.change(host());
    host().advance_clock(10 * kSecond);
    host().clear_log();
    const test::Outcome after = update(true);
    EXPECT_EQ(makefile_read(), c.read);
    const std::optional<std::string> made = makefile();
    const test::Outcome plain = update(false);  // what a run without the cache makes of it
    EXPECT_EQ(after.status, plain.status);
    EXPECT_EQ(after.err, plain.err);
    EXPECT_EQ(made, makefile());
  }
}

// The same names written another way (in brackets, with empty rules after them) are
// another block: a makefile known to hold the names written the old way is written again.
TEST_F(SavedScansTest, AMakefileKnownToHoldTheNamesWrittenAnotherWayIsWrittenAgain) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
  } cases[] = {
      {"brackets", [](Engine& e) { e.brackets = 1; }},
      {"empty rules for the headers", [](Engine& e) { e.phony_headers = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    update(true);
    host().advance_clock(10 * kSecond);
    update(true);  // unchanged: recorded
    const std::string before = *makefile();
    host().advance_clock(10 * kSecond);
    c.change(*engine);
    const test::Outcome after = update(true);
    const std::string written = *makefile();
    EXPECT_NE(written, before);
    host().add_file("/tree/makefile", before);
    host().advance_clock(10 * kSecond);
    const test::Outcome plain = update(false);
    EXPECT_EQ(written, *makefile());
    EXPECT_EQ(after.status, plain.status);
    EXPECT_EQ(after.err, plain.err);
  }
}

TEST_F(SavedScansTest, AFileChangedInTheTickItWasReadInIsNotTrusted) {
  add("x.h");
  add("y.h");
  add("a.h", "#include \"x.h\"\n");  // changed now: not safely older than the run
  EXPECT_EQ(run(true), "a.h x.h b.h c.h");
  add("a.h", "#include \"y.h\"\n");  // same size, same time
  EXPECT_EQ(run(true), "a.h y.h b.h c.h");
}

TEST_F(SavedScansTest, ACacheThatCannotBeBelievedIsIgnoredOnceAndMadeAnew) {
  const std::string cold = run(false);
  run(true);
  const std::string good = *host().content("/tree/scan.cache");
  struct Case {
    const char* name;
    std::string content;
    const char* node;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "fake"},
      {"a byte changed", good.substr(0, 40) + "\x7F" + good.substr(41), "fake"},
      {"not a cache", "all: main.o\n", "fake"},
      {"another format", "ARDVEX SCAN CACHE\n" + std::string("\x01\0\0\0", 4) + good.substr(22), "fake"},
      {"another machine", good, "elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    add(kCache, c.content);
    host().set_node_name(c.node);
    std::string err;
    EXPECT_EQ(run(true, &err), cold);
    EXPECT_EQ(err, "Ardvex: warning, scan cache \"scan.cache\" is damaged or from another "
                   "version or machine; it is made anew.\n");
    EXPECT_EQ(run(true, &err), cold);  // made anew: believed now
    EXPECT_EQ(err.find("scan cache"), std::string::npos);
    host().set_node_name("fake");
  }
}

TEST_F(SavedScansTest, AFailedWriteOfTheCacheIsAWarningAndKeepsTheOldOne) {
  const std::string cold = run(false);
  run(true);
  const std::string good = *host().content("/tree/scan.cache");
  add("a.h", "#include \"c.h\"\n\n");  // something to write
  host().advance_clock(10 * kSecond);
  for (FakeOp op : {FakeOp::open, FakeOp::write, FakeOp::fsync, FakeOp::close, FakeOp::rename}) {
    SCOPED_TRACE(static_cast<int>(op));
    EXPECT_EQ(run(true, nullptr, false), cold);
    host().fail_nth(op, 1, ENOSPC);
    testing::internal::CaptureStderr();
    save_scan_cache(engine->scans);
    const std::string err = testing::internal::GetCapturedStderr();
    host().clear_faults();
    EXPECT_NE(err.find("Ardvex: warning, can't write scan cache \"scan.cache\""), std::string::npos)
        << err;
    EXPECT_EQ(*host().content("/tree/scan.cache"), good);
    EXPECT_FALSE(host().exists("/tree/scan.cache.new"));
  }
  EXPECT_EQ(run(true), cold);
}

TEST(SavedScansFormatTest, EntriesHoldOnlyForTheSameFileAndSettings) {
  platform::FakeSystem sys(platform::Style::native);
  sys.host().advance_clock(100 * kSecond);
  SavedScans saved;
  saved.open(sys.services(), test::reporter(), "none.cache");
  platform::FileStat stat;
  stat.size = 10;
  stat.mtime_ns = stat.ctime_ns = 1000000000LL * 1700000000LL;
  stat.device = 1;
  stat.inode = 7;
  MatchedLines lines;
  lines.opened = true;
  lines.names = std::string("a.h\0sys/b.h\0stdlib.h\0\"\0", 23);
  lines.kinds = {IncludeKind::user, IncludeKind::system, IncludeKind::next, IncludeKind::no_name};
  saved.put("/tree/x.c", stat, 42, lines);
  saved.set_makefile("/tree/makefile", stat, "digest");
  SavedScans again;
  again.open(sys.services(), test::reporter(), "none.cache");
  ASSERT_TRUE(again.decode(saved.encode()));
  ASSERT_NE(again.makefile_block("/tree/makefile", stat), nullptr);
  EXPECT_EQ(*again.makefile_block("/tree/makefile", stat), "digest");
  EXPECT_EQ(again.makefile_block("/tree/other", stat), nullptr);
  platform::FileStat fresh = stat;  // changed as the run began: not trusted, not kept
  fresh.mtime_ns = sys.host().clock_ns();
  again.set_makefile("/tree/makefile", fresh, "digest");
  EXPECT_EQ(again.makefile_block("/tree/makefile", fresh), nullptr);
  SavedScans third;
  third.open(sys.services(), test::reporter(), "none.cache");
  ASSERT_TRUE(third.decode(again.encode()));
  EXPECT_EQ(third.makefile_block("/tree/makefile", stat), nullptr);
  const MatchedLines* found = again.find("/tree/x.c", stat, 42);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->names, lines.names);
  EXPECT_EQ(found->kinds, lines.kinds);
  for (auto changed : std::vector<std::function<void(platform::FileStat&)>>{
           [](platform::FileStat& s) { s.size++; }, [](platform::FileStat& s) { s.mtime_ns++; },
           [](platform::FileStat& s) { s.ctime_ns++; }, [](platform::FileStat& s) { s.inode++; },
           [](platform::FileStat& s) { s.device++; }}) {
    platform::FileStat other = stat;
    changed(other);
    EXPECT_EQ(again.find("/tree/x.c", other, 42), nullptr);
    EXPECT_EQ(again.makefile_block("/tree/makefile", other), nullptr);
  }
  EXPECT_EQ(again.find("/tree/x.c", stat, 43), nullptr);
  EXPECT_EQ(again.find("/tree/y.c", stat, 42), nullptr);
  // Every cut of the file is refused.
  const std::string bytes = saved.encode();
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(again.decode(std::string_view(bytes).substr(0, size))) << size;
}

}  // namespace
}  // namespace ardvex::deps
