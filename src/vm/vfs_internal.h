// The virtual file store's private state, shared by the files of this folder only.
// See the design comment at the top of vfs.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "vm/vfs.h"

namespace ardvex::vm::detail {

// v_errno codes.
constexpr int E_CREATE = 2;
constexpr int E_SEEK = 3;
constexpr int E_READ = 5;
constexpr int E_CLOSE = 6;
constexpr int E_DELETE = 7;
constexpr int E_NO_MEMORY = 8;
constexpr int E_NOT_INITIALISED = 10;
constexpr int E_INITIALISED = 11;
constexpr int E_BLOCK_SIZE = 12;
constexpr int E_HANDLE = 13;
constexpr int E_ORIGIN = 14;
constexpr int E_NOT_READABLE = 15;
constexpr int E_NOT_WRITABLE = 16;
constexpr int E_NO_SLOT = 17;
constexpr int E_ALL_LOCKED = 19;
constexpr int E_CLOSE_LOCKED = 23;
constexpr int E_WRITE = 24;
constexpr int E_TOO_MANY_FILES = 27;

constexpr uint8_t BLOCK_MODIFIED = 0x01;
constexpr uint8_t BLOCK_IN_USE = 0x02;

constexpr int MAX_FILES = 32;
constexpr uint64_t MAX_FILE_SIZE = 0xFFFFFFFFu;  // every byte position differs from -1
constexpr size_t DEFAULT_IO_BYTES = 64 * 1024;

// A place in the recency list. prev points towards the least recently used end,
// next towards the most recently used end.
struct Link {
  Link* prev = nullptr;
  Link* next = nullptr;
};

// One pool block: this header and block-size bytes of data in one allocation.
struct Block : Link {
  Block* hash_next = nullptr;  // chain of the lookup table (in-use blocks only)
  uint8_t flags = 0;           // BLOCK_IN_USE, BLOCK_MODIFIED
  int owner = -1;              // handle of the file whose block it holds, while in use
  uint32_t number = 0;         // which block of that file
  uint16_t locks = 0;          // never evicted while non-zero
  unsigned char* data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

// An open virtual file.
struct VFile {
  int handle = -1;
  int mode = 0;                             // VFS_READABLE | VFS_WRITABLE | VFS_TEMPORARY
  uint64_t size = 0;                        // bytes; at most MAX_FILE_SIZE
  uint64_t position = 0;                    // at most MAX_FILE_SIZE
  Block* cached = nullptr;                  // the block used last, or none
  std::string name;                         // the backing file's name (absolute once created)
  std::unique_ptr<platform::File> backing;  // none while the file has no backing file
  long long backing_offset = -1;            // the backing file's own position, -1 unknown
                                            // (unused when the file is positional)
  int cleanup_slot = -1;                    // registration for removal by the signal handler, -1 none
  bool remove_at_close = false;             // a temporary backing file whose name could not be
                                            // removed at its creation
  bool temporary() const { return (mode & VFS_TEMPORARY) != 0; }
};

// Bytes of one file's backing file, kept to serve block fills without a host read each.
struct ReadWindow {
  int owner = -1;  // -1: empty
  uint64_t start = 0;
  std::vector<unsigned char> bytes;  // exactly the backing file's bytes from start
};

struct Counters {
  long creates = 0;  // backing files created
  long writes = 0;   // host writes to backing files
  long reads = 0;    // host reads from backing files
  long seeks = 0;    // host seeks in backing files
};

struct PoolState {
  explicit PoolState(platform::System& run_system) : system(run_system) {}
  platform::System& system;  // backing files are made, written and removed through its services
  int v_errno = 0;          // the code the last operation left (0 for success)
  uint32_t block_size = 0;  // 0: not initialised
  int min_blocks = 0;
  int max_blocks = 0;
  int block_count = 0;
  int free_count = 0;
  Link lru;                     // sentinel: lru.next is the least recently used block
  Link mru;                     // sentinel: mru.prev is the most recently used block
  std::vector<Block*> buckets;  // lookup table of in-use blocks by (owner, number)
  std::array<std::unique_ptr<VFile>, MAX_FILES> files;
  NotifyHook hook = nullptr;
  size_t io_bytes = DEFAULT_IO_BYTES;  // read-ahead and write cluster size
  uint64_t read_wanted = 0;  // bytes the read in progress still wants from the start of the
                             // block being found, 0 outside vfs_read
  // Two read windows, so that a walk forward over the file keeps its window while short
  // reads a little behind it (a record's list, stored just before the record) come and go.
  std::array<ReadWindow, 2> windows;
  size_t recent_window = 0;  // the one used last
  std::vector<unsigned char> staging;  // gathers a write cluster
  Counters counters;
  int allocations_left = -1;  // tests: allocations that may still succeed, -1 no limit
  int host_error = 0;  // the host's errno of the last failure of a backing file, 0 none
};


// The open file of handle, or null.
VFile* file_of(PoolState& p, int handle);

// Recency list and lookup table (vfs_pool.cpp).
void list_unlink(Block* b);
void list_push_mru(PoolState& p, Block* b);
Block* lookup(PoolState& p, int owner, uint32_t number);
void lookup_insert(PoolState& p, Block* b);
void lookup_remove(PoolState& p, Block* b);
// Allocates one more block at the most recently used end; false when the pool is at its
// maximum or memory is short.
bool allocate_block(PoolState& p);
// Puts an in-use block back to free (out of the lookup table, flags clear).
void release_block(PoolState& p, Block* b);
// Finds or loads block number of f; 0 and *out, or a v_errno code.
int get_block(PoolState& p, VFile& f, uint32_t number, Block** out);
// Notes the host's reason for a failure of a backing file (errno when error is not given)
// and returns code.
int host_failure(PoolState& p, int code, int error);
int host_failure(PoolState& p, int code);
void free_all_blocks(PoolState& p);

// Backing files (vfs_backing.cpp).
std::string absolute_name(platform::Services& host, const std::string& name);
// Creates f's backing file if it has none; 0 or a v_errno code.
int ensure_backing(PoolState& p, VFile& f);
// Writes a modified block out, together with the modified blocks of the same file next to
// it; 0 or a v_errno code.
int write_out(PoolState& p, Block* b);
// Makes a non-temporary file's backing file as long as the file (a gap at its end is
// never written by blocks); 0 or a v_errno code.
int extend_backing(PoolState& p, VFile& f);
// Fills b (block number of f) from f's backing file, zeros where the file has no data.
int fill_block(PoolState& p, VFile& f, Block* b);
// Reads want bytes at offset of f as its backing file holds them (zeros where it has no
// data), through the read window; for bytes of blocks that are not in the pool. 0 or a
// v_errno code.
int read_stored(PoolState& p, VFile& f, uint64_t offset, unsigned char* into, uint32_t want);
// Closes f's backing file (a temporary one has lost its name at creation, or loses it now);
// 0 or the first v_errno code.
int drop_backing(PoolState& p, VFile& f);
void forget_window(PoolState& p, int owner);

// Bytes of block number that lie inside f's size.
inline uint32_t bytes_in_block(const VFile& f, uint32_t number, uint32_t block_size) {
  uint64_t start = uint64_t{number} * block_size;
  if (start >= f.size) return 0;
  uint64_t left = f.size - start;
  return left < block_size ? static_cast<uint32_t>(left) : block_size;
}

}  // namespace ardvex::vm::detail
