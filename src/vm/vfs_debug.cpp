// Inspection and fault injection for the tests of the virtual file store.
#include "vm/vfs_debug.h"

#include <set>
#include <utility>
#include <vector>

#include "vm/vfs_internal.h"

namespace ardvex::vm {

using namespace detail;

namespace {

std::string block_text(const char* what, const Block* b) {
  return std::string(what) + " (owner " + std::to_string(b->owner) + ", block " + std::to_string(b->number) +
         ")";
}

// The bytes of f's backing file, read through its descriptor (a temporary one has no name
// any more); its own position is left where it was. None when a read fails.
std::optional<std::string> backing_bytes(const VFile& f) {
  // Dereferenced without a check, so callers must pass a file that already has a backing file, as
  // vfs_check does.
  platform::File& file = *f.backing;
  // -1 marks a positional file, whose own position plays no part, and skips the restore below. For
  // other files the position must survive this read: seek_backing skips the host seek when
  // backing_offset already matches, so a moved position would send the next transfer to the wrong
  // place.
  const long long here = file.positional() ? -1 : file.seek(0, 1);
  std::string bytes;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    // The bytes gathered so far are also the next offset, so a short read simply continues where
    // it stopped.
    long n = file.read_at(buffer.data(), buffer.size(), static_cast<long long>(bytes.size()));
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    bytes.append(buffer.data(), static_cast<size_t>(n));
  }
  if (here >= 0 && file.seek(here, 0) != here) return std::nullopt;
  return bytes;
}

// Compares the pool blocks and the read window of f with its backing file.
std::string check_backing(const PoolState& p, const VFile& f) {
  const uint32_t bs = p.block_size;
  std::optional<std::string> disk = backing_bytes(f);
  if (!disk) return "backing file of " + std::to_string(f.handle) + " cannot be read";
  // Only a longer backing file is an error. A shorter one is normal while modified blocks wait in
  // the pool, or where a gap was never written.
  if (disk->size() > f.size)
    return "backing file of " + std::to_string(f.handle) + " is longer than the file";
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    // A modified block is ahead of the backing file until write_out clears its flag, so only
    // unmodified blocks can be compared.
    if (!(b->flags & BLOCK_IN_USE) || b->owner != f.handle || (b->flags & BLOCK_MODIFIED)) continue;
    uint64_t start = uint64_t{b->number} * bs;
    for (uint32_t i = 0; i < bs; ++i) {
      // Bytes past the end of the backing file count as zero, just as read_stored fills them. With
      // 512-byte blocks and 700 bytes on disk, block 1 must match the disk for its first 188 bytes
      // and be zero after that.
      unsigned char on_disk = start + i < disk->size() ? static_cast<unsigned char>((*disk)[start + i]) : 0;
      if (b->data()[i] != on_disk) return block_text("clean block differs from its backing file", b);
    }
  }
  for (const ReadWindow& w : p.windows) {
    if (w.owner != f.handle || w.bytes.empty()) continue;
    // Checked before the comparison because compare throws when its start lies past the end of the
    // string.
    if (w.start + w.bytes.size() > disk->size()) return "read window reaches past the backing file";
    if (disk->compare(w.start, w.bytes.size(), reinterpret_cast<const char*>(w.bytes.data()),
                      w.bytes.size()) != 0)
      return "read window differs from the backing file";
  }
  return {};
}

}  // namespace

std::vector<BlockView> vfs_blocks(Pool& pool) {
  PoolState& p = pool.state();
  std::vector<BlockView> views;
  if (p.block_size == 0) return views;
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    BlockView v;
    v.in_use = (b->flags & BLOCK_IN_USE) != 0;
    v.modified = (b->flags & BLOCK_MODIFIED) != 0;
    v.owner = b->owner;
    v.number = b->number;
    v.locks = b->locks;
    // A copy of the whole block, including any bytes beyond the file's size, so the view stays
    // usable after the block is reused.
    v.data.assign(reinterpret_cast<const char*>(b->data()), p.block_size);
    views.push_back(std::move(v));
  }
  return views;
}

VfsStats vfs_stats(Pool& pool) {
  PoolState& p = pool.state();
  VfsStats s;
  s.block_count = p.block_count;
  s.free_blocks = p.free_count;
  s.max_blocks = p.max_blocks;
  s.creates = p.counters.creates;
  s.writes = p.counters.writes;
  s.reads = p.counters.reads;
  s.seeks = p.counters.seeks;
  return s;
}

long long vfs_size(Pool& pool, int handle) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  return f ? static_cast<long long>(f->size) : -1;
}

long long vfs_cached_block(Pool& pool, int handle) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  return f && f->cached ? static_cast<long long>(f->cached->number) : -1;
}

// Returns at the first broken rule, so the order matters: the recency list is proved sound and its
// blocks counted first, then the lookup table is measured against those counts, and only then are
// files compared with their backing files, which walks the list again without testing for null.
std::string vfs_check(Pool& pool) {
  PoolState& p = pool.state();
  const uint32_t bs = p.block_size;
  if (bs == 0) {
    for (auto& f : p.files)
      if (f) return "file open while not initialised";
    return p.block_count == 0 ? "" : "blocks while not initialised";
  }
  int count = 0;
  int free_blocks = 0;
  int in_use = 0;
  std::set<std::pair<int, uint32_t>> seen;
  // Starting from the head makes the first block's back link subject to the same test as the
  // others.
  const Link* before = &p.lru;
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    if (!l) return "recency list broken";
    if (l->prev != before) return "recency list links disagree";
    before = l;
    auto* b = static_cast<Block*>(l);
    ++count;
    if (!(b->flags & BLOCK_IN_USE)) {
      ++free_blocks;
      if (b->flags != 0) return "free block with flags";
      continue;
    }
    ++in_use;
    VFile* f = file_of(p, b->owner);
    if (!f) return block_text("block of a file that is not open", b);
    if (!seen.insert({b->owner, b->number}).second) return block_text("block held twice", b);
    if (lookup(p, b->owner, b->number) != b) return block_text("block missing from the lookup table", b);
    // Bytes beyond the size must be zero, or a file that grows later would show stale data in the
    // gap. For a size of 1000 and 512-byte blocks, block 1 holds 488 bytes and the other 24 must
    // be zero.
    uint32_t inside = bytes_in_block(*f, b->number, bs);
    if ((b->flags & BLOCK_MODIFIED) && inside == 0) return block_text("modified block beyond the size", b);
    for (uint32_t i = inside; i < bs; ++i)
      if (b->data()[i] != 0) return block_text("block holds bytes beyond the size", b);
  }
  if (p.mru.prev != before) return "recency list end disagrees";
  if (count != p.block_count) return "block count differs from the list";
  if (p.block_count > p.max_blocks) return "more blocks than the maximum";
  if (free_blocks != p.free_count) return "free count differs from the list";
  // Each block in use was already found through lookup, so equal totals prove that the table holds
  // nothing else.
  int hashed = 0;
  for (size_t i = 0; i < p.buckets.size(); ++i) {
    for (Block* b = p.buckets[i]; b; b = b->hash_next) {
      ++hashed;
      if (!(b->flags & BLOCK_IN_USE)) return block_text("free block in the lookup table", b);
    }
  }
  if (hashed != in_use) return "lookup table holds other blocks than those in use";
  for (int h = 0; h < MAX_FILES; ++h) {
    VFile* f = p.files[h].get();
    if (!f) continue;
    if (f->handle != h) return "file in the wrong slot";
    if (f->size > MAX_FILE_SIZE || f->position > MAX_FILE_SIZE) return "size or position beyond 32 bits";
    // Catches a cached pointer left behind after its block was freed or given to another file.
    if (f->cached && (!(f->cached->flags & BLOCK_IN_USE) || f->cached->owner != h))
      return "cached block not one of the file's blocks";
    if (!f->temporary() && !f->backing) return "file that is not temporary without backing file";
    if (f->backing) {
      std::string broken = check_backing(p, *f);
      if (!broken.empty()) return broken;
    }
  }
  // An owner of -1 marks an empty window. drop_backing forgets a file's windows before closing, so
  // an owned one implies an open backing file.
  for (const ReadWindow& w : p.windows) {
    if (w.owner < 0) continue;
    VFile* f = file_of(p, w.owner);
    if (!f || !f->backing) return "read window of a file without backing file";
  }
  return {};
}

// Applies from the next transfer; windows already filled keep their bytes. With 512-byte blocks,
// 2048 lets write_out join up to four blocks, and 0 still writes one.
void vfs_set_io_bytes(Pool& pool, size_t bytes) { pool.state().io_bytes = bytes; }

void vfs_fail_allocations_after(Pool& pool, int n) { pool.state().allocations_left = n; }

// A negative delta takes locks off again; it must not exceed the count held, which is stored
// unsigned in 16 bits.
int vfs_lock_block(Pool& pool, int handle, uint32_t number, int delta) {
  PoolState& p = pool.state();
  if (!file_of(p, handle)) return -1;
  Block* b = lookup(p, handle, number);
  if (!b) return -1;
  b->locks = static_cast<uint16_t>(b->locks + delta);
  return b->locks;
}

bool vfs_set_mode(Pool& pool, int handle, int mode) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  if (!f) return false;
  // Replaces all the bits at once, so a caller changing one must pass the others too.
  f->mode = mode;
  return true;
}

}  // namespace ardvex::vm
