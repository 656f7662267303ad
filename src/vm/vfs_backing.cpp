// Backing files of the virtual file store: naming, creation (a temporary one loses its name
// at once), clustered write-out, block fills through the read window, and closing (see
// vfs.cpp).
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/signals.h"
#include "platform/text.h"
#include "vm/vfs_internal.h"

namespace ardvex::vm::detail {

using platform::is_separator;

namespace {

// The same name with the hexadecimal number at the end of its base name (before the
// extension) raised by one, in the same width and letter case; empty when there is no such
// number or it would need another digit.
std::string next_name(const std::string& name) {
  size_t base = name.size();
  while (base > 0 && !is_separator(name[base - 1])) --base;
  size_t dot = name.rfind('.');
  size_t end = dot != std::string::npos && dot >= base ? dot : name.size();
  size_t begin = end;
  while (begin > base && std::isxdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
  if (begin == end) return {};
  bool upper =
      std::any_of(name.begin() + begin, name.begin() + end, [](char c) { return c >= 'A' && c <= 'F'; });
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string result = name;
  for (size_t i = end; i > begin; --i) {
    char c = result[i - 1];
    int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (value < 15) {
      result[i - 1] = digits[value + 1];
      return result;
    }
    result[i - 1] = '0';
  }
  return {};
}

// Moves the backing file's own position to offset unless it is there already.
bool seek_backing(PoolState& p, VFile& f, uint64_t offset) {
  if (f.backing_offset == static_cast<long long>(offset)) return true;
  ++p.counters.seeks;
  long long got = f.backing->seek(static_cast<long long>(offset), 0);
  if (got != static_cast<long long>(offset)) {
    f.backing_offset = -1;
    return false;
  }
  f.backing_offset = got;
  return true;
}

// Reads up to count bytes at offset; the bytes read, -1 when a read failed, -2 when the
// seek before it failed.
long read_backing(PoolState& p, VFile& f, uint64_t offset, unsigned char* into, size_t count) {
  const bool positional = f.backing->positional();
  if (!positional && !seek_backing(p, f, offset)) return -2;
  size_t got = 0;
  while (got < count) {
    ++p.counters.reads;
    long n = positional
                 ? f.backing->read_at(into + got, count - got, static_cast<long long>(offset + got))
                 : f.backing->read(into + got, count - got);
    if (n < 0) {
      f.backing_offset = -1;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (!positional) f.backing_offset += static_cast<long long>(got);
  return static_cast<long>(got);
}

// Writes count bytes at offset; 0 or a v_errno code.
int write_backing(PoolState& p, VFile& f, uint64_t offset, const unsigned char* bytes, size_t count) {
  const bool positional = f.backing->positional();
  if (!positional && !seek_backing(p, f, offset)) return host_failure(p, E_SEEK);
  ++p.counters.writes;
  long n = positional ? f.backing->write_at(bytes, count, static_cast<long long>(offset))
                      : f.backing->write(bytes, count);
  if (n != static_cast<long>(count)) {
    f.backing_offset = -1;
    // A short write that left no reason was stopped by a full disk.
    return host_failure(p, E_WRITE, n >= 0 && errno == 0 ? ENOSPC : errno);
  }
  if (!positional) f.backing_offset += n;
  return 0;
}

// Keeps the read window equal to the backing file after bytes were written at offset.
void update_window(PoolState& p, int owner, uint64_t offset, const unsigned char* bytes, size_t count) {
  for (ReadWindow& w : p.windows) {
    if (w.owner != owner) continue;
    uint64_t from = std::max(offset, w.start);
    uint64_t to = std::min(offset + count, w.start + w.bytes.size());
    if (from < to) std::memcpy(w.bytes.data() + (from - w.start), bytes + (from - offset), to - from);
  }
}

bool window_covers(const ReadWindow& w, int owner, uint64_t offset, uint32_t want) {
  return w.owner == owner && offset >= w.start && offset + want <= w.start + w.bytes.size();
}

// Whether a read at offset continues forward from window w (at its end or a little
// beyond), as a walk over the file does.
bool continues(const ReadWindow& w, int owner, uint64_t offset, size_t io_bytes) {
  return w.owner == owner && offset >= w.start && offset <= w.start + w.bytes.size() + io_bytes;
}

}  // namespace

std::string absolute_name(platform::Services& host, const std::string& name) {
  if (host.style() == platform::Style::native) {
    if (!name.empty() && is_separator(name[0])) return name;
    std::optional<std::string> dir = host.current_directory(0);
    if (!dir) return name;
    return "/" + *dir + (dir->empty() ? "" : "/") + name;
  }
  bool has_drive = name.size() >= 2 && name[1] == ':';
  if (has_drive || (!name.empty() && is_separator(name[0]))) return name;
  int drive = host.current_drive();
  std::optional<std::string> dir = host.current_directory(0);
  if (drive < 0 || !dir) return name;
  std::string result(1, static_cast<char>('A' + drive));
  result += ":\\";
  result += *dir;
  if (!dir->empty()) result += '\\';
  return result + name;
}

int host_failure(PoolState& p, int code, int error) {
  p.host_error = error;
  return code;
}

int host_failure(PoolState& p, int code) { return host_failure(p, code, errno); }

int ensure_backing(PoolState& p, VFile& f) {
  if (f.backing) return 0;
  platform::Services& host = p.system.services();
  int error = 0;
  if (f.temporary()) {
    std::string name = f.name;
    std::unique_ptr<platform::File> file;
    for (;;) {
      file = host.open(name, platform::OpenMode::create_exclusive, &error);
      if (file || error != EEXIST) break;
      name = next_name(name);
      if (name.empty()) break;
    }
    if (!file) return host_failure(p, error == EMFILE || error == ENFILE ? E_TOO_MANY_FILES : E_CREATE, error);
    f.name = name;
    f.backing = std::move(file);
    // The name goes at once: the open descriptor is all the store needs, and a file without
    // a name is gone when the process ends, however it ends (SIGKILL included). A name that
    // cannot be removed now is removed at close and by the signal cleanup.
    if (!host.remove(f.name)) {
      f.remove_at_close = true;
      f.cleanup_slot = platform::register_temp_file(host.host_path(f.name));
    }
  } else {
    // Created (truncating) first, then opened for reading as well as writing.
    std::unique_ptr<platform::File> created = host.open(f.name, platform::OpenMode::create_truncate, &error);
    if (!created) return host_failure(p, error == EMFILE || error == ENFILE ? E_TOO_MANY_FILES : E_CREATE, error);
    bool closed = created->close() == 0;
    created.reset();
    if (!closed) return host_failure(p, E_CREATE);
    f.backing = host.open(f.name, platform::OpenMode::read_write, &error);
    if (!f.backing) return host_failure(p, error == EMFILE || error == ENFILE ? E_TOO_MANY_FILES : E_CREATE, error);
  }
  f.backing_offset = 0;
  ++p.counters.creates;
  if (f.temporary() && p.hook) p.hook(f.name);
  return 0;
}

int write_out(PoolState& p, Block* b) {
  if (!(b->flags & BLOCK_IN_USE) || !(b->flags & BLOCK_MODIFIED)) return 0;
  VFile* f = file_of(p, b->owner);
  if (!f) return 0;
  const uint32_t bs = p.block_size;
  int code = ensure_backing(p, *f);
  if (code != 0) return code;

  // The run of modified blocks of this file around b, in block order, within io_bytes.
  // Only the run's last block may be partial (it is then the file's last block).
  const uint32_t most =
      static_cast<uint32_t>(std::min<size_t>(UINT32_MAX, std::max<size_t>(1, p.io_bytes / bs)));
  auto modified = [&](uint32_t n) {
    Block* m = lookup(p, f->handle, n);
    return m != nullptr && (m->flags & BLOCK_MODIFIED) != 0;
  };
  uint32_t first = b->number;
  uint32_t last = b->number;
  while (last - first + 1 < most && last < UINT32_MAX && bytes_in_block(*f, last, bs) == bs &&
         bytes_in_block(*f, last + 1, bs) > 0 && modified(last + 1))
    ++last;
  while (last - first + 1 < most && first > 0 && modified(first - 1)) --first;

  uint64_t offset = uint64_t{first} * bs;
  size_t total = 0;
  const unsigned char* bytes = nullptr;
  if (first == last) {
    total = bytes_in_block(*f, first, bs);
    bytes = b->data();
  } else {
    p.staging.resize(static_cast<size_t>(last - first + 1) * bs);
    for (uint32_t n = first; n <= last; ++n) {
      uint32_t len = bytes_in_block(*f, n, bs);
      std::memcpy(p.staging.data() + total, lookup(p, f->handle, n)->data(), len);
      total += len;
    }
    bytes = p.staging.data();
  }
  if (total > 0) {
    code = write_backing(p, *f, offset, bytes, total);
    if (code != 0) return code;
    update_window(p, f->handle, offset, bytes, total);
  }
  for (uint32_t n = first; n <= last; ++n) lookup(p, f->handle, n)->flags &= ~BLOCK_MODIFIED;
  return 0;
}

int extend_backing(PoolState& p, VFile& f) {
  if (!f.backing) return 0;
  f.backing_offset = -1;
  long long length = f.backing->seek(0, 2);
  if (length < 0) return host_failure(p, E_SEEK);
  if (static_cast<uint64_t>(length) < f.size && f.backing->truncate(static_cast<long long>(f.size)) != 0)
    return host_failure(p, E_WRITE);
  return 0;
}

int read_stored(PoolState& p, VFile& f, uint64_t offset, unsigned char* into, uint32_t want) {
  uint32_t got = 0;
  if (want > 0 && f.backing) {
    size_t use = p.recent_window;
    if (!window_covers(p.windows[use], f.handle, offset, want)) use ^= 1;
    ReadWindow& w = p.windows[use];
    if (!window_covers(w, f.handle, offset, want)) {
      // The bytes the read in progress still wants, in whole blocks; at least io_bytes
      // when this read continues forward from a window, as a walk over the file does;
      // never past the file's size. The new bytes replace the window used less recently.
      const uint32_t bs = p.block_size;
      uint64_t span = std::max<uint64_t>(want, (p.read_wanted + bs - 1) / bs * bs);
      bool forward = continues(p.windows[0], f.handle, offset, p.io_bytes) ||
                     continues(p.windows[1], f.handle, offset, p.io_bytes);
      if (forward) span = std::max<uint64_t>(span, p.io_bytes);
      span = std::min<uint64_t>(span, f.size - offset);
      w.owner = -1;
      w.bytes.resize(static_cast<size_t>(span));
      long n = read_backing(p, f, offset, w.bytes.data(), w.bytes.size());
      if (n < 0) {
        w.bytes.clear();
        return host_failure(p, n == -2 ? E_SEEK : E_READ);
      }
      w.bytes.resize(static_cast<size_t>(n));
      w.owner = n > 0 ? f.handle : -1;
      w.start = offset;
    }
    p.recent_window = use;
    if (w.owner == f.handle && offset >= w.start && offset < w.start + w.bytes.size()) {
      got = static_cast<uint32_t>(std::min<uint64_t>(want, w.start + w.bytes.size() - offset));
      std::memcpy(into, w.bytes.data() + (offset - w.start), got);
    }
  }
  std::memset(into + got, 0, want - got);
  return 0;
}

int fill_block(PoolState& p, VFile& f, Block* b) {
  const uint32_t bs = p.block_size;
  const uint32_t want = bytes_in_block(f, b->number, bs);
  int code = read_stored(p, f, uint64_t{b->number} * bs, b->data(), want);
  if (code != 0) return code;
  std::memset(b->data() + want, 0, bs - want);
  return 0;
}

int drop_backing(PoolState& p, VFile& f) {
  forget_window(p, f.handle);
  if (!f.backing) return 0;
  int code = 0;
  platform::unregister_temp_file(f.cleanup_slot);
  f.cleanup_slot = -1;
  if (f.backing->close() != 0) code = host_failure(p, E_CLOSE);
  f.backing.reset();
  f.backing_offset = -1;
  if (f.remove_at_close) {
    f.remove_at_close = false;
    if (!p.system.services().remove(f.name) && code == 0) code = host_failure(p, E_DELETE);
  }
  return code;
}

void forget_window(PoolState& p, int owner) {
  for (ReadWindow& w : p.windows) {
    if (w.owner != owner) continue;
    w.owner = -1;
    w.bytes.clear();
    w.bytes.shrink_to_fit();
  }
}

}  // namespace ardvex::vm::detail
