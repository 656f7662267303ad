/*
 * Files finished scan lists and finds them again, trying a chain-independent entry before one tied
 * to its includers. Entries sit in one deque, while index_ and independent_ hold only positions
 * into it, so these are filled and emptied together. Contexts, directory chains and includer
 * chains are interned as small numbers that serve as key parts, so a number means something only
 * until its table is cleared.
 */
#include "deps/scan_cache.h"

#include <algorithm>

namespace ardvex::deps {

const CacheEntry* ScanCache::find(uint32_t path, uint32_t context, uint32_t chain) const {
  const CacheEntry* entry = find_independent(path, context);
  return entry ? entry : find_dependent(path, context, chain);
}

const CacheEntry* ScanCache::find_independent(uint32_t path, uint32_t context) const {
  if (path < independent_.size() && independent_[path] != 0) {
    const CacheEntry& entry = entries_[independent_[path] - 1];
    if (entry.context == context) return &entry;
  }
  // The array slot remembers just the latest context for a path; an entry made in another context
  // is still reachable here.
  const uint32_t* found = index_.find(Key{path, context, kIndependent});
  return found ? &entries_[*found] : nullptr;
}

uint32_t ScanCache::place_of(const CacheEntry* entry) const { return entry ? entry->place : 0; }

const CacheEntry* ScanCache::find_dependent(uint32_t path, uint32_t context, uint32_t chain) const {
  const uint32_t* found = index_.find(Key{path, context, chain});
  return found ? &entries_[*found] : nullptr;
}

void ScanCache::add(uint32_t path, uint32_t context, uint32_t chain, CacheEntry entry,
                    const std::vector<uint32_t>& names, std::span<const uint32_t> heads,
                    uint32_t free_generation) {
  Key key{path, context, entry.chain_independent ? kIndependent : chain};
  const uint32_t position = static_cast<uint32_t>(entries_.size());
  auto [slot, added_key] = index_.insert(key, position);
  if (!added_key) {
    // The entry there stays, unless it counted on chain-free names of an earlier
    // generation and can never be used again.
    const uint32_t old = entries_[*slot].free_generation;
    // Returning before the append leaves no unfilled position in index_. On replacement the old
    // entry stays in the deque, so places already handed out still lead to it.
    if (old == 0 || old == free_generation) return;
    *slot = position;
  }
  entry.context = context;
  if (!entry.chain_independent) {
    // Growth at least doubles: size 60 and path 100 give max(101, 120) = 120.
    if (path >= dependent_.size()) dependent_.resize(std::max<size_t>(path + 1, dependent_.size() * 2));
    dependent_[path] = true;
  }
  if (entry.chain_independent) {
    if (path >= independent_.size())
      independent_.resize(std::max<size_t>(path + 1, independent_.size() * 2));
    independent_[path] = position + 1;
  }
  CacheEntry& added = entries_.emplace_back(std::move(entry));
  added.place = position + 1;
  // memory_used_ never exceeds the budget, so the subtraction cannot wrap.
  if (names.size() + heads.size() <= kMemoryBudget - memory_used_) {
    memory_used_ += names.size() + heads.size();
    added.ids.reserve(names.size() + heads.size());
    added.ids = names;
    added.ids.insert(added.ids.end(), heads.begin(), heads.end());
    added.heads = static_cast<uint32_t>(heads.size());
  }
}

uint32_t ScanCache::context_id(uint16_t run_flags, uint16_t path_mode,
                               uint64_t attribute_generation) {
  // Flags fill the high half, so flags 3 and mode 1 pack to 0x00030001 without overlap.
  Context key{attribute_generation, (static_cast<uint32_t>(run_flags) << 16) | path_mode};
  auto [it, added] = contexts_.try_emplace(key, static_cast<uint32_t>(contexts_.size()));
  return it->second;
}

uint32_t ScanCache::with_innermost(uint32_t chain, uint32_t directory) {
  const uint64_t key = (static_cast<uint64_t>(chain) << 32) | directory;
  // The number offered is the index push_back fills below; both must advance together.
  auto [slot, added] = chain_trie_.insert(key, static_cast<uint32_t>(chain_dirs_.size()));
  if (added) {
    std::vector<uint32_t> dirs{directory};
    const std::vector<uint32_t>& outer = chain_dirs_[chain];
    dirs.insert(dirs.end(), outer.begin(), outer.end());
    const uint32_t number = *slot;
    chain_dirs_.push_back(std::move(dirs));
    return number;
  }
  return *slot;
}

uint32_t ScanCache::chain_id(uint32_t parent, uint32_t directory) {
  const uint64_t key = (static_cast<uint64_t>(parent) << 32) | directory;
  if (const uint32_t* known = chains_.find(key)) return *known;
  uint32_t chain = parent;
  // This reference lasts only until with_innermost appends to chain_dirs_, hence the copy before
  // rebuilding.
  const std::vector<uint32_t>& dirs = chain_dirs_[parent];
  // Adding 5 to [7, 5, 9] rebuilds 9, then [7, 9], and ends as [5, 7, 9].
  if (std::find(dirs.begin(), dirs.end(), directory) != dirs.end()) {
    // Met before further out: the chain without it, rebuilt from its outermost directory.
    const std::vector<uint32_t> rest = dirs;
    chain = 0;
    for (auto d = rest.rbegin(); d != rest.rend(); ++d)
      if (*d != directory) chain = with_innermost(chain, *d);
  }
  chain = with_innermost(chain, directory);
  chains_.insert(key, chain);
  return chain;
}

uint32_t ScanCache::includers_id(uint32_t parent, uint32_t path) {
  uint64_t key = (static_cast<uint64_t>(parent) << 32) | path;
  // Numbering starts at 1, leaving 0 to the empty chain.
  return *includers_.insert(key, static_cast<uint32_t>(includers_.size() + 1)).first;
}

void ScanCache::clear() {
  forget_lists();
  chains_.clear();
  chain_trie_.clear();
  // Chain 0 must exist again, since chain_id reads its directories when starting from the empty
  // chain.
  chain_dirs_.assign(1, {});
  contexts_.clear();
}

// Invalidates every entry pointer and place. Includer numbers restart too, which requires dropping
// the entries filed under them.
void ScanCache::forget_lists() {
  entries_.clear();
  index_.clear();
  independent_.clear();
  dependent_.clear();
  includers_.clear();
  memory_used_ = 0;
}

}  // namespace ardvex::deps
