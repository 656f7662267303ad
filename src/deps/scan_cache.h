// The scan cache: the lists of completed nested scans, found again in constant time.
// A list is found under the path it was made for, the context it was made in (run flags,
// path mode, attribute tables) and, when it depends on where it was included from, the
// includer files it was made under.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "deps/scan_index.h"
#include "deps/store.h"

namespace ardvex::deps {

// Chain number of the empty includer chain.
constexpr uint32_t CHAIN_EMPTY = 0;

// The fields a reuse reads first come first, so that a cache hit usually touches one cache
// line of the entry (and then its names).
struct CacheEntry {
  std::vector<uint32_t> ids;      // the list's names in memory, while the cache's memory
                                  // budget allows (empty: read the list from the store)
  uint32_t context = 0;           // the context it was made in
  bool chain_independent = true;  // the list is the same whatever the includer chain
  bool had_cut = false;           // a cycle was cut during the scan (never above the file)
  // Not 0: the list is chain-independent only because the names it met outside their
  // includers' directories were chain-free in this generation of that judgment.
  uint32_t free_generation = 0;
  ListRef list;                   // the list in the store
  // What few entries hold besides: the closure of one that had a cut (the paths of the
  // scans in it that took part in cuts, name numbers) and, as supplied, beside ids, the
  // file each name stood for (+ 1, or a mark for files that are not there; empty when not
  // known). Null when both are empty: most entries need neither.
  struct Extra {
    std::vector<uint32_t> closure;
    std::vector<uint32_t> files;
  };
  std::unique_ptr<Extra> extra;
  size_t closure_size() const { return extra ? extra->closure.size() : 0; }
  size_t files_size() const { return extra ? extra->files.size() : 0; }
  uint32_t place = 0;  // its position in the cache + 1 (ScanCache::place_of)
  // How many numbers at the end of ids are not names but the list's spans: where each
  // name its file's own include lines added stands (NameList::add_all_spans); 0 for none.
  uint32_t heads = 0;
};

class ScanCache {
 public:
  // The entry for path made in context, usable under the includers numbered chain
  // (includers_id); null when there is none.
  const CacheEntry* find(uint32_t path, uint32_t context, uint32_t chain) const;
  // The same in two steps: the chain-independent entry; whether there is any entry for
  // path that depends on its chain; the one under chain.
  const CacheEntry* find_independent(uint32_t path, uint32_t context) const;
  // Where an entry stands, + 1 (0 for none): a number to find it again by (at).
  uint32_t place_of(const CacheEntry* entry) const;
  const CacheEntry* at(uint32_t place) const { return place == 0 ? nullptr : &entries_[place - 1]; }
  bool has_dependent(uint32_t path) const {
    return path < dependent_.size() && dependent_[path];
  }
  const CacheEntry* find_dependent(uint32_t path, uint32_t context, uint32_t chain) const;
  // Adds an entry (a dependent one is filed under chain) whose list holds names; a copy of
  // them, followed by heads (the list's spans, when given), is kept in entry.ids while the
  // memory budget allows. An entry already filed under
  // the same key stays, unless it counted on chain-free names of a generation other than
  // free_generation (the one in force): it is replaced.
  void add(uint32_t path, uint32_t context, uint32_t chain, CacheEntry entry,
           const std::vector<uint32_t>& names, std::span<const uint32_t> heads,
           uint32_t free_generation);

  // The number of a context: equal numbers for equal settings.
  uint32_t context_id(uint16_t run_flags, uint16_t path_mode, uint64_t attribute_generation);
  // The number of the includer chain made of the chain numbered parent and one more
  // directory innermost (a name number). A chain is numbered by its distinct directories,
  // innermost first: a directory met again further out adds nothing to a lookup along it,
  // so equal numbers stand for chains that every lookup walks alike, and a deep walk
  // through a few directories makes a few chains, not one per level.
  uint32_t chain_id(uint32_t parent, uint32_t directory);
  // The distinct directories of the chain numbered chain, innermost first.
  const std::vector<uint32_t>& chain_directories(uint32_t chain) const { return chain_dirs_[chain]; }
  // The same for the chain of the files being scanned: parent's files and one more (a
  // name number).
  uint32_t includers_id(uint32_t parent, uint32_t path);

  void clear();
  // Forgets the lists but keeps the numbers of contexts and chains (they stand for settings
  // and directories, which do not change with the disk).
  void forget_lists();

 private:
  struct Key {
    uint32_t path = 0, context = 0, chain = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    uint64_t operator()(const Key& key) const {
      return mix64(((static_cast<uint64_t>(key.path) << 32) | key.context) ^ mix64(key.chain));
    }
  };
  static constexpr uint32_t kIndependent = 0xFFFFFFFFu;
  // Names kept in memory beside the store at most. A header's list is read back for every
  // file that includes it, so keeping the lists at hand saves a read of the virtual file
  // per reuse; the budget keeps the memory bounded however large the tree (16 MB).
  static constexpr size_t kMemoryBudget = 4u << 20;
  size_t memory_used_ = 0;

  std::deque<CacheEntry> entries_;        // in the order added; a deque never moves them
  FlatMap<Key, KeyHash> index_;            // key -> position in entries_
  // By path (a name number): the position + 1 of its chain-independent entry made last, so
  // that the usual lookup, a header included again in the same context, reads one slot of
  // an array instead of probing the index twice.
  std::vector<uint32_t> independent_;
  std::vector<bool> dependent_;  // by path: some entry depends on its chain
  FlatMap<uint64_t, Hash64> chains_;       // (parent, directory) -> chain number
  // (chain, directory not in it) -> the chain with that directory innermost; and the
  // directories of each chain by number (number 0: the empty chain).
  FlatMap<uint64_t, Hash64> chain_trie_;
  std::vector<std::vector<uint32_t>> chain_dirs_{{}};
  uint32_t with_innermost(uint32_t chain, uint32_t directory);
  FlatMap<uint64_t, Hash64> includers_;    // (parent, path) -> chain number
  struct Context {
    uint64_t generation;
    uint32_t flags_and_mode;
    bool operator==(const Context&) const = default;
  };
  struct ContextHash {
    size_t operator()(const Context& c) const {
      return static_cast<size_t>((c.generation * 0x9E3779B97F4A7C15ull) ^ c.flags_and_mode);
    }
  };
  std::unordered_map<Context, uint32_t, ContextHash> contexts_;
};

}  // namespace ardvex::deps
