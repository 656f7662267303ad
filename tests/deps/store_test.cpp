// Tests of the dependency store: lists and records written into the virtual file and read
// back through a pool of three tiny blocks (so every test spills to the backing file),
// the name table, the in-memory list index, and store failures ending the run.
#include "deps/store.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/symbols.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"

namespace ardvex::deps {
namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sys.set_cwd("/tree");
    ASSERT_EQ(vm::vfs_init(pool, 64, 2, 3), 0);
    handle = vm::vfs_create(pool, "deps0000.tmp", vm::VFS_TEMPORARY);
    ASSERT_GE(handle, 0);
    store_use_file(store, pool, handle);
    store_reset(store);
  }

  NameList list_of(const std::vector<std::string>& names) {
    NameList list;
    for (const std::string& name : names) list.add(name_id(store, name));
    return list;
  }

  // The target chain as "target: a b" lines.
  std::vector<std::string> targets() {
    std::vector<std::string> lines;
    for_each_target(store, [&](const std::string& target, const std::vector<std::string>& deps) {
      std::string line = target + ":";
      for (const std::string& dep : deps) line += " " + dep;
      lines.push_back(line);
    });
    return lines;
  }

  platform::FakeSystem sys{platform::Style::dos};
  vm::Pool pool{ardvex::test::reporter(), sys};
  Store store;
  int handle = -1;
};

TEST(NameListTest, KeepsFirstAppearanceOrderAgainstAModel) {
  // A long run of adds with many repeats, checked against std::set, across growth of the
  // index and across clear() (which reuses the index with a new generation).
  std::mt19937 random(7);
  NameList list;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::set<uint32_t> model;
    std::vector<uint32_t> order;
    for (int i = 0; i < 5000; ++i) {
      uint32_t id = random() % (round == 0 ? 40 : 3000);
      bool fresh = model.insert(id).second;
      if (fresh) order.push_back(id);
      ASSERT_EQ(list.add(id), fresh);
    }
    EXPECT_EQ(list.ids(), order);
    for (uint32_t id = 0; id < 3000; ++id) ASSERT_EQ(list.contains(id), model.count(id) == 1);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.contains(order.front()));
  }
}

TEST(NameListTest, MergedListsKeepFirstAppearanceOrderAgainstAModel) {
  // Merged lists of every length (shorter and longer than the steps the merge takes names
  // in), with names repeated inside them, runs of names held already and numbers beyond the
  // index's size so far; the list after each merge is the model's.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    NameList list;
    std::vector<uint32_t> order;
    std::set<uint32_t> model;
    for (int merge = 0; merge < 12; ++merge) {
      std::vector<uint32_t> merged;
      const size_t length = random() % 40;
      const uint32_t range = merge < 6 ? 64 : 20000;
      for (size_t k = 0; k < length; ++k)
        merged.push_back(k % 7 < 4 && !order.empty() ? order[random() % order.size()] : random() % range);
      for (uint32_t id : merged)
        if (model.insert(id).second) order.push_back(id);
      if (merge % 3 == 2) {
        NameList other;
        for (uint32_t id : merged) other.add(id);
        list.add_all(other);
      } else {
        list.add_all(merged);
      }
      ASSERT_EQ(list.ids(), order);
    }
    for (uint32_t id : order) ASSERT_TRUE(list.contains(id));
  }
}

TEST(NameListTest, MergesInSpansGiveWhatWholeMergesGive) {
  // Random include graphs (cycles among them): a list made depth first, with the places of
  // its file's own includes, merged into a list that holds everything below each name it
  // holds, passes over spans and still comes out as the plain merge.
  std::mt19937 random(13);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const uint32_t files = 8 + random() % 40;
    std::vector<std::vector<uint32_t>> includes(files);
    for (auto& named : includes)
      for (int k = random() % 6; k > 0; --k) named.push_back(random() % files);
    // What a walk from file lists that a list does not hold yet, each name once, with the
    // places of file's own includes.
    auto walk = [&](uint32_t file, std::vector<uint32_t>& list, std::vector<uint8_t>& held,
                    std::vector<uint32_t>* heads) {
      std::vector<std::pair<uint32_t, size_t>> stack{{file, 0}};
      while (!stack.empty()) {
        auto& [at, next] = stack.back();
        if (next == includes[at].size()) {
          stack.pop_back();
          continue;
        }
        const uint32_t named = includes[at][next++];
        if (held[named]) continue;
        held[named] = 1;
        if (heads && stack.size() == 1) heads->push_back(static_cast<uint32_t>(list.size()));
        list.push_back(named);
        stack.push_back({named, 0});
      }
    };
    std::vector<uint32_t> into_names;
    std::vector<uint8_t> into_held(files, 0);
    for (int k = random() % 4; k > 0; --k) {
      const uint32_t file = random() % files;
      if (!into_held[file]) {
        into_held[file] = 1;
        into_names.push_back(file);
        walk(file, into_names, into_held, nullptr);
      }
    }
    std::vector<uint32_t> merged, heads;
    std::vector<uint8_t> merged_held(files, 0);
    walk(random() % files, merged, merged_held, &heads);
    NameList whole, spans;
    for (uint32_t id : into_names) {
      whole.add(id);
      spans.add(id);
    }
    whole.add_all(merged);
    spans.add_all_spans(merged, heads);
    ASSERT_EQ(spans.ids(), whole.ids());
  }
}

TEST_F(StoreTest, NameNumbersCompareExactly) {
  uint32_t lower = name_id(store, "inc\\x.h");
  EXPECT_EQ(name_id(store, "inc\\x.h"), lower);
  EXPECT_NE(name_id(store, "INC\\X.H"), lower);
  EXPECT_EQ(name_text(store, lower), "inc\\x.h");
}

TEST_F(StoreTest, TargetChainReadsBackInOrderThroughEvictions) {
  // 200 targets of up to 30 names each: far more than three 64-byte blocks hold.
  std::vector<std::string> want;
  for (int t = 0; t < 200; ++t) {
    std::vector<std::string> names;
    for (int n = 0; n <= t % 30; ++n) names.push_back("dir" + std::to_string(n) + "\\h" + std::to_string(t) + ".h");
    target_append(store, "t" + std::to_string(t) + ".obj", list_of(names));
    std::string line = "t" + std::to_string(t) + ".obj:";
    for (const std::string& name : names) line += " " + name;
    want.push_back(line);
  }
  EXPECT_EQ(targets(), want);
  EXPECT_EQ(vm::vfs_check(pool), "");
}

TEST_F(StoreTest, NamesOfAnyLengthAreKept) {
  // The length fields are 32 bits wide: no cut at 79 or 255 bytes.
  std::string long_name(300, 'n');
  std::string longer(70000, 'm');
  target_append(store, long_name + ".obj", list_of({long_name, longer, "x.h"}));
  EXPECT_EQ(targets(), (std::vector<std::string>{long_name + ".obj: " + long_name + " " + longer + " x.h"}));
}

TEST_F(StoreTest, RecordsAndNodesAreLinkedByPosition) {
  NameList list = list_of({"a.h", "b.h", "c.h"});
  ListRef ref = store_list(store, list);
  ASSERT_FALSE(ref.empty());
  EXPECT_EQ(ref.head, ref.tail);  // one segment
  EXPECT_LT(ref.tail, ref.end);
  EXPECT_EQ(read_names(store, ref.head), (std::vector<std::string>{"a.h", "b.h", "c.h"}));
  // A list that ends with another leads on to its segment; numbers far apart, in either
  // order, come back as written.
  for (int i = 0; i < 300; ++i) name_id(store, "n" + std::to_string(i));
  NameList longer = list_of({"n299", "n0", "n200", "a.h", "b.h", "c.h"});
  ListRef onto = store_list_onto(store, longer, 3, ref);
  EXPECT_EQ(onto.tail, ref.tail);
  EXPECT_EQ(onto.end, STORE_NONE);
  EXPECT_EQ(read_names(store, onto.head), (std::vector<std::string>{"n299", "n0", "n200", "a.h", "b.h", "c.h"}));

  RecordChain chain;
  uint32_t first = record_append(store, chain, "one", ref);
  uint32_t second = record_append(store, chain, "two", ListRef{});
  EXPECT_EQ(chain.head, first);
  EXPECT_EQ(chain.tail, second);
  StoredRecord one = read_record(store, first);
  EXPECT_EQ(one.name, "one");
  EXPECT_EQ(one.next, second);
  EXPECT_EQ(one.head, ref.head);
  EXPECT_EQ(one.tail, ref.tail);
  StoredRecord two = read_record(store, second);
  EXPECT_EQ(two.next, STORE_NONE);
  EXPECT_EQ(two.head, STORE_NONE);
  EXPECT_EQ(two.tail, STORE_NONE);
  EXPECT_TRUE(store_list(store, NameList{}).empty());
}

TEST_F(StoreTest, ReadListMergesWithoutRepeats) {
  ListRef ref = store_list(store, list_of({"a.h", "b.h", "c.h"}));
  // Fill the pool with other data so the list comes back from the backing file.
  for (int i = 0; i < 50; ++i) store_list(store, list_of({"filler" + std::to_string(i)}));
  NameList into = list_of({"b.h", "z.h"});
  read_list(store, ref, into);
  std::vector<std::string> got;
  for (uint32_t id : into.ids()) got.emplace_back(name_text(store, id));
  EXPECT_EQ(got, (std::vector<std::string>{"b.h", "z.h", "a.h", "c.h"}));
}

TEST_F(StoreTest, AFailingVirtualFileEndsTheRun) {
  // Enough data to spill, then every write of the backing file fails: the store stops the
  // run with the virtual file's name, code and the host's reason instead of going on with a
  // damaged chain.
  sys.host().fail_from(platform::FakeOp::write, 1, EIO);
  testing::internal::CaptureStderr();
  int status = -1;
  try {
    for (int t = 0; t < 100; ++t) target_append(store, "t.obj", list_of({"some\\header" + std::to_string(t) + ".h"}));
  } catch (const diag::ExitRequest& exit) {
    status = exit.status;
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "Ardvex: error, virtual file \"" + vm::vfs_file_name(pool, handle) + "\" failed (v_errno 24): Input/output error.\n");
}

TEST_F(StoreTest, AnInvalidHandleEndsTheRun) {
  store_use_file(store, pool, 31);
  testing::internal::CaptureStderr();
  EXPECT_THROW(target_append(store, "t.obj", list_of({"a.h"})), diag::ExitRequest);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace ardvex::deps
