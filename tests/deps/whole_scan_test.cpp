// Tests of the memo of a whole scan: runs on a fake disk with the scan cache give the block,
// the messages and the status a run without the cache gives, after every kind of change,
// and skip the scan only where nothing it met has changed.
#include "deps/whole_scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/symtab.h"
#include "deps/makefile.h"
#include "deps/scan.h"
#include "diag/report.h"
#include "exec/sections.h"
#include "platform/fake_host.h"
#include "support/engine.h"

namespace ardvex::deps {
namespace {

using platform::FakeHost;
using platform::FakeOp;

constexpr long long kSecond = 1'000'000'000LL;
constexpr const char* kCache = "scan.cache";

struct RunSeen {
  int status = 0;
  std::string out, err;
  std::optional<std::string> makefile;
  bool memo_used = false;
  size_t reads = 0;  // files of the tree opened
};

class WholeScanTest : public test::MakefileEngineTest {
 protected:
  platform::Style style() const override { return platform::Style::native; }
  void SetUp() override {
    MakefileEngineTest::SetUp();
    test::define_builtin_attributes({"inc2", "inc"});
    add("main.c", "#include \"a.h\"\n#include <b.h>\n#include \"n.h\"\n");
    add("util.c", "#include \"c.h\"\n");
    add("a.h", "#include \"c.h\"\n");
    add("inc/b.h", "#include \"c.h\"\n");
    add("c.h", "");
    add("makefile", "all: main.obj\n");
    ardvex::test::reporter().run_flags |= RUN_SYSTEM_HEADERS;
    host().advance_clock(10 * kSecond);  // the files are safely old
  }

  // A new engine over the same disk, as a new process makes.
  void new_engine(bool cached) {
    engine.reset();
    exec_state.reset();
    pool.reset();
    pool = std::make_unique<vm::Pool>(ardvex::test::reporter(), *sys);
    exec_state = std::make_unique<exec::ExecState>(*sys, expansion);
    engine = std::make_unique<Engine>(*exec_state);
    engine->scan.scan_threads = 1;
    engine->makefile_name = "makefile";
    engine->scan.scan_cache_name = cached ? std::optional<std::string>(kCache) : std::nullopt;
    ASSERT_EQ(vm::vfs_init(*pool, test::kMakefileStore.block_size, test::kMakefileStore.min_blocks,
                           test::kMakefileStore.max_blocks), 0);
    const int handle = vm::vfs_create(*pool, "deps0000.tmp", vm::VFS_TEMPORARY);
    ASSERT_GE(handle, 0);
    store_use_file(engine->store, *pool, handle);
    sys->services().invalidate_cache();
  }

  // A run over the specifications as the argument loop and the end of a run make it (an
  // argument other than a specification after the one numbered interrupt_after), with the
  // cache or without.
  RunSeen run(bool cached, const std::vector<std::string>& specs = {"main.c", "util.c"},
          const std::function<void(Engine&)>& before = nullptr, size_t interrupt_after = SIZE_MAX) {
    new_engine(cached);
    if (before) before(*engine);
    host().clear_log();
    RunSeen r;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
      for (size_t i = 0; i < specs.size(); ++i) {
        whole_scan_spec(*engine, specs[i]);
        if (i == interrupt_after) whole_scan_interrupt(*engine);
      }
      whole_scan_end(*engine);
      r.status = update_makefile(*engine);
      whole_scan_finish(*engine);
      if (const size_t unresolved = unresolved_name_count(engine->scans))
        diag::warning(engine->reporter, diag::Msg::ScanUnresolvedSummary, diag::kProgramName,
                      static_cast<long>(unresolved));
      save_scan_cache(engine->scans);
    } catch (const diag::ExitRequest& exit) {
      r.status = exit.status;
    }
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    r.makefile = makefile();
    r.memo_used = whole_scan_used(*engine);
    for (const std::string& call : host().log({FakeOp::open})) {
      const std::string name = call.substr(call.find(' ') + 1);
      if (name.ends_with(".c") || name.ends_with(".h")) ++r.reads;
    }
    host().advance_clock(10 * kSecond);
    return r;
  }

  // The cached run and a run without the cache from the same makefile show the same.
  void expect_as_without_cache(const RunSeen& cached, const std::string& makefile_before,
                               const std::vector<std::string>& specs = {"main.c", "util.c"},
                               const std::function<void(Engine&)>& before = nullptr) {
    const std::optional<std::string> made = makefile();
    add("makefile", makefile_before);
    host().advance_clock(10 * kSecond);
    const RunSeen plain = run(false, specs, before);
    EXPECT_EQ(cached.status, plain.status);
    EXPECT_EQ(cached.out, plain.out);
    EXPECT_EQ(cached.err, plain.err);
    EXPECT_EQ(made, plain.makefile);
    add("makefile", *made);  // as the cached run left it
    host().advance_clock(10 * kSecond);
  }

  // Runs until the cache holds a memo: the first run writes the makefile, the second finds
  // it unchanged and records the memo, the third uses it.
  void warm_up(const std::vector<std::string>& specs = {"main.c", "util.c"},
               const std::function<void(Engine&)>& before = nullptr) {
    run(true, specs, before);
    run(true, specs, before);
    const RunSeen warm = run(true, specs, before);
    EXPECT_TRUE(warm.memo_used);
    EXPECT_EQ(warm.reads, 0u);
  }
};

TEST_F(WholeScanTest, AChangeAnywhereTheScanLookedGivesWhatARunWithoutTheCacheGives) {
  struct Case {
    const char* name;
    std::function<void(FakeHost&)> change;
    bool memo_used;  // the run after the change
  } cases[] = {
      {"unchanged", [](FakeHost&) {}, true},
      {"a header touched (the same text, a later time)",
       [](FakeHost& h) { h.add_file("/tree/a.h", *h.content("/tree/a.h")); }, true},
      {"a header edited", [](FakeHost& h) { h.add_file("/tree/a.h", "#include \"d.h\"\n"); }, false},
      {"a header added where an include was not found",
       [](FakeHost& h) { h.add_file("/tree/n.h", ""); }, false},
      {"a header removed", [](FakeHost& h) { h.unlink("/tree/c.h"); }, false},
      {"a header renamed", [](FakeHost& h) { h.rename("/tree/a.h", "/tree/a2.h"); }, false},
      {"a new directory on the search list, ahead of the one that had the header",
       [](FakeHost& h) { h.add_file("/tree/inc2/b.h", ""); }, false},
      {"a file added that no lookup met", [](FakeHost& h) { h.add_file("/tree/inc/other.h", ""); }, true},
      {"a source edited", [](FakeHost& h) { h.add_file("/tree/util.c", "#include \"a.h\"\n"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    warm_up();
    const std::string before = *makefile();
    c.change(host());
    host().advance_clock(10 * kSecond);
    const RunSeen after = run(true);
    EXPECT_EQ(after.memo_used, c.memo_used);
    expect_as_without_cache(after, before);
    // The run after that records the memo again where it could not be used, and the next
    // one uses it.
    run(true);
    EXPECT_TRUE(run(true).memo_used);
  }
}

// A memo stands only for the same settings, the same specifications and a scan that
// printed nothing; a run with anything else scans, with what a run without the cache shows.
TEST_F(WholeScanTest, OtherSettingsOrSpecificationsScanAsWithoutTheCache) {
  struct Case {
    const char* name;
    std::vector<std::string> specs;
    std::function<void(Engine&)> before;
    size_t interrupt_after;
  } cases[] = {
      {"another path mode", {"main.c", "util.c"}, [](Engine& e) { e.scan.path_mode = PATH_RELATIVE; }, SIZE_MAX},
      {"brackets", {"main.c", "util.c"}, [](Engine& e) { e.brackets = 1; }, SIZE_MAX},
      {"another search list",
       {"main.c", "util.c"},
       [](Engine&) {
         core::Symbol* list = core::sym_find_or_insert(ardvex::test::symbols(), ".h", core::KIND_SEARCH_PATH);
         list->list = {{0, "inc"}};
         core::note_attribute_change(ardvex::test::symbols());
       },
       SIZE_MAX},
      {"a specification fewer", {"main.c"}, nullptr, SIZE_MAX},
      {"a specification more", {"main.c", "util.c", "a.h"}, nullptr, SIZE_MAX},
      {"the specifications in another order", {"util.c", "main.c"}, nullptr, SIZE_MAX},
      {"another argument after the first specification", {"main.c", "util.c"}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    warm_up();
    const std::string before = *makefile();
    const RunSeen after = run(true, c.specs, c.before, c.interrupt_after);
    EXPECT_FALSE(after.memo_used);
    expect_as_without_cache(after, before, c.specs, c.before);
  }
}

TEST_F(WholeScanTest, AScanThatPrintedOrRanASectionCommandIsNotRecorded) {
  struct Case {
    const char* name;
    std::vector<std::string> specs;
    std::function<void(Engine&)> before;
  } cases[] = {
      {"a specification that matches nothing", {"main.c", "none*.c"}, nullptr},
      {"a source that cannot be read", {"main.c", "gone.c"},
       [](Engine&) {}},
      {"a section command before the scan",
       {"main.c", "util.c"},
       [](Engine& e) {
         core::Symbol* section = core::sym_find_or_insert(ardvex::test::symbols(), ".SET", core::KIND_SECTION);
         section->commands = {core::CommandRecord{0, {}, std::nullopt, "%set X=1"}};
         exec::run_do(e.exec, ".SET", "", "", "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    add("gone.c", "");
    host().set_mode("/tree/gone.c", 0);
    host().advance_clock(10 * kSecond);
    for (int i = 0; i < 3; ++i) {
      const std::string before = *makefile();
      const RunSeen r = run(true, c.specs, c.before);
      EXPECT_FALSE(r.memo_used);
      expect_as_without_cache(r, before, c.specs, c.before);
    }
  }
}

// A memo that does not fit (written for other settings, its lookups changed) is passed
// over without a word; a damaged cache file is ignored once with a warning, as ever.
TEST_F(WholeScanTest, AMemoThatDoesNotHoldIsNeverBelieved) {
  warm_up();
  const std::string good = *host().content("/tree/scan.cache");
  const std::string before = *makefile();
  add(kCache, good.substr(0, good.size() - 20) + "\x7F" + good.substr(good.size() - 19));
  host().advance_clock(10 * kSecond);
  RunSeen damaged = run(true);
  EXPECT_FALSE(damaged.memo_used);
  const std::string warning =
      "Ardvex: warning, scan cache \"scan.cache\" is damaged or from another version or machine; "
      "it is made anew.\n";
  ASSERT_EQ(damaged.err.substr(0, warning.size()), warning);
  damaged.err.erase(0, warning.size());
  expect_as_without_cache(damaged, before);
  run(true);
  EXPECT_TRUE(run(true).memo_used);
}

}  // namespace
}  // namespace ardvex::deps
