// Stand-in; replaced by the virtual memory store.
#include "vm/vfs.h"
namespace ardvex::vm {
int v_errno = 0;
int vfs_init(int, int, int) { return 0; }
int vfs_create(const std::string&, int) { return 0; }
int32_t vfs_seek(int, int32_t, int) { return -1; }
long vfs_read(int, void*, unsigned) { return -1; }
long vfs_write(int, const void*, unsigned) { return -1; }
int vfs_close(int) { return 0; }
void vfs_set_notify_hook(NotifyHook) {}
void vfs_remove_backing_files() {}
}  // namespace ardvex::vm
