// Checked forms of the virtual file operations, for the dependency store: a store whose
// reads, writes or seeks fail would write a wrong makefile, so any failure ends the run.
#include <cstring>

#include "diag/report.h"
#include "vm/vfs.h"

namespace ardvex::vm {

namespace {

// The host's reason is named when a backing file failed (a full disk, a directory that
// refuses new files).
[[noreturn]] void store_failed(Pool& pool, int handle) {
  int code = vfs_errno(pool);
  if (int error = vfs_host_error(pool))
    diag::report_fatal(pool.reporter, 1, diag::Msg::VfsFailedReason, diag::kProgramName,
                       vfs_file_name(pool, handle), code, std::strerror(error));
  diag::report_fatal(pool.reporter, 1, diag::Msg::VfsFailed, diag::kProgramName, vfs_file_name(pool, handle),
                     code);
}

void seek_to(Pool& pool, int handle, uint32_t position) {
  int32_t got = vfs_seek(pool, handle, static_cast<int32_t>(position), 0);
  if (got == -1 && vfs_errno(pool) != 0) store_failed(pool, handle);
}

}  // namespace

uint32_t vfs_append(Pool& pool, int handle, const void* buffer, unsigned count) {
  int32_t end = vfs_seek(pool, handle, 0, 2);
  if (end == -1 && vfs_errno(pool) != 0) store_failed(pool, handle);
  if (vfs_write(pool, handle, buffer, count) != static_cast<long>(count)) store_failed(pool, handle);
  return static_cast<uint32_t>(end);
}

unsigned vfs_read_at(Pool& pool, int handle, uint32_t position, void* buffer, unsigned count) {
  seek_to(pool, handle, position);
  long got = vfs_read(pool, handle, buffer, count);
  if (got < 0) store_failed(pool, handle);
  return static_cast<unsigned>(got);
}

void vfs_write_at(Pool& pool, int handle, uint32_t position, const void* buffer, unsigned count) {
  seek_to(pool, handle, position);
  if (vfs_write(pool, handle, buffer, count) != static_cast<long>(count)) store_failed(pool, handle);
}

}  // namespace ardvex::vm
