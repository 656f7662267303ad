/*
 * Tests the symbol table through its inserts, lookups, setters, deletes and counters. The tests
 * work on one table from ardvex::test::symbols(), which the fixture clears around each test, while
 * the blocks of entries it has allocated stay. Macro names compare exactly and their chain is
 * sorted; the names of other kinds ignore the case of A to Z, and the search path and file type
 * chains keep the order of insertion. A random test holds the indexed lookup against a plain walk
 * of the chain, and further tests pin the reuse of deleted entries and the attribute generation.
 */
#include "core/symtab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "diag/report.h"
#include "regex/regex.h"
#include "support/symbols.h"

namespace ardvex::core {
namespace {

// EveryKindFindsWhatItInserted covers just the kinds listed here, so a new kind has to be added by
// hand.
constexpr uint16_t kAllKinds[] = {KIND_MACRO,      KIND_SEARCH_PATH, KIND_FILE_TYPE,
                                  KIND_HDR_PATTERN, KIND_SYS_PATTERN, KIND_BUILD_EXT,
                                  KIND_SECTION,     KIND_TEMP_FILE,   KIND_LOGFILE};

// Walks the chain with sym_next: without an entry it gives the first of the kind, with one the
// entry that follows. Duplicates appear once for each entry, so the result shows order and count.
std::vector<std::string> chain_names(uint16_t kind) {
  std::vector<std::string> names;
  for (Symbol* e = sym_next(ardvex::test::symbols(), kind); e; e = sym_next(ardvex::test::symbols(), kind, e)) names.push_back(e->name);
  return names;
}

// Folds by hand so that the locale has no say: "C" (67) becomes "c" (99), and bytes outside A to Z
// come back unchanged.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The sizes are compared first, which keeps the index into b within bounds in the loop.
bool folded_equal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

// The lookup as a plain walk of the chain: what the indexed lookup must return.
Symbol* walk_lookup(const std::string& name, uint16_t kind, const Symbol* after) {
  // With after given, the walk starts behind it, so after itself is never returned. It has to be a
  // live entry of the same kind, since its own next link is followed; behind the last entry the
  // loop does not run.
  Symbol* e = after ? after->next : sym_next(ardvex::test::symbols(), kind);
  for (; e; e = e->next) {
    if (kind == KIND_MACRO) {
      // Macros are sorted, so the first greater name ends the walk: looking for "B" in A, C stops
      // at C. The other kinds have to be walked to the end. std::string compares bytes as
      // unsigned, which is also the order of the macro chain.
      int c = e->name.compare(name);
      if (c == 0) return e;
      if (c > 0) return nullptr;
    } else if (folded_equal(e->name, name)) {
      return e;
    }
  }
  return nullptr;
}

// Each test starts with no entries and leaves none to the next one. Entries freed by symtab_init
// go to the free list, so the number of blocks and free entries depends on the tests that ran
// before.
class SymtabTest : public ::testing::Test {
 protected:
  void SetUp() override { symtab_init(ardvex::test::symbols()); }
  void TearDown() override { symtab_init(ardvex::test::symbols()); }
};

TEST_F(SymtabTest, NamesCompareByKind) {
  Symbol* upper = sym_insert(ardvex::test::symbols(), "CFLAGS", KIND_MACRO);
  Symbol* lower = sym_insert(ardvex::test::symbols(), "cflags", KIND_MACRO);
  EXPECT_NE(upper, lower);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "CFLAGS", KIND_MACRO), upper);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "cflags", KIND_MACRO), lower);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "Cflags", KIND_MACRO), nullptr);

  sym_set_word(ardvex::test::symbols(), ".C", 4, KIND_FILE_TYPE);
  sym_set_word(ardvex::test::symbols(), ".c", 5, KIND_FILE_TYPE);
  // The second call found the entry of the first by folding: one entry remains, with the spelling
  // given first and the number given last.
  EXPECT_EQ(chain_names(KIND_FILE_TYPE), std::vector<std::string>{".C"});
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_FILE_TYPE)->number, 5);
  // Only A to Z fold: other bytes compare as they are.
  sym_insert(ardvex::test::symbols(), "\xC4x", KIND_SEARCH_PATH);
  // C4 and E4 are 32 apart, just as "A" and "a" are, so a fold that did not check the range would
  // wrongly match them. In the next line only the X folds, and the entry is found.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "\xE4x", KIND_SEARCH_PATH), nullptr);
  EXPECT_NE(sym_lookup(ardvex::test::symbols(), "\xC4X", KIND_SEARCH_PATH), nullptr);
  // The same name is a separate entry in every kind.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH), nullptr);
}

TEST_F(SymtabTest, ChainOrder) {
  sym_insert(ardvex::test::symbols(), "B", KIND_MACRO);
  sym_insert(ardvex::test::symbols(), "A", KIND_MACRO);
  sym_insert(ardvex::test::symbols(), "C", KIND_MACRO);
  sym_insert(ardvex::test::symbols(), "a", KIND_MACRO);   // lower case sorts after upper case (byte order)
  sym_insert(ardvex::test::symbols(), "\xE9", KIND_MACRO);  // bytes above 127 sort last (unsigned)
  sym_insert(ardvex::test::symbols(), "AB", KIND_MACRO);
  // The macros come out sorted whatever the order of the inserts, with a prefix before the longer
  // name: "A", then "AB". The search paths below keep the order in which they were inserted, even
  // where sorting would put ".SOURCE" first.
  EXPECT_EQ(chain_names(KIND_MACRO),
            (std::vector<std::string>{"A", "AB", "B", "C", "a", "\xE9"}));
  sym_insert(ardvex::test::symbols(), ".h", KIND_SEARCH_PATH);
  sym_insert(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH);
  sym_insert(ardvex::test::symbols(), ".SOURCE", KIND_SEARCH_PATH);
  EXPECT_EQ(chain_names(KIND_SEARCH_PATH), (std::vector<std::string>{".h", ".c", ".SOURCE"}));
}

TEST_F(SymtabTest, LookupsWithAfter) {
  Symbol* b = sym_insert(ardvex::test::symbols(), "B", KIND_MACRO);
  Symbol* c = sym_insert(ardvex::test::symbols(), "C", KIND_MACRO);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "A", KIND_MACRO), nullptr);      // sorts before every entry
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "C", KIND_MACRO, c), nullptr);   // after the last entry
  // The search begins behind the given entry: C follows B and is found, while B looked up after
  // itself is not.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "C", KIND_MACRO, b), c);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "B", KIND_MACRO, b), nullptr);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "", KIND_MACRO), nullptr);

  // Direct inserts can make equal names: the newer goes before the older.
  Symbol* old_x = sym_insert(ardvex::test::symbols(), "X", KIND_MACRO);
  Symbol* new_x = sym_insert(ardvex::test::symbols(), "X", KIND_MACRO);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "X", KIND_MACRO), new_x);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "X", KIND_MACRO, new_x), old_x);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "X", KIND_MACRO, old_x), nullptr);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "X", KIND_MACRO, b), new_x);  // after an entry of another name

  Symbol* first = sym_insert(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH);
  Symbol* other = sym_insert(ardvex::test::symbols(), ".h", KIND_SEARCH_PATH);
  Symbol* second = sym_insert(ardvex::test::symbols(), ".C", KIND_SEARCH_PATH);
  // The lookup ignores case, so ".c" also matches the later ".C", but the first in the chain wins.
  // Unlike macros, equal names here stay in insertion order, with ".h" between them.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH), first);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH, first), second);
  // The entry to start behind need not carry the name looked for; it only marks a place in the
  // chain.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH, other), second);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH, second), nullptr);
  // The exact spelling gets no preference: ".C" returns the first entry that matches by folding,
  // although a later one is spelled that way, and nothing is inserted.
  EXPECT_EQ(sym_find_or_insert(ardvex::test::symbols(), ".C", KIND_SEARCH_PATH), first);
}

// Random inserts and deletes; after each step every lookup (every name, from the start and
// after every entry) equals the chain walk, and the macro chain stays sorted.
TEST_F(SymtabTest, IndexedLookupsEqualTheChainWalk) {
  // The fixed seed makes each run repeat the same steps, so a step number in a failure message can
  // be reached again.
  std::mt19937 random(12345);
  // Few names, so that duplicates come up often. The pairs that differ only in case are distinct
  // macros but equal search paths, and the empty name tests the lowest end of the sorted order.
  const std::vector<std::string> names = {"a", "A", "b", "B", "ab", "Ab", "", "c"};
  const uint16_t kinds[] = {KIND_MACRO, KIND_SEARCH_PATH};
  // Holds the entries still in the table, by index into kinds: live[0] for macros, live[1] for
  // search paths. A deleted entry must leave its list at once, because a later insert may hand out
  // the same pointer again.
  std::vector<Symbol*> live[2];
  for (int step = 0; step < 400; ++step) {
    int k = static_cast<int>(random() % 2);
    uint16_t kind = kinds[k];
    if (!live[k].empty() && random() % 3 == 0) {
      // The victim is chosen by pointer and not by name, so any one of several equal entries can
      // go, be it the first, a middle or the last one.
      size_t victim = random() % live[k].size();
      sym_delete(ardvex::test::symbols(), live[k][victim]);
      live[k].erase(live[k].begin() + static_cast<long>(victim));
    } else {
      live[k].push_back(sym_insert(ardvex::test::symbols(), names[random() % names.size()], kind));
    }
    for (uint16_t kd : kinds) {
      // Collected anew in every step, since entries from an earlier step may have been deleted.
      // The leading nullptr stands for a search from the start of the chain.
      std::vector<const Symbol*> afters{nullptr};
      for (Symbol* e = sym_next(ardvex::test::symbols(), kd); e; e = sym_next(ardvex::test::symbols(), kd, e)) afters.push_back(e);
      for (const std::string& name : names)
        for (const Symbol* after : afters)
          ASSERT_EQ(sym_lookup(ardvex::test::symbols(), name, kd, after), walk_lookup(name, kd, after))
              << "step " << step << " kind " << kd << " name '" << name << "'";
    }
    std::vector<std::string> macros = chain_names(KIND_MACRO);
    ASSERT_TRUE(std::is_sorted(macros.begin(), macros.end()));
    // The walk reads the same chain links as the table, so it cannot notice an entry that dropped
    // off the macro chain. Counting against the live entries does.
    ASSERT_EQ(macros.size(), live[0].size());
  }
}

TEST_F(SymtabTest, EveryKindFindsWhatItInserted) {
  for (uint16_t kind : kAllKinds) {
    SCOPED_TRACE(kind);
    Symbol* e = sym_insert(ardvex::test::symbols(), "Name", kind);
    EXPECT_EQ(e->kind(), kind);
    EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "Name", kind), e);
    // The expected value changes with the kind: "NAME" finds "Name" in each kind except macros,
    // where the lookup must fail.
    EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "NAME", kind) != nullptr, kind != KIND_MACRO);
    EXPECT_EQ(sym_next(ardvex::test::symbols(), kind), e);
  }
}

TEST_F(SymtabTest, ValuesBySetters) {
  Symbol* obj = sym_set_string(ardvex::test::symbols(), ".c", ".obj", KIND_BUILD_EXT);
  // The name matches by folding, so the setter returns the existing entry and replaces its value
  // ".obj" with ".o".
  EXPECT_EQ(sym_set_string(ardvex::test::symbols(), ".C", ".o", KIND_BUILD_EXT), obj);
  EXPECT_EQ(*obj->text, ".o");

  sym_set_word(ardvex::test::symbols(), ".h", 5, KIND_FILE_TYPE);
  sym_set_word(ardvex::test::symbols(), ".c", 4, KIND_FILE_TYPE);
  sym_set_word(ardvex::test::symbols(), ".h", 4, KIND_FILE_TYPE);  // a redefinition keeps its place
  EXPECT_EQ(chain_names(KIND_FILE_TYPE), (std::vector<std::string>{".h", ".c"}));
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".h", KIND_FILE_TYPE)->number, 4);

  sym_add_pattern(ardvex::test::symbols(), ".c", "first", KIND_HDR_PATTERN, false);
  sym_add_pattern(ardvex::test::symbols(), ".c", "second", KIND_HDR_PATTERN, false);
  Symbol* hdr = sym_lookup(ardvex::test::symbols(), ".c", KIND_HDR_PATTERN);
  // With false as the last argument the new pattern replaces those already there, so "second" is
  // alone. With true, below, it is added behind them: "third" becomes patterns[1].
  ASSERT_EQ(hdr->patterns.size(), 1u);
  EXPECT_EQ(regex::regex_source(*hdr->patterns[0]), "second");
  sym_add_pattern(ardvex::test::symbols(), ".C", "third", KIND_HDR_PATTERN, true);
  ASSERT_EQ(hdr->patterns.size(), 2u);
  EXPECT_EQ(regex::regex_source(*hdr->patterns[1]), "third");
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SYS_PATTERN), nullptr);
}

TEST_F(SymtabTest, PatternThatDoesNotCompileEndsTheRun) {
  // The capture has to start before the call that reports and is ended by GetCapturedStderr after
  // the try block. ADD_FAILURE does not leave the test, so the capture is also ended when nothing
  // is thrown.
  testing::internal::CaptureStderr();
  try {
    sym_add_pattern(ardvex::test::symbols(), ".c", "[abc", KIND_HDR_PATTERN, false);
    ADD_FAILURE() << "no fatal report";
  } catch (const diag::ExitRequest& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ardvex: error, missing ] ([abc).\n");
}

TEST_F(SymtabTest, DeleteUnlinksAndReleases) {
  Symbol* only = sym_insert(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH);
  // Gives the entry some content, so that the check on the reused entry below shows that the list
  // was emptied.
  only->list.push_back({1, "inc"});
  sym_delete(ardvex::test::symbols(), only);
  // Deleting a null entry is allowed and changes nothing.
  sym_delete(ardvex::test::symbols(), nullptr);
  EXPECT_EQ(sym_next(ardvex::test::symbols(), KIND_SEARCH_PATH), nullptr);
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH), nullptr);
  Symbol* fresh = sym_insert(ardvex::test::symbols(), ".h", KIND_SEARCH_PATH);
  EXPECT_EQ(fresh, only);  // the deleted entry is reused
  EXPECT_TRUE(fresh->list.empty());
  EXPECT_EQ(sym_next(ardvex::test::symbols(), KIND_SEARCH_PATH), fresh);
  EXPECT_EQ(sym_next(ardvex::test::symbols(), KIND_SEARCH_PATH, fresh), nullptr);
  sym_insert(ardvex::test::symbols(), ".x", KIND_SEARCH_PATH);  // appends after the new last entry
  EXPECT_EQ(chain_names(KIND_SEARCH_PATH), (std::vector<std::string>{".h", ".x"}));

  // Deleting the middle and the last of a chain keeps the rest linked and appendable.
  Symbol* a = sym_insert(ardvex::test::symbols(), "A", KIND_MACRO);
  Symbol* b = sym_insert(ardvex::test::symbols(), "B", KIND_MACRO);
  Symbol* c = sym_insert(ardvex::test::symbols(), "C", KIND_MACRO);
  c->text = "value";
  sym_delete(ardvex::test::symbols(), b);
  sym_delete(ardvex::test::symbols(), c);
  EXPECT_EQ(chain_names(KIND_MACRO), std::vector<std::string>{"A"});
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "C", KIND_MACRO), nullptr);
  Symbol* d = sym_insert(ardvex::test::symbols(), "D", KIND_MACRO);
  // C was deleted after B, so its entry is the first to be reused. Its old text must be gone, and
  // A must now link straight to D.
  EXPECT_EQ(d, c);
  EXPECT_FALSE(d->text.has_value());
  EXPECT_EQ(sym_next(ardvex::test::symbols(), KIND_MACRO, a), d);

  Symbol* section = sym_insert(ardvex::test::symbols(), ".PROCESS.c", KIND_SECTION);
  // Fills the two lists of a section. The entry deleted last is handed out first, so .INIT gets
  // this one and must find both empty.
  section->commands.push_back(CommandRecord{0, {}, std::nullopt, "cpp $<"});
  section->list.push_back({0, "$*.i"});
  sym_delete(ardvex::test::symbols(), section);
  Symbol* reused = sym_insert(ardvex::test::symbols(), ".INIT", KIND_SECTION);
  EXPECT_TRUE(reused->commands.empty());
  EXPECT_TRUE(reused->list.empty());
}

TEST_F(SymtabTest, BlocksOfTwentyFiveAndTheFreeList) {
  // Use up whatever earlier tests left on the free list.
  SymtabStats start = symtab_stats(ardvex::test::symbols());
  std::vector<Symbol*> held;
  // One insert for each free entry empties the free list, so the counts below do not depend on
  // which tests ran before. No new block may be taken on the way.
  for (size_t i = 0; i < start.free_entries; ++i) held.push_back(sym_insert(ardvex::test::symbols(), "f", KIND_TEMP_FILE));
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).blocks, start.blocks);
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).free_entries, 0u);

  // The next entry takes a new block: one used, 24 free; 24 more fit without another.
  held.push_back(sym_insert(ardvex::test::symbols(), "f", KIND_TEMP_FILE));
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).blocks, start.blocks + 1);
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).free_entries, kSymbolBlockEntries - 1);
  for (size_t i = 0; i + 1 < kSymbolBlockEntries; ++i)
    held.push_back(sym_insert(ardvex::test::symbols(), "f", KIND_TEMP_FILE));
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).blocks, start.blocks + 1);
  held.push_back(sym_insert(ardvex::test::symbols(), "f", KIND_TEMP_FILE));  // the 26th of the new allocations
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).blocks, start.blocks + 2);

  // Deleted entries are reused, the last deleted first; no block is given back.
  Symbol* one = held[3];
  Symbol* two = held[7];
  sym_delete(ardvex::test::symbols(), one);
  sym_delete(ardvex::test::symbols(), two);
  EXPECT_EQ(sym_insert(ardvex::test::symbols(), "g", KIND_LOGFILE), two);
  EXPECT_EQ(sym_insert(ardvex::test::symbols(), "g", KIND_LOGFILE), one);
  symtab_init(ardvex::test::symbols());
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).blocks, start.blocks + 2);
  // After the reset every entry is free: those free at the start and two full blocks of 25. With
  // 10 free at the start that makes 60.
  EXPECT_EQ(symtab_stats(ardvex::test::symbols()).free_entries, 2 * kSymbolBlockEntries + start.free_entries);
}

TEST_F(SymtabTest, AttributeChangesRaiseTheGeneration) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer.
    void (*change)();
  };
  // The order of the rows matters: the edit finds the search path that the first row inserted, and
  // the delete needs the file type entry set by the third.
  const Case cases[] = {
      {"search path insert", [] { sym_insert(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH); }},
      {"search path edit", [] { sym_find_or_insert(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH); }},
      {"file type", [] { sym_set_word(ardvex::test::symbols(), ".c", 4, KIND_FILE_TYPE); }},
      {"header pattern", [] { sym_add_pattern(ardvex::test::symbols(), ".c", "x", KIND_HDR_PATTERN, false); }},
      {"system pattern", [] { sym_add_pattern(ardvex::test::symbols(), ".c", "x", KIND_SYS_PATTERN, true); }},
      {"build extension", [] { sym_set_string(ardvex::test::symbols(), ".c", ".obj", KIND_BUILD_EXT); }},
      {"delete", [] { sym_delete(ardvex::test::symbols(), sym_lookup(ardvex::test::symbols(), ".c", KIND_FILE_TYPE)); }},
      {"in-place edit", [] { note_attribute_change(ardvex::test::symbols()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t before = attribute_generation(ardvex::test::symbols());
    c.change();
    // Only a rise is required, not a step of exactly one, so a change may count more than once.
    EXPECT_GT(attribute_generation(ardvex::test::symbols()), before);
  }
  uint64_t before = attribute_generation(ardvex::test::symbols());
  sym_set_string(ardvex::test::symbols(), "CFLAGS", "-O", KIND_MACRO);
  sym_lookup(ardvex::test::symbols(), ".c", KIND_SEARCH_PATH);
  EXPECT_EQ(attribute_generation(ardvex::test::symbols()), before);  // macros and lookups leave it alone
}

}  // namespace
}  // namespace ardvex::core
