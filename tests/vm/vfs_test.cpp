// Tests of the virtual file store: a model-based run against plain byte strings on tiny
// pools, the backing file's life, the edge cases of positions and sizes, every error code,
// and the shape of the spill I/O.
#include "vm/vfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "diag/report.h"
#include "memory_services.h"
#include "support/symbols.h"
#include "vm/vfs_debug.h"

namespace ardvex::vm {
namespace {

using testing::MemoryServices;

// The system and the pool under test; fresh_pool() replaces the pool by a new one (the old
// one closes its files).
std::optional<platform::System> g_system;
std::optional<Pool> g_pool;
Pool& pool() { return *g_pool; }
void fresh_pool() { g_pool.emplace(ardvex::test::reporter(), *g_system); }

std::vector<std::string> g_notified;
void record_notification(const std::string& name) { g_notified.push_back(name); }

class VfsTest : public ::testing::Test {
 public:
  void SetUp() override {
    auto fake = std::make_unique<MemoryServices>();
    host = fake.get();
    g_system.emplace(std::move(fake));
    fresh_pool();
    g_notified.clear();
  }
  void TearDown() override {
    g_pool.reset();
    g_system.reset();
  }

  // Initialises the pool, installs the recording hook and creates one file.
  int start(int block_size, int min_blocks, int max_blocks, const std::string& name = "deps0000.tmp",
            int flags = VFS_TEMPORARY) {
    EXPECT_EQ(vfs_init(pool(), block_size, min_blocks, max_blocks), 0);
    vfs_set_notify_hook(pool(), record_notification);
    int h = vfs_create(pool(), name, flags);
    EXPECT_GE(h, 0);
    return h;
  }

  MemoryServices* host = nullptr;
};

long put(int h, const std::string& bytes) {
  return vfs_write(pool(), h, bytes.data(), static_cast<unsigned>(bytes.size()));
}

std::string get(int h, unsigned count) {
  std::string bytes(count, '\0');
  long n = vfs_read(pool(), h, bytes.data(), count);
  bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return bytes;
}

long long tell(int h) { return static_cast<uint32_t>(vfs_seek(pool(), h, 0, 1)); }

std::string pattern(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + seed) % 26);
  return s;
}

// ---------------------------------------------------------------------------------------
// Model-based: random seeks, reads and writes checked against plain strings.

struct ModelFile {
  int handle = -1;
  bool temporary = true;
  std::string bytes;  // the whole file
  uint64_t position = 0;
};

struct PoolShape {
  const char* name;
  int block_size, min_blocks, max_blocks;
  size_t io_bytes;
};

class VfsModelTest : public VfsTest, public ::testing::WithParamInterface<PoolShape> {};

TEST_P(VfsModelTest, RandomOperationsMatchAPlainString) {
  const PoolShape shape = GetParam();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    fresh_pool();
    host->files.clear();
    host->log.clear();
    g_notified.clear();
    vfs_set_io_bytes(pool(), shape.io_bytes);
    ASSERT_EQ(vfs_init(pool(), shape.block_size, shape.min_blocks, shape.max_blocks), 0);
    vfs_set_notify_hook(pool(), record_notification);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    std::vector<ModelFile> files(2 + seed % 2);
    for (size_t i = 0; i < files.size(); ++i) {
      files[i].temporary = i != 2;  // the third file, when there is one, is not temporary
      std::string name = files[i].temporary ? "deps000" + std::to_string(i) + ".tmp" : "keep.dat";
      files[i].handle = vfs_create(pool(), name, files[i].temporary ? VFS_TEMPORARY : 0);
      ASSERT_GE(files[i].handle, 0);
    }
    const int bs = shape.block_size;
    for (int step = 0; step < 400; ++step) {
      ModelFile& f = files[static_cast<size_t>(pick(static_cast<int>(files.size())))];
      int op = pick(10);
      if (op < 4) {  // write
        unsigned count = static_cast<unsigned>(pick(3 * bs + 2));
        std::string data = pattern(count, static_cast<unsigned>(step));
        ASSERT_EQ(put(f.handle, data), static_cast<long>(count));
        if (f.position > f.bytes.size()) f.bytes.resize(f.position, '\0');
        if (f.position + count > f.bytes.size()) f.bytes.resize(f.position + count, '\0');
        f.bytes.replace(f.position, count, data);
        f.position += count;
      } else if (op < 7) {  // read
        unsigned count = static_cast<unsigned>(pick(3 * bs + 2));
        if (f.position > f.bytes.size()) f.position = f.bytes.size();
        std::string want = f.bytes.substr(f.position, count);
        ASSERT_EQ(get(f.handle, count), want) << "at " << f.position;
        f.position += want.size();
      } else {  // seek, sometimes beyond the end, sometimes backwards
        int origin = pick(3);
        int64_t base = origin == 0   ? 0
                       : origin == 1 ? static_cast<int64_t>(f.position)
                                     : static_cast<int64_t>(f.bytes.size());
        int64_t target = pick(static_cast<int>(f.bytes.size()) + 2 * bs + 1);
        int32_t offset = static_cast<int32_t>(target - base);
        ASSERT_EQ(static_cast<uint32_t>(vfs_seek(pool(), f.handle, offset, origin)), static_cast<uint32_t>(target));
        f.position = static_cast<uint64_t>(target);
      }
      ASSERT_EQ(vfs_errno(pool()), 0);
      ASSERT_EQ(vfs_check(pool()), "") << "after step " << step;
      ASSERT_EQ(vfs_size(pool(), f.handle), static_cast<long long>(f.bytes.size()));
      ASSERT_EQ(static_cast<uint64_t>(tell(f.handle)), f.position);
    }
    // The run spilled and read back: files grew past the pool.
    ASSERT_GT(vfs_stats(pool()).creates, 0);
    ASSERT_GT(vfs_stats(pool()).reads, 0);
    // Everything reads back, block by block, from pool and backing file alike.
    for (ModelFile& f : files) {
      vfs_seek(pool(), f.handle, 0, 0);
      ASSERT_EQ(get(f.handle, static_cast<unsigned>(f.bytes.size() + 5)), f.bytes);
      ASSERT_EQ(vfs_check(pool()), "");
    }
    // A backing file is made at most once per file, and the hook names each temporary one.
    for (const ModelFile& f : files) {
      std::string name = vfs_file_name(pool(), f.handle);
      int creates = host->count_log("create_exclusive " + name) + host->count_log("create " + name);
      ASSERT_LE(creates, 1) << name;
      int notices = static_cast<int>(std::count(g_notified.begin(), g_notified.end(), name));
      ASSERT_EQ(notices, f.temporary ? creates : 0) << name;
    }
    for (ModelFile& f : files) {
      std::string name = vfs_file_name(pool(), f.handle);
      ASSERT_EQ(vfs_close(pool(), f.handle), 0);
      if (f.temporary) {
        ASSERT_FALSE(host->exists(name)) << "left behind: " << name;
      } else {
        ASSERT_EQ(host->content(name), f.bytes);  // written out whole at close
      }
    }
    ASSERT_EQ(vfs_check(pool()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pools, VfsModelTest,
    ::testing::Values(PoolShape{"two_blocks_one_block_io", 16, 2, 2, 16},
                      PoolShape{"growing_one_to_four", 16, 1, 4, 48},
                      PoolShape{"three_blocks_big_window", 16, 3, 3, 64 * 1024},
                      PoolShape{"starts_empty", 16, 0, 2, 32},
                      PoolShape{"odd_block_size", 7, 2, 3, 20},  // division, partial clusters
                      PoolShape{"one_block", 16, 1, 1, 16}),
    [](const ::testing::TestParamInfo<PoolShape>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The backing file: made only when needed, once, under an absolute exclusive name that is
// removed as soon as the file is open.

TEST_F(VfsTest, DataThatFitsThePoolNeverTouchesTheDisk) {
  int h = start(1024, 20, 90);
  std::string all;
  for (unsigned i = 0; all.size() < 90 * 1024; ++i) {
    std::string record = pattern(std::min<size_t>(9 + i % 40, 90 * 1024 - all.size()), i);
    ASSERT_EQ(static_cast<size_t>(vfs_append(pool(), h, record.data(), static_cast<unsigned>(record.size()))),
              all.size());
    all += record;
  }
  ASSERT_EQ(vfs_read_at(pool(), h, 0, nullptr, 0), 0u);
  std::string back(all.size(), '\0');
  ASSERT_EQ(vfs_read_at(pool(), h, 0, back.data(), static_cast<unsigned>(back.size())), all.size());
  EXPECT_EQ(back, all);
  EXPECT_TRUE(g_notified.empty());
  EXPECT_TRUE(host->log.empty());
  EXPECT_EQ(vfs_stats(pool()).block_count, 90);

  // One byte more needs a 91st block: the first eviction makes the backing file, whose
  // name goes at once (a killed run leaves nothing).
  vfs_append(pool(), h, "x", 1);
  ASSERT_EQ(g_notified, std::vector<std::string>{"C:\\WORK\\deps0000.tmp"});
  EXPECT_EQ(host->log, (std::vector<std::string>{"create_exclusive C:\\WORK\\deps0000.tmp",
                                                 "remove C:\\WORK\\deps0000.tmp"}));
  EXPECT_FALSE(host->exists("C:\\WORK\\deps0000.tmp"));
  for (int i = 0; i < 300; ++i) vfs_append(pool(), h, all.data(), 1000);  // many more evictions
  EXPECT_EQ(g_notified.size(), 1u);
  EXPECT_EQ(host->count_log("create_exclusive C:\\WORK\\deps0000.tmp"), 1);
  EXPECT_EQ(vfs_check(pool()), "");
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(get(h, static_cast<unsigned>(all.size())), all);  // read back through the descriptor
  ASSERT_EQ(vfs_close(pool(), h), 0);
  EXPECT_FALSE(host->exists("C:\\WORK\\deps0000.tmp"));
  EXPECT_EQ(host->count_log("remove C:\\WORK\\deps0000.tmp"), 1);  // nothing removed at close
}

TEST_F(VfsTest, BackingFileNameIsAbsoluteAndTheNextFreeNumberWhenTaken) {
  struct Case {
    const char* name;
    platform::Style style;
    std::string cwd;
    std::string given;
    std::vector<std::string> existing;
    std::string want;  // "" when no backing file can be made
    int want_errno;
  };
  const Case cases[] = {
      {"relative in a directory",
       platform::Style::dos,
       "WORK",
       "deps0000.tmp",
       {},
       "C:\\WORK\\deps0000.tmp",
       0},
      {"relative at the root", platform::Style::dos, "", "deps0000.tmp", {}, "C:\\deps0000.tmp", 0},
      {"already absolute", platform::Style::dos, "WORK", "D:\\T\\deps0000.tmp", {}, "D:\\T\\deps0000.tmp", 0},
      {"rooted without drive", platform::Style::dos, "WORK", "\\T\\deps0000.tmp", {}, "\\T\\deps0000.tmp", 0},
      {"native relative", platform::Style::native, "home/u", "deps0000.tmp", {}, "/home/u/deps0000.tmp", 0},
      {"native absolute", platform::Style::native, "home/u", "/tmp/deps0000.tmp", {}, "/tmp/deps0000.tmp", 0},
      {"taken meanwhile",
       platform::Style::dos,
       "WORK",
       "deps0000.tmp",
       {"C:\\WORK\\deps0000.tmp"},
       "C:\\WORK\\deps0001.tmp",
       0},
      {"carry into the next digit",
       platform::Style::dos,
       "WORK",
       "deps000f.tmp",
       {"C:\\WORK\\deps000f.tmp"},
       "C:\\WORK\\deps0010.tmp",
       0},
      {"upper case kept",
       platform::Style::dos,
       "WORK",
       "DEPS00FF.TMP",
       {"C:\\WORK\\DEPS00FF.TMP", "C:\\WORK\\DEPS0100.TMP"},
       "C:\\WORK\\DEPS0101.TMP",
       0},
      {"no number to raise", platform::Style::dos, "WORK", "deps.tmp", {"C:\\WORK\\deps.tmp"}, "", 2},
      {"every number taken",
       platform::Style::dos,
       "WORK",
       "depsfffe.tmp",
       {"C:\\WORK\\depsfffe.tmp", "C:\\WORK\\depsffff.tmp"},
       "",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_pool();
    host->files.clear();
    host->log.clear();
    g_notified.clear();
    host->style_value = c.style;
    host->cwd = c.cwd;
    for (const auto& e : c.existing) host->files[e] = std::make_shared<std::string>("theirs");
    int h = start(16, 1, 1, c.given);
    host->cwd = "ELSEWHERE";  // a later %cd must not move the backing file
    put(h, pattern(16, 1));
    long got = put(h, "y");  // evicts the modified first block
    if (c.want.empty()) {
      EXPECT_EQ(got, -1);
      EXPECT_EQ(vfs_errno(pool()), c.want_errno);
      EXPECT_TRUE(g_notified.empty());
    } else {
      EXPECT_EQ(got, 1);
      EXPECT_EQ(g_notified, std::vector<std::string>{c.want});
      EXPECT_EQ(vfs_file_name(pool(), h), c.want);
      EXPECT_EQ(host->count_log("remove " + c.want), 1);  // the name went at once
      EXPECT_FALSE(host->exists(c.want));
      vfs_seek(pool(), h, 0, 0);
      EXPECT_EQ(get(h, 16), pattern(16, 1));  // the evicted block, from the backing file
    }
    EXPECT_EQ(vfs_close(pool(), h), 0);
    // Only the file the store created is deleted; the files that were there stay.
    for (const auto& e : c.existing) {
      EXPECT_EQ(host->content(e), "theirs");
      EXPECT_EQ(host->count_log("remove " + e), 0);
    }
  }
}

TEST_F(VfsTest, RemoveBackingFilesOnTheWayOutKeepsOtherFiles) {
  int temp = start(16, 2, 2);
  int kept = vfs_create(pool(), "keep.dat", 0);
  ASSERT_GE(kept, 0);
  put(temp, pattern(64, 2));  // spills; the backing file's name goes at once
  ASSERT_EQ(host->count_log("remove C:\\WORK\\deps0000.tmp"), 1);
  // Another program's file under the name that was freed is not the store's to delete.
  host->files["C:\\WORK\\deps0000.tmp"] = std::make_shared<std::string>("theirs");
  vfs_remove_backing_files(pool());
  EXPECT_EQ(host->content("C:\\WORK\\deps0000.tmp"), "theirs");
  EXPECT_TRUE(host->exists("C:\\WORK\\keep.dat"));
  vfs_remove_backing_files(pool());  // a second time changes nothing
  EXPECT_EQ(host->count_log("remove C:\\WORK\\deps0000.tmp"), 1);
  EXPECT_EQ(host->count_log("remove C:\\WORK\\keep.dat"), 0);
}

// A name that could not be removed when the backing file was made is removed at close, or
// on the way out.
TEST_F(VfsTest, ANameThatStayedIsRemovedAtTheEnd) {
  for (bool on_the_way_out : {false, true}) {
    SCOPED_TRACE(on_the_way_out ? "on the way out" : "at close");
    fresh_pool();
    host->files.clear();
    host->log.clear();
    int h = start(16, 2, 2);
    host->faults.remove_fails = true;
    put(h, pattern(64, 2));  // spills
    ASSERT_TRUE(host->exists("C:\\WORK\\deps0000.tmp"));
    if (on_the_way_out)
      vfs_remove_backing_files(pool());
    else
      EXPECT_EQ(vfs_close(pool(), h), 0);
    EXPECT_FALSE(host->exists("C:\\WORK\\deps0000.tmp"));
    EXPECT_EQ(host->count_log("remove C:\\WORK\\deps0000.tmp"), 2);
  }
}

TEST_F(VfsTest, FileThatIsNotTemporaryIsMadeAtOnceAndWrittenWholeAtClose) {
  host->files["C:\\WORK\\keep.dat"] = std::make_shared<std::string>("old contents, longer than the new");
  int h = start(16, 2, 2, "keep.dat", 0);
  EXPECT_EQ(host->content("C:\\WORK\\keep.dat"), "");  // truncated at creation
  std::string data = pattern(100, 3);
  put(h, data);
  vfs_seek(pool(), h, 5, 0);
  put(h, "XY");
  data.replace(5, 2, "XY");
  ASSERT_EQ(vfs_close(pool(), h), 0);
  EXPECT_EQ(host->content("C:\\WORK\\keep.dat"), data);
  EXPECT_TRUE(g_notified.empty());  // the hook is for temporary files
}

// ---------------------------------------------------------------------------------------
// Positions and sizes.

TEST_F(VfsTest, ReadStopsAtTheEnd) {
  int h = start(16, 2, 2);
  put(h, "0123456789");
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(vfs_read(pool(), h, std::string(20, '\0').data(), 20), 10);
}

TEST_F(VfsTest, SeekBeyondTheEnd) {
  int h = start(16, 2, 2);
  put(h, pattern(100, 4));
  ASSERT_EQ(vfs_seek(pool(), h, 250, 0), 250);
  EXPECT_EQ(vfs_size(pool(), h), 100);  // a seek does not change the size
  EXPECT_EQ(get(h, 5), "");
  EXPECT_EQ(tell(h), 100);  // pulled back to the end

  ASSERT_EQ(vfs_seek(pool(), h, 250, 0), 250);
  EXPECT_EQ(get(h, 0), "");  // even a read of nothing pulls it back
  EXPECT_EQ(tell(h), 100);

  ASSERT_EQ(vfs_seek(pool(), h, 250, 0), 250);
  EXPECT_EQ(put(h, "z"), 1);
  EXPECT_EQ(vfs_size(pool(), h), 251);
  vfs_seek(pool(), h, 100, 0);
  EXPECT_EQ(get(h, 151), std::string(150, '\0') + "z");  // the gap reads as zeros
  EXPECT_EQ(vfs_check(pool()), "");

  ASSERT_EQ(vfs_seek(pool(), h, 300, 0), 300);
  EXPECT_EQ(put(h, ""), 0);
  EXPECT_EQ(vfs_size(pool(), h), 300);  // a write of nothing still grows the size to the position
}

TEST_F(VfsTest, GapsReadAsZerosNotAsAnotherBlocksBytes) {
  // A fresh block that kept its previous contents would show the 'Q's of the block that
  // file a gave up through the gap of file b.
  int a = start(16, 1, 1);
  int b = vfs_create(pool(), "deps0001.tmp", VFS_TEMPORARY);
  put(a, std::string(16, 'Q'));
  vfs_seek(pool(), b, 40, 0);
  put(b, "!");
  vfs_seek(pool(), b, 0, 0);
  EXPECT_EQ(get(b, 41), std::string(40, '\0') + "!");
  vfs_seek(pool(), a, 0, 0);
  EXPECT_EQ(get(a, 16), std::string(16, 'Q'));
  EXPECT_EQ(vfs_check(pool()), "");
}

TEST_F(VfsTest, BlockBoundaryAppendReadsNothingBack) {
  int h = start(16, 2, 2);
  vfs_set_io_bytes(pool(), 16);
  put(h, pattern(48, 5));      // three blocks: the first one spilled
  EXPECT_EQ(vfs_size(pool(), h), 48);  // whole blocks, nothing in a last partial one
  long reads = vfs_stats(pool()).reads;
  put(h, pattern(16, 6));  // block 3 starts at the end: nothing on disk to fill it from
  EXPECT_EQ(vfs_stats(pool()).reads, reads);
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(get(h, 16), pattern(48, 5).substr(0, 16));  // block 0 has data on disk
  EXPECT_GT(vfs_stats(pool()).reads, reads);
}

TEST_F(VfsTest, InitTakesTheMinimumWhenTheMaximumIsSmaller) {
  ASSERT_EQ(vfs_init(pool(), 16, 3, 1), 0);
  EXPECT_EQ(vfs_stats(pool()).max_blocks, 3);
  EXPECT_EQ(vfs_stats(pool()).block_count, 3);
  EXPECT_EQ(vfs_stats(pool()).free_blocks, 3);
}

TEST_F(VfsTest, PoolGrowsOnDemandUpToItsMaximum) {
  int h = start(16, 1, 3);
  EXPECT_EQ(vfs_stats(pool()).block_count, 1);
  put(h, pattern(40, 7));
  EXPECT_EQ(vfs_stats(pool()).block_count, 3);
  EXPECT_EQ(vfs_stats(pool()).creates, 0);  // grown, not spilled
  put(h, pattern(40, 8));
  EXPECT_EQ(vfs_stats(pool()).block_count, 3);
  EXPECT_EQ(vfs_stats(pool()).creates, 1);
}

// The blocks of a file that are in the pool, least recently used first.
std::vector<uint32_t> resident(int h) {
  std::vector<uint32_t> numbers;
  for (const BlockView& b : vfs_blocks(pool()))
    if (b.in_use && b.owner == h) numbers.push_back(b.number);
  return numbers;
}

TEST_F(VfsTest, EvictsTheLeastRecentlyUsedBlock) {
  int h = start(16, 3, 3);
  put(h, pattern(48, 15));  // blocks 0, 1, 2
  vfs_seek(pool(), h, 0, 0);
  get(h, 1);  // block 0 is used again: block 1 is now the least recently used
  EXPECT_EQ(resident(h), (std::vector<uint32_t>{1, 2, 0}));
  vfs_seek(pool(), h, 48, 0);
  put(h, "x");  // block 3 takes block 1's place
  EXPECT_EQ(resident(h), (std::vector<uint32_t>{2, 0, 3}));
  EXPECT_EQ(vfs_check(pool()), "");
}

TEST_F(VfsTest, FreeBlocksAreTakenBeforeAnyEviction) {
  int a = start(16, 3, 3);
  int b = vfs_create(pool(), "deps0001.tmp", VFS_TEMPORARY);
  put(b, "b");
  put(a, pattern(32, 16));  // a holds two blocks, the pool is full
  ASSERT_EQ(vfs_close(pool(), a), 0);
  EXPECT_EQ(vfs_stats(pool()).free_blocks, 2);
  vfs_seek(pool(), b, 16, 0);
  put(b, pattern(32, 17));  // two more blocks of b go into the freed ones
  EXPECT_EQ(resident(b), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(vfs_stats(pool()).creates, 0);  // nothing was evicted
  EXPECT_EQ(vfs_check(pool()), "");
}

TEST_F(VfsTest, EvictingTheCachedBlockClearsTheCache) {
  int a = start(16, 1, 1);
  int b = vfs_create(pool(), "deps0001.tmp", VFS_TEMPORARY);
  put(a, "hello");
  EXPECT_EQ(vfs_cached_block(pool(), a), 0);
  put(b, "world");  // takes the only block
  EXPECT_EQ(vfs_cached_block(pool(), a), -1);
  EXPECT_EQ(vfs_cached_block(pool(), b), 0);
  vfs_seek(pool(), a, 0, 0);
  EXPECT_EQ(get(a, 5), "hello");  // looked up again and read back
  vfs_seek(pool(), b, 0, 0);
  EXPECT_EQ(get(b, 5), "world");
  EXPECT_EQ(vfs_check(pool()), "");
}

TEST_F(VfsTest, PositionsAre32BitAndTheStoreEndsAt4GB) {
  int h = start(16, 4, 4, "big.tmp");
  EXPECT_EQ(vfs_seek(pool(), h, -1, 0), -1);  // 0xFFFFFFFF is a position, not a failure
  EXPECT_EQ(vfs_errno(pool()), 0);
  EXPECT_EQ(get(h, 4), "");
  EXPECT_EQ(tell(h), 0);
  EXPECT_EQ(vfs_seek(pool(), h, 10, 0), 10);
  EXPECT_EQ(vfs_seek(pool(), h, -4, 1), 6);
  EXPECT_EQ(vfs_seek(pool(), h, -7, 1), -1);  // wraps modulo 2^32
  EXPECT_EQ(vfs_seek(pool(), h, 8, 1), 7);

  const int32_t near_end = static_cast<int32_t>(0xFFFFFFF0u);
  ASSERT_EQ(vfs_seek(pool(), h, near_end, 0), near_end);
  EXPECT_EQ(put(h, pattern(15, 9)), 15);
  EXPECT_EQ(vfs_size(pool(), h), 0xFFFFFFFFLL);
  EXPECT_EQ(vfs_seek(pool(), h, 0, 2), -1);
  EXPECT_EQ(vfs_errno(pool()), 0);
  vfs_seek(pool(), h, near_end, 0);
  EXPECT_EQ(get(h, 20), pattern(15, 9));

  ::testing::internal::CaptureStderr();
  try {
    put(h, "!");
    ADD_FAILURE() << "no fatal end";
  } catch (const diag::ExitRequest& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Ardvex: error, virtual file \"C:\\WORK\\big.tmp\" is full.\n");
  EXPECT_EQ(vfs_size(pool(), h), 0xFFFFFFFFLL);
  EXPECT_EQ(vfs_check(pool()), "");
}

// ---------------------------------------------------------------------------------------
// Every error code.

TEST_F(VfsTest, ErrorCodes) {
  struct Case {
    const char* name;
    std::function<long(VfsTest&)> run;  // returns the failing call's result
    int want;
  };
  // A pool of two 16-byte blocks, one-block I/O, 48 bytes written: block 0 is on disk
  // only, blocks 1 and 2 are modified in the pool.
  auto spilled = [](VfsTest& t) {
    int h = t.start(16, 2, 2);
    vfs_set_io_bytes(pool(), 16);
    put(h, pattern(48, 10));
    return h;
  };
  const Case cases[] = {
      {"create before init", [](VfsTest&) { return long{vfs_create(pool(), "x.tmp", VFS_TEMPORARY)}; }, 10},
      {"init twice",
       [](VfsTest&) {
         vfs_init(pool(), 16, 1, 1);
         return long{vfs_init(pool(), 16, 1, 1)};
       },
       11},
      {"block size 0", [](VfsTest&) { return long{vfs_init(pool(), 0, 1, 1)}; }, 12},
      {"negative handle",
       [](VfsTest& t) {
         t.start(16, 1, 1);
         return long{vfs_seek(pool(), -1, 0, 0)};
       },
       13},
      {"handle past the table",
       [](VfsTest& t) {
         t.start(16, 1, 1);
         return vfs_read(pool(), 32, nullptr, 0);
       },
       13},
      {"closed handle",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         vfs_close(pool(), h);
         return put(h, "a");
       },
       13},
      {"close twice",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         vfs_close(pool(), h);
         return long{vfs_close(pool(), h)};
       },
       13},
      {"origin 3", [](VfsTest& t) { return long{vfs_seek(pool(), t.start(16, 1, 1), 0, 3)}; }, 14},
      {"read without read mode",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         vfs_set_mode(pool(), h, VFS_WRITABLE | VFS_TEMPORARY);
         return vfs_read(pool(), h, nullptr, 0);
       },
       15},
      {"write without write mode",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         vfs_set_mode(pool(), h, VFS_READABLE | VFS_TEMPORARY);
         return put(h, "a");
       },
       16},
      {"33rd file",
       [](VfsTest& t) {
         t.start(16, 1, 1);
         for (int i = 1; i < 32; ++i) vfs_create(pool(), "f.tmp", VFS_TEMPORARY);
         return long{vfs_create(pool(), "f.tmp", VFS_TEMPORARY)};
       },
       17},
      {"every block locked",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         put(h, "a");
         vfs_lock_block(pool(), h, 0, 1);
         vfs_seek(pool(), h, 16, 0);
         return put(h, "b");
       },
       19},
      {"close with a locked block",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         put(h, "a");
         vfs_lock_block(pool(), h, 0, 1);
         return long{vfs_close(pool(), h)};
       },
       23},
      {"no memory for blocks",
       [](VfsTest&) {
         vfs_fail_allocations_after(pool(), 1);
         return long{vfs_init(pool(), 16, 3, 3)};
       },
       8},
      {"no memory for a control record",
       [](VfsTest&) {
         vfs_init(pool(), 16, 1, 1);
         vfs_fail_allocations_after(pool(), 0);
         return long{vfs_create(pool(), "x.tmp", VFS_TEMPORARY)};
       },
       8},
      {"backing file refused",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         t.host->faults.create_errno = EACCES;
         return put(h, pattern(17, 0));
       },
       2},
      {"too many open files",
       [](VfsTest& t) {
         int h = t.start(16, 1, 1);
         t.host->faults.create_errno = EMFILE;
         return put(h, pattern(17, 0));
       },
       27},
      {"non-temporary file refused at create",
       [](VfsTest& t) {
         vfs_init(pool(), 16, 1, 1);
         t.host->faults.create_errno = EROFS;
         return long{vfs_create(pool(), "x.dat", 0)};
       },
       2},
      {"seek in the backing file",
       [&](VfsTest& t) {
         int h = spilled(t);
         t.host->faults.seeks_left = 0;
         vfs_seek(pool(), h, 0, 0);
         return vfs_read(pool(), h, std::string(4, '\0').data(), 4);
       },
       3},
      {"read from the backing file",
       [&](VfsTest& t) {
         int h = spilled(t);
         t.host->faults.reads_left = 0;
         vfs_seek(pool(), h, 0, 0);
         return vfs_read(pool(), h, std::string(4, '\0').data(), 4);
       },
       5},
      {"write to the backing file",
       [&](VfsTest& t) {
         int h = spilled(t);
         t.host->faults.writes_left = 0;
         return put(h, pattern(16, 11));
       },
       24},
      {"short write to the backing file",
       [&](VfsTest& t) {
         int h = spilled(t);
         t.host->faults.writes_left = 0;
         t.host->faults.short_write = true;
         return put(h, pattern(16, 11));
       },
       24},
      {"close of the backing file",
       [&](VfsTest& t) {
         int h = spilled(t);
         t.host->faults.close_fails = true;
         return long{vfs_close(pool(), h)};
       },
       6},
      // The name could not be removed when the backing file was made, nor at close.
      {"delete of the backing file",
       [&](VfsTest& t) {
         t.host->faults.remove_fails = true;
         int h = spilled(t);
         t.host->faults.remove_fails = true;
         return long{vfs_close(pool(), h)};
       },
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_pool();
    host->files.clear();
    host->faults = MemoryServices::Faults{};
    EXPECT_EQ(c.run(*this), -1);
    EXPECT_EQ(vfs_errno(pool()), c.want);
    EXPECT_EQ(vfs_check(pool()), "");
  }
}

TEST_F(VfsTest, SuccessClearsTheCode) {
  int h = start(16, 1, 1);
  vfs_seek(pool(), h, 0, 7);
  ASSERT_EQ(vfs_errno(pool()), 14);
  put(h, "a");
  EXPECT_EQ(vfs_errno(pool()), 0);
}

TEST_F(VfsTest, FailedSpillLosesNothingAndCanBeRetried) {
  int h = start(16, 2, 2);
  std::string data = pattern(32, 12);
  put(h, data);
  host->faults.create_errno = ENOSPC;
  EXPECT_EQ(put(h, "tail"), -1);  // the eviction of block 0 could not make the backing file
  EXPECT_EQ(vfs_errno(pool()), 2);
  EXPECT_EQ(vfs_check(pool()), "");
  EXPECT_EQ(put(h, "tail"), 4);  // the same write again, now that the disk takes it
  data += "tail";
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(get(h, 64), data);
}

TEST_F(VfsTest, FailedFillLeavesNoBlockClaimingTheData) {
  int h = start(16, 2, 2);
  vfs_set_io_bytes(pool(), 16);
  std::string data = pattern(48, 13);
  put(h, data);
  host->faults.reads_left = 0;
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(vfs_read(pool(), h, std::string(16, '\0').data(), 16), -1);
  EXPECT_EQ(vfs_errno(pool()), 5);
  EXPECT_EQ(vfs_check(pool()), "");
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(get(h, 48), data);  // the block is read again, not taken half-filled
}

TEST_F(VfsTest, LockedCloseRefusedLeavesTheFileUsable) {
  int h = start(16, 1, 1);
  put(h, "abc");
  vfs_lock_block(pool(), h, 0, 1);
  ASSERT_EQ(vfs_close(pool(), h), -1);
  vfs_lock_block(pool(), h, 0, -1);
  vfs_seek(pool(), h, 0, 0);
  EXPECT_EQ(get(h, 3), "abc");
  EXPECT_EQ(vfs_close(pool(), h), 0);
}

TEST_F(VfsTest, CheckedFormsEndTheRunOnFailure) {
  int h = start(16, 2, 2);
  EXPECT_EQ(vfs_append(pool(), h, "abcd", 4), 0u);
  EXPECT_EQ(vfs_append(pool(), h, "efgh", 4), 4u);
  vfs_write_at(pool(), h, 2, "XY", 2);
  char buffer[8] = {};
  EXPECT_EQ(vfs_read_at(pool(), h, 1, buffer, 8), 7u);
  EXPECT_EQ(std::string(buffer, 7), "bXYefgh");

  host->faults.create_errno = ENOSPC;
  ::testing::internal::CaptureStderr();
  try {
    vfs_append(pool(), h, pattern(40, 14).data(), 40);
    ADD_FAILURE() << "no fatal end";
  } catch (const diag::ExitRequest& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Ardvex: error, virtual file \"C:\\WORK\\deps0000.tmp\" failed (v_errno 2): No space left on device.\n");
}

// ---------------------------------------------------------------------------------------
// The spill path's I/O: large sequential pieces, no host seek per record.

TEST_F(VfsTest, SpillingAppendsAndReadBackUseLargeSequentialIo) {
  int h = start(1024, 20, 90);
  const size_t total = 2 * 1024 * 1024;
  std::string all;
  for (unsigned i = 0; all.size() < total; ++i) {
    std::string record = pattern(9 + i % 5, i);  // small records, as the store writes them
    vfs_append(pool(), h, record.data(), static_cast<unsigned>(record.size()));
    all += record;
  }
  VfsStats s = vfs_stats(pool());
  const long pieces = static_cast<long>(all.size() / (64 * 1024)) + 1;
  EXPECT_LE(s.writes, 2 * pieces);
  EXPECT_EQ(s.seeks, 0);  // appending writes the backing file front to back
  EXPECT_EQ(s.reads, 0);

  std::string back;
  char buffer[64];
  vfs_seek(pool(), h, 0, 0);
  for (long n; (n = vfs_read(pool(), h, buffer, sizeof buffer)) > 0;) back.append(buffer, static_cast<size_t>(n));
  EXPECT_EQ(back, all);
  VfsStats r = vfs_stats(pool());
  EXPECT_LE(r.reads, 2 * pieces);
  EXPECT_LE(r.seeks, 8);  // a few: the tail blocks still modified are written out meanwhile
  EXPECT_EQ(vfs_check(pool()), "");
}

// The dependency store walks its records front to back and reads each record's list, stored
// a little before the record: the walk keeps its window meanwhile.
TEST_F(VfsTest, AWalkWithShortReadsBehindItReadsTheBackingFileInLargePieces) {
  int h = start(1024, 20, 90);
  const size_t total = 2 * 1024 * 1024;
  std::string all;
  for (unsigned i = 0; all.size() < total; ++i) all += pattern(9 + i % 5, i);
  vfs_append(pool(), h, all.data(), static_cast<unsigned>(all.size()));
  const long before = vfs_stats(pool()).reads;
  char record[16], list[100];
  for (size_t at = 4000; at + sizeof record <= all.size(); at += 5000) {
    ASSERT_EQ(vfs_read_at(pool(), h, static_cast<uint32_t>(at), record, sizeof record), sizeof record);
    ASSERT_EQ(std::string(record, sizeof record), all.substr(at, sizeof record));
    ASSERT_EQ(vfs_read_at(pool(), h, static_cast<uint32_t>(at - 3000), list, sizeof list), sizeof list);
    ASSERT_EQ(std::string(list, sizeof list), all.substr(at - 3000, sizeof list));
  }
  const long pieces = static_cast<long>(all.size() / (64 * 1024)) + 1;
  EXPECT_LE(vfs_stats(pool()).reads - before, 3 * pieces);  // not one or two per record
  EXPECT_EQ(vfs_check(pool()), "");
}

}  // namespace
}  // namespace ardvex::vm
