// The virtual memory store: paged virtual files in a pool of fixed-size blocks that
// spill to a backing file only when the pool is full.
//
// A Pool holds everything the store keeps: its blocks, its open files and the code the last
// operation left, v_errno (0 for success); failures return -1. Each run owns one pool and
// hands it to the operations; a fresh Pool is a store that was never set up.
// Positions and sizes are 32-bit: a file holds at most 0xFFFFFFFF bytes, so no byte's
// position is -1 (the store's "none").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "diag/reporter.h"
#include "platform/services.h"

namespace ardvex::vm {

constexpr int VFS_READABLE = 0x0001;
constexpr int VFS_WRITABLE = 0x0002;
constexpr int VFS_TEMPORARY = 0x4000;

namespace detail {
struct PoolState;
}

class Pool {
 public:
  // The store's failures are reported through reporter.
  Pool(diag::Reporter& reporter, platform::System& system);
  // Closes every open file: temporary backing files are deleted, modified blocks dropped.
  ~Pool();
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  detail::PoolState& state() { return *state_; }
  const detail::PoolState& state() const { return *state_; }

  diag::Reporter& reporter;

 private:
  std::unique_ptr<detail::PoolState> state_;
};

// The code the last operation of the store left: v_errno (0 for success).
int vfs_errno(const Pool& pool);

// Sets up the pool: block_size bytes per block, min_blocks allocated now, at most the
// larger of min_blocks and max_blocks. 0 or -1 (11 a second time, 12 block size 0,
// 8 no memory: the blocks allocated so far stay).
int vfs_init(Pool& pool, int block_size, int min_blocks, int max_blocks);
// Opens a new virtual file for reading and writing; only VFS_TEMPORARY is taken from
// flags. A relative name is made absolute against the current directory now. A file that
// is not temporary gets its backing file at once (truncating one of that name); a
// temporary one only when one of its modified blocks is first evicted. Handle or -1.
int vfs_create(Pool& pool, const std::string& name, int flags);
// Moves the position to origin (0 start, 1 current, 2 end) plus offset, modulo 2^32;
// returns the new position as a 32-bit pattern (0xFFFFFFFF reads as -1 with v_errno 0).
// A position beyond the end is allowed and does not change the size.
int32_t vfs_seek(Pool& pool, int handle, int32_t offset, int origin);
// Copies up to count bytes from the position; fewer at the end of the file. A position
// beyond the end is pulled back to the end first. Bytes never written read as zeros.
long vfs_read(Pool& pool, int handle, void* buffer, unsigned count);
// Writes count bytes at the position, growing the size (a gap reads as zeros). A write
// that would take the file past 0xFFFFFFFF bytes ends the run: report_fatal status 1
// "virtual file ... is full".
long vfs_write(Pool& pool, int handle, const void* buffer, unsigned count);
// Closes the file; a temporary file's backing file is deleted, a non-temporary file's
// modified blocks are written to it first. 0 or -1.
int vfs_close(Pool& pool, int handle);

// Called with the backing file's name when a temporary file's backing file is created.
using NotifyHook = std::function<void(const std::string& backing_name)>;
void vfs_set_notify_hook(Pool& pool, NotifyHook hook);
// Closes and deletes the backing files of all open temporary files (for the exit paths
// that do not close). Only files the store itself created are deleted. The files' spilled
// contents are gone afterwards: call it on the way out only.
void vfs_remove_backing_files(Pool& pool);

// The host's errno of the last failure of a backing file (creating, seeking, reading or
// writing it); 0 when none is known.
int vfs_host_error(Pool& pool);

// The name of an open file's backing file (it may differ from the name given to
// vfs_create: made absolute, or the next free number when that name was taken); empty
// for an invalid handle.
std::string vfs_file_name(Pool& pool, int handle);

// Checked forms for the dependency store: any failure ends the run with report_fatal
// status 1 "%s: error, virtual file \"%s\" failed (v_errno %d).\n".
// Appends count bytes at the end of the file; returns the position of the first.
uint32_t vfs_append(Pool& pool, int handle, const void* buffer, unsigned count);
// Reads up to count bytes at position; returns the bytes read (fewer at the end).
unsigned vfs_read_at(Pool& pool, int handle, uint32_t position, void* buffer, unsigned count);
// Writes count bytes at position.
void vfs_write_at(Pool& pool, int handle, uint32_t position, const void* buffer, unsigned count);

}  // namespace ardvex::vm
