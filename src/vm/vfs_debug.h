// Inspection and fault injection for the tests of the virtual file store. Nothing in the
// program calls these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vm/vfs.h"

namespace ardvex::vm {

// One pool block as the recency list holds it.
struct BlockView {
  bool in_use = false;
  bool modified = false;
  int owner = -1;
  uint32_t number = 0;
  int locks = 0;
  std::string data;
};

struct VfsStats {
  int block_count = 0;
  int free_blocks = 0;
  int max_blocks = 0;
  long creates = 0;  // backing files created
  long writes = 0;   // host writes to backing files
  long reads = 0;    // host reads from backing files
  long seeks = 0;    // host seeks in backing files
};

// The pool's blocks from the least to the most recently used.
std::vector<BlockView> vfs_blocks(Pool& pool);
VfsStats vfs_stats(Pool& pool);
// The size of an open file, -1 for an invalid handle.
long long vfs_size(Pool& pool, int handle);
// The number of the block a file used last (its cached block), -1 when it has none.
long long vfs_cached_block(Pool& pool, int handle);
// "" when every invariant of the store holds, else a description of the first broken one.
// Reads the backing files through the platform services to compare them with the pool.
std::string vfs_check(Pool& pool);

// The size of the backing-file read window and of write clusters (at least one block).
void vfs_set_io_bytes(Pool& pool, size_t bytes);
// Lets n more allocations of blocks and control records succeed, then fails them; -1 lifts
// the limit.
void vfs_fail_allocations_after(Pool& pool, int n);
// Adds delta to the lock count of block number of the file if it is in the pool; the new
// count, or -1 when it is not there.
int vfs_lock_block(Pool& pool, int handle, uint32_t number, int delta);
// Replaces a file's mode bits (VFS_READABLE, VFS_WRITABLE, VFS_TEMPORARY); false for an
// invalid handle.
bool vfs_set_mode(Pool& pool, int handle, int mode);

}  // namespace ardvex::vm
