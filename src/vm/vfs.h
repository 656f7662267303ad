// The virtual memory store: paged virtual files in a pool of fixed-size blocks that
// spill to a backing file only when the pool is full.
#pragma once

#include <cstdint>
#include <string>

namespace ardvex::vm {

constexpr int VFS_TEMPORARY = 0x4000;

// The last failure code of the store.
extern int v_errno;

int vfs_init(int block_size, int min_blocks, int max_blocks);
int vfs_create(const std::string& name, int flags);
int32_t vfs_seek(int handle, int32_t offset, int origin);
long vfs_read(int handle, void* buffer, unsigned count);
long vfs_write(int handle, const void* buffer, unsigned count);
int vfs_close(int handle);

// Called with the backing file's name when a temporary file's backing file is created.
using NotifyHook = void (*)(const std::string& backing_name);
void vfs_set_notify_hook(NotifyHook hook);
// Removes every backing file still present (for the exit paths that do not close).
void vfs_remove_backing_files();

}  // namespace ardvex::vm
