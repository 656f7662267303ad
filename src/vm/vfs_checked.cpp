// Checked forms of the virtual file operations, for the dependency store: a store whose
// reads, writes or seeks fail would write a wrong makefile, so any failure ends the run.
#include <cstring>

#include "diag/report.h"
#include "vm/vfs.h"

namespace ardvex::vm {

namespace {

// The host's reason is named when a backing file failed (a full disk, a directory that
// refuses new files).
[[noreturn]] void store_failed(int handle) {
  int code = vfs_errno();
  if (int error = vfs_host_error())
    diag::report_fatal(1, diag::Msg::VfsFailedReason, diag::kProgramName, vfs_file_name(handle), code,
                       std::strerror(error));
  diag::report_fatal(1, diag::Msg::VfsFailed, diag::kProgramName, vfs_file_name(handle), code);
}

void seek_to(int handle, uint32_t position) {
  int32_t got = vfs_seek(handle, static_cast<int32_t>(position), 0);
  if (got == -1 && vfs_errno() != 0) store_failed(handle);
}

}  // namespace

uint32_t vfs_append(int handle, const void* buffer, unsigned count) {
  int32_t end = vfs_seek(handle, 0, 2);
  if (end == -1 && vfs_errno() != 0) store_failed(handle);
  if (vfs_write(handle, buffer, count) != static_cast<long>(count)) store_failed(handle);
  return static_cast<uint32_t>(end);
}

unsigned vfs_read_at(int handle, uint32_t position, void* buffer, unsigned count) {
  seek_to(handle, position);
  long got = vfs_read(handle, buffer, count);
  if (got < 0) store_failed(handle);
  return static_cast<unsigned>(got);
}

void vfs_write_at(int handle, uint32_t position, const void* buffer, unsigned count) {
  seek_to(handle, position);
  if (vfs_write(handle, buffer, count) != static_cast<long>(count)) store_failed(handle);
}

}  // namespace ardvex::vm
