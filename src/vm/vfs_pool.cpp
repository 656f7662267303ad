// The block pool of the virtual file store: the recency list, the lookup table of in-use
// blocks and get_block, which finds or loads a block of a file (see vfs.cpp).
#include <cstring>
#include <new>

#include "vm/vfs_internal.h"

namespace ardvex::vm::detail {

namespace {

// Owner fills the upper half of the key and number the lower, so different blocks never share a
// key. The mask picks a valid bucket evenly only while the bucket count is a power of two.
size_t bucket_of(PoolState& p, int owner, uint32_t number) {
  uint64_t key = (uint64_t{static_cast<uint32_t>(owner)} << 32) | number;
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(key >> 32) & (p.buckets.size() - 1);
}

// The free block nearest the least recently used end, or null.
Block* free_candidate(PoolState& p) {
  if (p.free_count == 0) return nullptr;
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    if (!(b->flags & BLOCK_IN_USE)) return b;
  }
  return nullptr;
}

// Frees the least recently used unlocked block, writing it out first when modified.
int evict(PoolState& p, Block** out) {
  Block* victim = nullptr;
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    if (b->locks == 0) {
      victim = b;
      break;
    }
  }
  if (!victim) return E_ALL_LOCKED;
  if (victim->flags & BLOCK_IN_USE) {
    VFile* owner = file_of(p, victim->owner);
    if (owner && owner->cached == victim) owner->cached = nullptr;
    if (victim->flags & BLOCK_MODIFIED) {
      // A failed write returns before release_block, so the victim stays in use, modified and in
      // the lookup table, and its data can still be found.
      int code = write_out(p, victim);
      if (code != 0) return code;
    }
    release_block(p, victim);
  }
  *out = victim;
  return 0;
}

}  // namespace

void list_unlink(Block* b) {
  b->prev->next = b->next;
  b->next->prev = b->prev;
  b->prev = b->next = nullptr;
}

void list_push_mru(PoolState& p, Block* b) {
  b->prev = p.mru.prev;
  b->next = &p.mru;
  p.mru.prev->next = b;
  p.mru.prev = b;
}

Block* lookup(PoolState& p, int owner, uint32_t number) {
  for (Block* b = p.buckets[bucket_of(p, owner, number)]; b; b = b->hash_next) {
    if (b->owner == owner && b->number == number) return b;
  }
  return nullptr;
}

void lookup_insert(PoolState& p, Block* b) {
  Block*& head = p.buckets[bucket_of(p, b->owner, b->number)];
  b->hash_next = head;
  head = b;
}

void lookup_remove(PoolState& p, Block* b) {
  // The bucket is computed from owner and number, so this has to run before either field changes;
  // release_block keeps that order.
  Block** link = &p.buckets[bucket_of(p, b->owner, b->number)];
  while (*link && *link != b) link = &(*link)->hash_next;
  if (*link) *link = b->hash_next;
  b->hash_next = nullptr;
}

bool allocate_block(PoolState& p) {
  if (p.block_count >= p.max_blocks) return false;
  if (p.allocations_left == 0) return false;
  if (p.allocations_left > 0) --p.allocations_left;
  void* memory = ::operator new(sizeof(Block) + p.block_size, std::nothrow);
  if (!memory) return false;
  // Sets up the header only; the data bytes behind it are undefined until fill_block has run.
  Block* b = new (memory) Block;
  list_push_mru(p, b);
  ++p.block_count;
  ++p.free_count;
  return true;
}

// Drops the content without writing it: evict calls write_out first for a modified block. The
// block keeps its place in the recency list.
void release_block(PoolState& p, Block* b) {
  if (!(b->flags & BLOCK_IN_USE)) return;
  VFile* owner = file_of(p, b->owner);
  if (owner && owner->cached == b) owner->cached = nullptr;
  lookup_remove(p, b);
  b->flags = 0;
  b->owner = -1;
  ++p.free_count;
}

// A miss takes a free block first, then a new one, and evicts only when neither can be had. With
// max_blocks 3 and three blocks in use, the next miss evicts.
int get_block(PoolState& p, VFile& f, uint32_t number, Block** out) {
  Block* b = f.cached;
  // cached is a block of f itself, so comparing the number is enough and the table is skipped.
  if (!(b && b->number == number)) b = lookup(p, f.handle, number);
  bool found = b != nullptr;
  if (!found) {
    b = free_candidate(p);
    if (!b && allocate_block(p)) b = static_cast<Block*>(p.mru.prev);
    if (!b) {
      int code = evict(p, &b);
      if (code != 0) return code;
    }
  }
  if (p.mru.prev != b) {
    list_unlink(b);
    list_push_mru(p, b);
  }
  f.cached = b;
  if (!found) {
    // A block that was just allocated or evicted is counted as free too, so one decrement serves
    // all three sources.
    --p.free_count;
    b->flags = BLOCK_IN_USE;
    b->owner = f.handle;
    b->number = number;
    lookup_insert(p, b);
    int code = fill_block(p, f, b);
    if (code != 0) {
      release_block(p, b);  // never leave a block that claims data it does not hold
      return code;
    }
  }
  *out = b;
  return 0;
}

void free_all_blocks(PoolState& p) {
  Link* l = p.lru.next;
  // The null test covers a list whose sentinels were never joined. Modified blocks are not written
  // here, and the buckets and each file's cached pointer are left as they are.
  while (l && l != &p.mru) {
    Link* next = l->next;
    auto* b = static_cast<Block*>(l);
    b->~Block();
    ::operator delete(static_cast<void*>(b));
    l = next;
  }
  p.lru.next = &p.mru;
  p.mru.prev = &p.lru;
  p.block_count = 0;
  p.free_count = 0;
}

}  // namespace ardvex::vm::detail
