// The virtual file store: the operations on virtual files.
//
// A virtual file is an array of at most 0xFFFFFFFF bytes cut into blocks of the pool's
// block size (bs): block n holds bytes n*bs .. (n+1)*bs-1. Its contents live in a pool of
// blocks and move to a backing file on disk only when the pool is exhausted. All pool
// blocks, allocated once and never released, stay on one recency list:
//
//   lru sentinel <-> least recently used ... most recently used <-> mru sentinel
//
// Each block is in one of three states:
//   free      flags 0. Holds nothing; not in the lookup table.
//   clean     BLOCK_IN_USE. Holds block `number` of the file `owner`; agrees with what the
//             backing file holds there (zeros where it holds nothing).
//   modified  BLOCK_IN_USE | BLOCK_MODIFIED. Newer than the backing file.
// "Locked" (lock count > 0) is orthogonal: a locked block is never evicted. The program
// never locks blocks; the count exists for the tests of the locked cases.
//
// Invariants (vfs_check(pool) verifies them after each step of the tests):
// - The list holds block_count blocks, block_count <= max_blocks; free_count are free.
// - Every in-use block is in the lookup table under (owner, number) and no two in-use
//   blocks share that pair: a block of a file lives in at most one pool block.
// - A file's cached block is none or an in-use block of that file; whatever evicts or
//   frees a block first clears the cache that points to it.
// - A modified block lies inside its file (number*bs < size), so writing it out writes
//   min(bs, size - number*bs) bytes.
// - Byte p of a file is: its pool block's byte if that block is resident; else the backing
//   file's byte p if the backing file reaches p; else 0.
// - Each read window holds exactly the backing file's bytes over its range.
//
// Why it looks like this:
// - Each file remembers the block it used last, so a run of accesses inside one block
//   costs a compare. Moving to another block consults a hash table of the in-use blocks;
//   it finds the block a walk of the recency list from its most recently used end would
//   find, without walking up to the whole pool at every block change.
// - A missing block takes the free block nearest the least recently used end, else a newly
//   allocated block (the pool grows up to its maximum), else the least recently used
//   unlocked block is evicted, whatever file it belongs to.
// - Spilling must be cheap: the program's pool is 20 to 90 blocks of 1 KB while the
//   dependency store grows to many megabytes. Evicting a modified block writes it together
//   with the modified blocks of the same file numbered next to it (up to io_bytes) in one
//   host write. Appending records turns the whole pool into such a run, so the backing file
//   is written in large sequential pieces, and the neighbours written early are clean when
//   their turn to be evicted comes. Filling a block reads into the read window, and fills
//   of the following blocks copy from it: a read of the file reads, with one host call, the
//   blocks it still wants, and io_bytes when reads move forward through the file, so that a
//   walk over the whole file is served by large sequential reads while a read of one record
//   somewhere reads that record's blocks only. Backing files that take positional calls
//   (pread, pwrite) are read and written with them, so no I/O needs a seek; otherwise the
//   file's own position is tracked, and sequential I/O issues no seeks either.
// - Bytes never written read as zeros (a fresh block is cleared; a fill that comes short
//   of the backing file's end is padded), as a hole of a host file does: never the stale
//   contents of the block's previous use.
// - A temporary file gets its backing file only at the first eviction of one of its
//   modified blocks, so a run whose data fits the pool never touches the disk. Its name is
//   made absolute at vfs_create, since commands may change the current directory before
//   the first spill; creation is exclusive (mode 0600, no symbolic link followed) and takes
//   the next free number when the name has been taken meanwhile; the name is removed as
//   soon as the file is open (so that not even SIGKILL leaves it behind), and only a file
//   the store created is ever deleted. A temporary file's modified blocks are discarded at
//   close.
#include "vm/vfs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "diag/report.h"
#include "vm/vfs_internal.h"

namespace ardvex::vm {

namespace detail {

VFile* file_of(PoolState& p, int handle) {
  if (handle < 0 || handle >= MAX_FILES) return nullptr;
  return p.files[handle].get();
}

}  // namespace detail

using namespace detail;

Pool::Pool(diag::Reporter& run_reporter, platform::System& system)
    : reporter(run_reporter), state_(std::make_unique<PoolState>(system)) {}

Pool::~Pool() {
  PoolState& p = *state_;
  for (auto& f : p.files) {
    if (!f) continue;
    drop_backing(p, *f);
    f.reset();
  }
  free_all_blocks(p);
}

namespace {

int fail(PoolState& p, int code) {
  p.v_errno = code;
  // The host's reason belongs to the failures of a backing file only.
  const bool host = code == E_CREATE || code == E_SEEK || code == E_READ || code == E_WRITE ||
                    code == E_TOO_MANY_FILES || code == E_CLOSE || code == E_DELETE;
  if (!host) p.host_error = 0;
  return -1;
}

}  // namespace

int vfs_errno(const Pool& pool) { return pool.state().v_errno; }

int vfs_init(Pool& pool, int block_size, int min_blocks, int max_blocks) {
  PoolState& p = pool.state();
  if (p.block_size != 0) return fail(p, E_INITIALISED);
  if (block_size <= 0) return fail(p, E_BLOCK_SIZE);
  p.block_size = static_cast<uint32_t>(block_size);
  p.min_blocks = std::max(min_blocks, 0);
  p.max_blocks = std::max(p.min_blocks, max_blocks);
  p.lru.next = &p.mru;
  p.mru.prev = &p.lru;
  // About two buckets per block; a pool past 32K blocks shares them (chains stay short).
  size_t buckets = 1;
  while (buckets < static_cast<size_t>(p.max_blocks) * 2 && buckets < 65536) buckets *= 2;
  p.buckets.assign(buckets, nullptr);
  for (int i = 0; i < p.min_blocks; ++i) {
    if (!allocate_block(p)) return fail(p, E_NO_MEMORY);
  }
  p.v_errno = 0;
  return 0;
}

int vfs_create(Pool& pool, const std::string& name, int flags) {
  PoolState& p = pool.state();
  if (p.block_size == 0) return fail(p, E_NOT_INITIALISED);
  int handle = 0;
  while (handle < MAX_FILES && p.files[handle]) ++handle;
  if (handle == MAX_FILES) return fail(p, E_NO_SLOT);
  if (p.allocations_left == 0) return fail(p, E_NO_MEMORY);
  if (p.allocations_left > 0) --p.allocations_left;
  std::unique_ptr<VFile> f(new (std::nothrow) VFile);
  if (!f) return fail(p, E_NO_MEMORY);
  f->handle = handle;
  f->mode = VFS_READABLE | VFS_WRITABLE | (flags & VFS_TEMPORARY);
  f->name = absolute_name(p.system.services(), name);
  if (!f->temporary()) {
    int code = ensure_backing(p, *f);
    if (code != 0) return fail(p, code);
  }
  p.files[handle] = std::move(f);
  p.v_errno = 0;
  return handle;
}

int32_t vfs_seek(Pool& pool, int handle, int32_t offset, int origin) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  if (!f) return fail(p, E_HANDLE);
  uint32_t base = 0;
  switch (origin) {
    case 0:
      base = 0;
      break;
    case 1:
      base = static_cast<uint32_t>(f->position);
      break;
    case 2:
      base = static_cast<uint32_t>(f->size);
      break;
    default:
      return fail(p, E_ORIGIN);
  }
  uint32_t target = base + static_cast<uint32_t>(offset);  // modulo 2^32
  f->position = target;
  p.v_errno = 0;
  return static_cast<int32_t>(target);
}

long vfs_read(Pool& pool, int handle, void* buffer, unsigned count) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  if (!f) return fail(p, E_HANDLE);
  if (!(f->mode & VFS_READABLE)) return fail(p, E_NOT_READABLE);
  const uint32_t bs = p.block_size;
  auto* out = static_cast<unsigned char*>(buffer);
  unsigned remaining = count;
  long copied = 0;
  for (;;) {
    if (f->position > f->size) f->position = f->size;
    uint32_t number = static_cast<uint32_t>(f->position / bs);
    uint32_t offset = static_cast<uint32_t>(f->position % bs);
    uint32_t available = bytes_in_block(*f, number, bs);
    available = available > offset ? available - offset : 0;
    if (available == 0 || remaining == 0) break;
    uint32_t n = std::min<uint32_t>(available, remaining);
    p.read_wanted = uint64_t{offset} + remaining;
    // A block in the pool is read from there; one that is not is read through the read
    // window alone: a long read over spilled data then neither evicts the blocks in use
    // nor copies each block twice.
    Block* b = f->cached && f->cached->number == number ? f->cached : lookup(p, f->handle, number);
    int code = 0;
    if (b) {
      code = get_block(p, *f, number, &b);
      if (code == 0) std::memcpy(out + copied, b->data() + offset, n);
    } else {
      code = read_stored(p, *f, uint64_t{number} * bs + offset, out + copied, n);
    }
    p.read_wanted = 0;
    if (code != 0) return fail(p, code);
    f->position += n;
    copied += n;
    remaining -= n;
  }
  p.v_errno = 0;
  return copied;
}

long vfs_write(Pool& pool, int handle, const void* buffer, unsigned count) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  if (!f) return fail(p, E_HANDLE);
  if (!(f->mode & VFS_WRITABLE)) return fail(p, E_NOT_WRITABLE);
  if (f->position + count > MAX_FILE_SIZE)
    diag::report_fatal(pool.reporter, 1, diag::Msg::VfsFull, diag::kProgramName, f->name);
  const uint32_t bs = p.block_size;
  const auto* in = static_cast<const unsigned char*>(buffer);
  unsigned remaining = count;
  long written = 0;
  for (;;) {
    if (f->position > f->size) f->size = f->position;
    if (remaining == 0) break;
    uint32_t number = static_cast<uint32_t>(f->position / bs);
    uint32_t offset = static_cast<uint32_t>(f->position % bs);
    Block* b = nullptr;
    int code = get_block(p, *f, number, &b);
    if (code != 0) return fail(p, code);
    b->flags |= BLOCK_MODIFIED;
    uint32_t n = std::min<uint32_t>(bs - offset, remaining);
    std::memcpy(b->data() + offset, in + written, n);
    f->position += n;
    written += n;
    remaining -= n;
  }
  p.v_errno = 0;
  return written;
}

int vfs_close(Pool& pool, int handle) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  if (!f) return fail(p, E_HANDLE);
  // Refuse before anything changes when a block of the file is locked.
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    if ((b->flags & BLOCK_IN_USE) && b->owner == handle && b->locks != 0) return fail(p, E_CLOSE_LOCKED);
  }
  if (!f->temporary()) {
    // Write out in block order, so that the clusters are sequential.
    std::vector<Block*> modified;
    for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
      auto* b = static_cast<Block*>(l);
      if ((b->flags & BLOCK_IN_USE) && b->owner == handle && (b->flags & BLOCK_MODIFIED))
        modified.push_back(b);
    }
    std::sort(modified.begin(), modified.end(),
              [](const Block* a, const Block* b) { return a->number < b->number; });
    for (Block* b : modified) {
      if (!(b->flags & BLOCK_MODIFIED)) continue;  // written with a neighbour
      int code = write_out(p, b);
      if (code != 0) return fail(p, code);
    }
    int code = extend_backing(p, *f);
    if (code != 0) return fail(p, code);
  }
  for (Link* l = p.lru.next; l != &p.mru; l = l->next) {
    auto* b = static_cast<Block*>(l);
    if ((b->flags & BLOCK_IN_USE) && b->owner == handle) release_block(p, b);
  }
  f->cached = nullptr;
  int code = 0;
  if (!f->temporary() && !f->backing && ensure_backing(p, *f) != 0) code = E_CLOSE;
  int dropped = drop_backing(p, *f);
  if (code == 0) code = dropped;
  p.files[handle].reset();
  if (code != 0) return fail(p, code);
  p.v_errno = 0;
  return 0;
}

void vfs_set_notify_hook(Pool& pool, NotifyHook hook) { pool.state().hook = std::move(hook); }

void vfs_remove_backing_files(Pool& pool) {
  PoolState& p = pool.state();
  for (auto& f : p.files) {
    if (f && f->temporary() && f->backing) drop_backing(p, *f);
  }
}

int vfs_host_error(Pool& pool) { return pool.state().host_error; }

std::string vfs_file_name(Pool& pool, int handle) {
  PoolState& p = pool.state();
  VFile* f = file_of(p, handle);
  return f ? f->name : std::string();
}

}  // namespace ardvex::vm
