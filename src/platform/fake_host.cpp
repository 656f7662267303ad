// The in-memory host. The tree is a graph of reference-counted nodes: a directory maps names
// to nodes, so a hard link is the same node under two names and an open descriptor keeps an
// unlinked file alive, as on POSIX. Paths are resolved component by component with a stack
// of the directories walked, so ".." climbs the physical tree; a symbolic link is replaced by
// its target's components (an absolute target restarts at the root), at most 40 times.
// Permissions: only the owner's read and write bits are modelled (reading needs r, writing
// needs w, creating, removing and renaming need w on the directory).
#include "platform/fake_host.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "platform/host_services.h"
#include "platform/init.h"

namespace ardvex::platform {

// A node does not know its own name; only the entries of its directory do, which lets several
// names share it. The map keeps names in ascending order, and the listings inherit that order.
struct FakeHost::Node {
  HostKind kind = HostKind::regular;
  unsigned mode = 0644;
  std::string data;  // a file's bytes, or a symbolic link's target
  std::map<std::string, std::shared_ptr<Node>> entries;
  unsigned long long inode = 0;
  // Reported by stat and kept up by add_hard_link, unlink and rename, but it does not decide when
  // a node dies: the shared pointers do.
  unsigned long nlink = 1;
  long long mtime_ns = 0;
  unsigned uid = 1000, gid = 1000;
};

// What resolve hands back, filled only when it returns 0. The parent is then set even if node is
// null, so a caller can create the missing entry directly. For the root, node and parent are both
// the root and name is empty.
struct FakeHost::Resolved {
  std::shared_ptr<Node> node;    // null when the last component does not exist
  std::shared_ptr<Node> parent;  // the directory that holds (or would hold) the last component
  std::string name;              // the last component
  std::string path;              // the canonical path of node, or of where it would be
};

// One open file. It holds the node rather than looking up the path again, so a rename or unlink
// does not disturb it, and two opens of one file have separate offsets.
struct FakeHost::Descriptor {
  std::shared_ptr<Node> node;
  long long offset = 0;
  bool readable = false;
  bool writable = false;
  std::string path;  // as opened, for the log
};

namespace {

// Taken off the modes given to open and mkdir: 0666 becomes 0644. The set-up methods store their
// modes without it.
constexpr unsigned kUmask = 022;

// Appends to parts, so a relative path can be put behind the parts of the current directory. Empty
// components vanish: "/a//b/" gives "a" and "b".
void split_into(const std::string& path, std::vector<std::string>* parts) {
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t start = i;
    while (i < path.size() && path[i] != '/') ++i;
    if (i > start) parts->push_back(path.substr(start, i - start));
  }
}

// Lets a failing operation set errno and return in one statement.
int fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

FakeHost::FakeHost() : root_(std::make_shared<Node>()) {
  root_->kind = HostKind::directory;
  root_->mode = 0755;
  root_->inode = 1;
  root_->nlink = 2;
  root_->mtime_ns = clock_ns_;
}

FakeHost::~FakeHost() = default;

// The clock moves one second per call and never reads real time, so successive changes get
// distinct, repeatable times.
long long FakeHost::tick() { return clock_ns_ += 1000000000LL; }

// Walks path without logging, counting or checking permissions. A missing last component is still
// success, with a null node, so callers must test both the return value and node; a component
// missing earlier is ENOENT.
int FakeHost::resolve(const std::string& path, bool follow_last, Resolved* out) const {
  if (path.empty()) return fail(ENOENT);
  std::deque<std::string> todo;
  {
    std::vector<std::string> parts;
    // A relative path is walked from the root through the current directory: with "/a/b" current,
    // "../c" becomes a, b, "..", c and ends at "/a/c".
    if (path[0] != '/') split_into(cwd_, &parts);
    split_into(path, &parts);
    todo.assign(parts.begin(), parts.end());
  }
  // The bottom entry is the root with an empty name. It is never popped, and canonical skips it by
  // starting at index 1.
  std::vector<std::pair<std::string, std::shared_ptr<Node>>> stack{{"", root_}};
  auto canonical = [&stack](const std::string* extra) {
    std::string text;
    for (size_t i = 1; i < stack.size(); ++i) text += "/" + stack[i].first;
    if (extra) text += "/" + *extra;
    return text.empty() ? std::string("/") : text;
  };
  int links = 0;
  while (!todo.empty()) {
    std::string part = todo.front();
    todo.pop_front();
    // This refers into stack, so it must not be used once an entry has been pushed or popped.
    const std::shared_ptr<Node>& current = stack.back().second;
    // Tested before "." and "..", so "file/.." fails with ENOTDIR instead of quietly leading back
    // to the directory.
    if (current->kind != HostKind::directory) return fail(ENOTDIR);
    if (part == ".") continue;
    if (part == "..") {
      if (stack.size() > 1) stack.pop_back();
      continue;
    }
    auto found = current->entries.find(part);
    if (found == current->entries.end()) {
      // Only the final name may be missing. If "/a" is empty, "/a/new" yields parent "/a" and name
      // "new", while "/a/new/x" fails here.
      if (!todo.empty()) return fail(ENOENT);
      out->node = nullptr;
      out->parent = current;
      out->name = part;
      out->path = canonical(&part);
      return 0;
    }
    std::shared_ptr<Node> child = found->second;
    // A link in the middle of a path is followed in any case; follow_last decides for the final
    // one, which is how lstat, unlink and rename get at the link itself.
    if (child->kind == HostKind::symlink && (follow_last || !todo.empty())) {
      // The count covers the whole path, so a link that leads back to itself ends at the 41st step
      // instead of looping forever.
      if (++links > 40) return fail(ELOOP);
      // The link is not on the stack, so a relative target starts from the directory holding it:
      // "/a/l" to "../b", followed by "c", continues as "../b/c" from "/a" and ends at "/b/c".
      if (!child->data.empty() && child->data[0] == '/') stack.resize(1);
      std::vector<std::string> target;
      split_into(child->data, &target);
      todo.insert(todo.begin(), target.begin(), target.end());
      continue;
    }
    stack.emplace_back(part, child);
  }
  out->node = stack.back().second;
  out->parent = stack.size() > 1 ? stack[stack.size() - 2].second : root_;
  out->name = stack.back().first;
  out->path = canonical(nullptr);
  return 0;
}

// Set-up -------------------------------------------------------------------------------------

std::shared_ptr<FakeHost::Node> FakeHost::make_parents(const std::string& path,
                                                       std::string* last) {
  std::vector<std::string> parts;
  if (path.empty() || path[0] != '/') split_into(cwd_, &parts);
  split_into(path, &parts);
  // The root itself has no name to create, so a path that comes down to it is refused.
  if (parts.empty()) throw std::invalid_argument("fake host: no name in \"" + path + "\"");
  *last = parts.back();
  std::string so_far;
  std::shared_ptr<Node> directory = root_;
  // Resolves each prefix except the full path, creating what is missing: "/a/b/c" handles "/a",
  // then "/a/b", and leaves "c" to the caller.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    so_far += "/" + parts[i];
    Resolved r;
    if (resolve(so_far, true, &r) != 0)
      throw std::invalid_argument("fake host: cannot reach \"" + so_far + "\"");
    if (!r.node) {
      r.node = std::make_shared<Node>();
      r.node->kind = HostKind::directory;
      r.node->mode = 0755;
      r.node->nlink = 2;
      r.node->inode = next_inode_++;
      r.node->mtime_ns = clock_ns_;
      // The place comes from resolve, not from so_far: when the prefix is a dangling link, the
      // directory is made where the link points.
      r.parent->entries[r.name] = r.node;
      r.parent->mtime_ns = clock_ns_;  // a new entry changes its directory, as on a disk
    } else if (r.node->kind != HostKind::directory) {
      throw std::invalid_argument("fake host: \"" + so_far + "\" is not a directory");
    }
    directory = r.node;
  }
  return directory;
}

void FakeHost::add_dir(const std::string& path, unsigned mode) {
  Resolved existing;
  // A link to a directory counts as existing too. This test must precede make_parents, which
  // throws for "/"; with it, adding the root does nothing.
  if (resolve(path, true, &existing) == 0 && existing.node &&
      existing.node->kind == HostKind::directory)
    return;  // an existing directory is left as it is
  std::string last;
  std::shared_ptr<Node> parent = make_parents(path, &last);
  std::shared_ptr<Node>& slot = parent->entries[last];
  slot = std::make_shared<Node>();
  slot->kind = HostKind::directory;
  slot->mode = mode;
  slot->nlink = 2;
  slot->inode = next_inode_++;
  slot->mtime_ns = clock_ns_;
  parent->mtime_ns = clock_ns_;
}

void FakeHost::add_file(const std::string& path, std::string_view content, unsigned mode) {
  std::string last;
  std::shared_ptr<Node> parent = make_parents(path, &last);
  std::shared_ptr<Node>& slot = parent->entries[last];
  // A regular file keeps its node, so its hard links and open descriptors see the new content.
  // Anything else under that name, a symbolic link included, is replaced rather than followed.
  const bool added = !slot || slot->kind != HostKind::regular;
  if (added) {
    slot = std::make_shared<Node>();
    slot->inode = next_inode_++;
  }
  slot->data.assign(content);
  slot->mode = mode;
  slot->mtime_ns = tick();
  if (added) parent->mtime_ns = slot->mtime_ns;
}

// The target is stored as given and not checked, so dangling links and link cycles can be set up.
void FakeHost::add_symlink(const std::string& path, const std::string& target) {
  std::string last;
  std::shared_ptr<Node> parent = make_parents(path, &last);
  auto link = std::make_shared<Node>();
  link->kind = HostKind::symlink;
  link->mode = 0777;
  link->data = target;
  link->inode = next_inode_++;
  link->mtime_ns = clock_ns_;
  parent->entries[last] = link;
}

// Makes an entry that is neither file, directory nor link. Its data stays empty, and content
// returns none for it.
void FakeHost::add_special(const std::string& path) {
  std::string last;
  std::shared_ptr<Node> parent = make_parents(path, &last);
  auto special = std::make_shared<Node>();
  special->kind = HostKind::other;
  special->inode = next_inode_++;
  special->mtime_ns = clock_ns_;
  parent->entries[last] = special;
}

void FakeHost::add_hard_link(const std::string& existing, const std::string& path) {
  Resolved r;
  // The last component is not followed, so naming a symbolic link gives the link itself a second
  // name.
  if (resolve(existing, false, &r) != 0 || !r.node)
    throw std::invalid_argument("fake host: no \"" + existing + "\"");
  std::string last;
  std::shared_ptr<Node> parent = make_parents(path, &last);
  parent->entries[last] = r.node;
  ++r.node->nlink;
}

// Follows links. Clearing 0400 on a directory makes read_directory fail with EACCES while paths
// through it still resolve, which models a directory that can be searched but not read.
void FakeHost::set_mode(const std::string& path, unsigned mode) {
  Resolved r;
  if (resolve(path, true, &r) != 0 || !r.node)
    throw std::invalid_argument("fake host: no \"" + path + "\"");
  r.node->mode = mode & 07777;
}

void FakeHost::set_cwd(const std::string& path) {
  Resolved r;
  if (resolve(path, true, &r) != 0 || !r.node || r.node->kind != HostKind::directory)
    throw std::invalid_argument("fake host: no directory \"" + path + "\"");
  // Stores the canonical path, so getcwd reports it without links or "..". Unlike chdir, this
  // leaves no log entry and cannot meet a planned fault.
  cwd_ = r.path;
}

void FakeHost::set_kernel_version(int major, int minor) { kernel_ = {major, minor}; }

void FakeHost::set_spawn_handler(SpawnHandler handler) { spawn_handler_ = std::move(handler); }

// Inspection ---------------------------------------------------------------------------------

bool FakeHost::exists(const std::string& path) const {
  // The inspection methods bypass enter, so looking at the tree does not shift the call counts
  // that faults depend on. Here a dangling link counts as existing.
  Resolved r;
  return resolve(path, false, &r) == 0 && r.node;
}

std::optional<std::string> FakeHost::content(const std::string& path) const {
  Resolved r;
  if (resolve(path, true, &r) != 0 || !r.node || r.node->kind != HostKind::regular)
    return std::nullopt;
  return r.node->data;
}

std::optional<unsigned> FakeHost::mode(const std::string& path) const {
  Resolved r;
  if (resolve(path, true, &r) != 0 || !r.node) return std::nullopt;
  return r.node->mode;
}

std::vector<std::string> FakeHost::list(const std::string& directory) const {
  Resolved r;
  std::vector<std::string> names;
  if (resolve(directory, true, &r) != 0 || !r.node || r.node->kind != HostKind::directory)
    return names;
  for (const auto& entry : r.node->entries) names.push_back(entry.first);
  return names;
}

// Returns the texts in call order; an empty list selects all operations.
std::vector<std::string> FakeHost::log(std::initializer_list<FakeOp> only) const {
  std::vector<std::string> out;
  for (const auto& [op, text] : log_)
    if (only.size() == 0 || std::find(only.begin(), only.end(), op) != only.end())
      out.push_back(text);
  return out;
}

// Faults -------------------------------------------------------------------------------------

void FakeHost::fail_nth(FakeOp op, int nth, int error) {
  // nth counts from now: after three stat calls, nth 1 plans the fault for call 4. The false
  // limits it to that one call, and -1 marks a real error, not a short write.
  faults_.push_back({op, calls_[static_cast<int>(op)] + nth, error, false, -1});
}

void FakeHost::fail_from(FakeOp op, int nth, int error) {
  // As fail_nth, but true keeps the fault active for later calls too.
  faults_.push_back({op, calls_[static_cast<int>(op)] + nth, error, true, -1});
}

void FakeHost::short_write_nth(int nth, size_t max_bytes) {
  faults_.push_back({FakeOp::write, calls_[static_cast<int>(FakeOp::write)] + nth, 0, false,
                     static_cast<long>(max_bytes)});
}

// The gate of the logged operations, called once before any effect on the tree. It logs and counts
// first, so a call that fails by plan still appears in the log. On false errno is set and the
// caller must return its failure.
bool FakeHost::enter(FakeOp op, std::string text, long* short_limit) {
  log_.emplace_back(op, std::move(text));
  long& count = calls_[static_cast<int>(op)];
  long& all = calls_[static_cast<int>(FakeOp::any)];
  ++count;
  ++all;
  for (const Fault& fault : faults_) {
    // A fault on any compares with the count of all operations, one on this operation with its own
    // count; -1 means it does not apply.
    long n = fault.op == FakeOp::any ? all : fault.op == op ? count : -1;
    if (n < 0) continue;
    if (fault.from_then_on ? n < fault.at : n != fault.at) continue;
    if (fault.short_bytes >= 0) {
      // A short write is no failure, so the search goes on and an error planned for the same call
      // still takes effect.
      if (short_limit) *short_limit = fault.short_bytes;
      continue;
    }
    errno = fault.error;
    return false;
  }
  return true;
}

// Host ---------------------------------------------------------------------------------------

namespace {

void fill(const FakeHost::Node& node, HostStat* out) {
  out->kind = node.kind;
  // Directories report a fixed size. A symbolic link reports the length of its target, as lstat
  // does on POSIX.
  out->size = node.kind == HostKind::directory ? 4096 : static_cast<long long>(node.data.size());
  out->mtime_ns = node.mtime_ns;
  out->ctime_ns = node.mtime_ns;  // the fake keeps one time per file
  out->mode = node.mode;
  out->device = 1;
  out->inode = node.inode;
  out->nlink = node.nlink;
  out->uid = node.uid;
  out->gid = node.gid;
}

}  // namespace

int FakeHost::stat(const std::string& path, HostStat* out) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::stat, "stat " + path)) return -1;
  Resolved r;
  if (resolve(path, true, &r) != 0) return -1;
  // resolve accepts a missing last name, so operations that need an existing file must turn a null
  // node into ENOENT themselves.
  if (!r.node) return fail(ENOENT);
  fill(*r.node, out);
  return 0;
}

int FakeHost::lstat(const std::string& path, HostStat* out) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::lstat, "lstat " + path)) return -1;
  Resolved r;
  if (resolve(path, false, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  fill(*r.node, out);
  return 0;
}

int FakeHost::read_directory(const std::string& path, std::vector<std::string>* names) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::readdir, "readdir " + path)) return -1;
  Resolved r;
  if (resolve(path, true, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  if (r.node->kind != HostKind::directory) return fail(ENOTDIR);
  if (!(r.node->mode & 0400)) return fail(EACCES);
  // Cleared only after the checks, so a failure leaves the caller's vector untouched. The names
  // "." and ".." are not listed.
  names->clear();
  for (const auto& entry : r.node->entries) names->push_back(entry.first);
  return 0;
}

int FakeHost::open(const std::string& path, int flags, unsigned mode) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::open, "open " + path)) return -1;
  Resolved r;
  // With HOST_NOFOLLOW a final link stays a link and is refused below with ELOOP. Otherwise
  // creating through a dangling link makes the file at its target.
  if (resolve(path, !(flags & HOST_NOFOLLOW), &r) != 0) return -1;
  bool writes = flags & HOST_WRITE;
  // Flags with neither read nor write mean reading; write alone gives a descriptor that cannot
  // read.
  bool reads = (flags & HOST_READ) || !writes;
  std::shared_ptr<Node> node = r.node;
  if (node) {
    if ((flags & HOST_CREATE) && (flags & HOST_EXCLUSIVE)) return fail(EEXIST);
    if (node->kind == HostKind::symlink) return fail(ELOOP);
    if (node->kind == HostKind::directory && writes) return fail(EISDIR);
    if ((reads && !(node->mode & 0400)) || (writes && !(node->mode & 0200))) return fail(EACCES);
    // Comes after the permission checks, so a refused open does not empty the file.
    if ((flags & HOST_TRUNCATE) && writes && node->kind == HostKind::regular) {
      node->data.clear();
      node->mtime_ns = tick();
    }
  } else {
    if (!(flags & HOST_CREATE)) return fail(ENOENT);
    if (!(r.parent->mode & 0200)) return fail(EACCES);
    node = std::make_shared<Node>();
    // The new mode is not tested against this open: a file created as 0400 can still be written
    // through this descriptor, as on POSIX.
    node->mode = mode & ~kUmask & 07777;
    node->inode = next_inode_++;
    node->mtime_ns = tick();
    r.parent->entries[r.name] = node;
    r.parent->mtime_ns = node->mtime_ns;
  }
  auto descriptor = std::make_unique<Descriptor>();
  descriptor->node = node;
  descriptor->readable = reads;
  descriptor->writable = writes;
  descriptor->path = path;
  // Numbers are not reused, so a descriptor used after close gives EBADF instead of reaching
  // another file.
  int fd = next_fd_++;
  fds_[fd] = std::move(descriptor);
  return fd;
}

long FakeHost::read(int fd, void* buffer, size_t count) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  // The descriptor is looked up first only to name its path in the log. An unknown one is logged
  // as "?" and still counts as a call; a planned fault comes before EBADF.
  if (!enter(FakeOp::read, "read " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end() || !found->second->readable) return fail(EBADF);
  Descriptor& d = *found->second;
  if (d.node->kind == HostKind::directory) return fail(EISDIR);
  long long size = static_cast<long long>(d.node->data.size());
  // An offset may lie past the end after a seek or truncate. Returning here keeps the subtraction
  // below positive: 10 bytes at offset 8 with count 5 gives 2.
  if (d.offset >= size) return 0;
  size_t n = std::min(count, static_cast<size_t>(size - d.offset));
  std::memcpy(buffer, d.node->data.data() + d.offset, n);
  d.offset += static_cast<long long>(n);
  return static_cast<long>(n);
}

long FakeHost::write(int fd, const void* buffer, size_t count) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  long short_limit = -1;
  if (!enter(FakeOp::write,
             "write " + (found == fds_.end() ? std::string("?") : found->second->path),
             &short_limit))
    return -1;
  if (found == fds_.end() || !found->second->writable) return fail(EBADF);
  Descriptor& d = *found->second;
  size_t n = count;
  // With a limit of 4, a write of 10 bytes stores 4 and returns 4, so the caller has to write the
  // rest itself.
  if (short_limit >= 0) n = std::min(n, static_cast<size_t>(short_limit));
  std::string& data = d.node->data;
  size_t end = static_cast<size_t>(d.offset) + n;
  // Writing past the end fills the gap with zeros: 3 bytes of data, offset 5 and 2 new bytes give
  // size 7 with bytes 3 and 4 zero.
  if (data.size() < end) data.resize(end, '\0');
  std::memcpy(data.data() + d.offset, buffer, n);
  d.offset = static_cast<long long>(end);
  d.node->mtime_ns = tick();
  return static_cast<long>(n);
}

long long FakeHost::seek(int fd, long long offset, int origin) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::seek, "seek " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end()) return fail(EBADF);
  Descriptor& d = *found->second;
  long long base = origin == 0   ? 0
                   : origin == 1 ? d.offset
                                 : static_cast<long long>(d.node->data.size());
  // A position before the start is refused with the offset unchanged; one past the end is allowed.
  if (base + offset < 0) return fail(EINVAL);
  d.offset = base + offset;
  return d.offset;
}

int FakeHost::truncate(int fd, long long length) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::truncate,
             "truncate " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end() || !found->second->writable) return fail(EBADF);
  if (length < 0) return fail(EINVAL);
  // Cuts or extends with zeros. Offsets of open descriptors stay where they are.
  found->second->node->data.resize(static_cast<size_t>(length), '\0');
  found->second->node->mtime_ns = tick();
  return 0;
}

// Data is in the node as soon as it is written, so this only checks the descriptor and gives the
// log and the faults a place to act.
int FakeHost::fsync(int fd) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::fsync, "fsync " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  return found == fds_.end() ? fail(EBADF) : 0;
}

int FakeHost::fstat(int fd, HostStat* out) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::fstat, "fstat " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end()) return fail(EBADF);
  fill(*found->second->node, out);
  return 0;
}

int FakeHost::fchmod(int fd, unsigned mode) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::fchmod,
             "fchmod " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end()) return fail(EBADF);
  // Descriptors already open keep the rights they got at open.
  found->second->node->mode = mode & 07777;
  return 0;
}

int FakeHost::fchown(int fd, unsigned uid, unsigned gid) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  if (!enter(FakeOp::fchown,
             "fchown " + (found == fds_.end() ? std::string("?") : found->second->path)))
    return -1;
  if (found == fds_.end()) return fail(EBADF);
  found->second->node->uid = uid;
  found->second->node->gid = gid;
  return 0;
}

int FakeHost::close(int fd) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  auto found = fds_.find(fd);
  // Copied because erasing the descriptor destroys the string that the log entry needs.
  std::string path = found == fds_.end() ? std::string("?") : found->second->path;
  // A failed close still releases the descriptor, as on Linux.
  if (found != fds_.end()) fds_.erase(found);
  if (!enter(FakeOp::close, "close " + path)) return -1;
  return path == "?" ? fail(EBADF) : 0;
}

int FakeHost::unlink(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::unlink, "unlink " + path)) return -1;
  Resolved r;
  if (resolve(path, false, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  if (r.node->kind == HostKind::directory) return fail(EISDIR);
  // Removal depends on the directory's write bit, not the file's, so a read-only file can be
  // unlinked.
  if (!(r.parent->mode & 0200)) return fail(EACCES);
  r.parent->entries.erase(r.name);
  --r.node->nlink;
  r.parent->mtime_ns = tick();
  return 0;
}

int FakeHost::rename(const std::string& from, const std::string& to) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::rename, "rename " + from + " " + to)) return -1;
  Resolved a, b;
  if (resolve(from, false, &a) != 0) return -1;
  if (!a.node) return fail(ENOENT);
  if (resolve(to, false, &b) != 0) return -1;
  // Two names of one file: POSIX makes this a success that changes nothing, and both names remain.
  if (b.node == a.node) return 0;
  bool a_dir = a.node->kind == HostKind::directory;
  if (b.node) {
    bool b_dir = b.node->kind == HostKind::directory;
    // All the refusals come before the first change, so a failed rename leaves both names as they
    // were. An existing target directory must be empty.
    if (b_dir && !a_dir) return fail(EISDIR);
    if (a_dir && !b_dir) return fail(ENOTDIR);
    if (b_dir && !b.node->entries.empty()) return fail(ENOTEMPTY);
  }
  if (!(a.parent->mode & 0200) || !(b.parent->mode & 0200)) return fail(EACCES);
  std::shared_ptr<Node> moving = a.node;
  a.parent->entries.erase(a.name);
  if (b.node) --b.node->nlink;
  b.parent->entries[b.name] = moving;
  // One tick serves both directories; the moved node keeps its own time.
  a.parent->mtime_ns = b.parent->mtime_ns = tick();
  return 0;
}

int FakeHost::mkdir(const std::string& path, unsigned mode) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::mkdir, "mkdir " + path)) return -1;
  Resolved r;
  if (resolve(path, false, &r) != 0) return -1;
  // The last component is not followed, so even a dangling link blocks the name.
  if (r.node) return fail(EEXIST);
  if (!(r.parent->mode & 0200)) return fail(EACCES);
  auto node = std::make_shared<Node>();
  node->kind = HostKind::directory;
  node->mode = mode & ~kUmask & 07777;
  node->nlink = 2;
  node->inode = next_inode_++;
  node->mtime_ns = tick();
  r.parent->entries[r.name] = node;
  return 0;
}

int FakeHost::access_write(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::access, "access " + path)) return -1;
  Resolved r;
  if (resolve(path, true, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  return (r.node->mode & 0200) ? 0 : fail(EACCES);
}

int FakeHost::getcwd(std::string* out) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::getcwd, "getcwd")) return -1;
  *out = cwd_;
  return 0;
}

int FakeHost::chdir(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::chdir, "chdir " + path)) return -1;
  Resolved r;
  if (resolve(path, true, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  if (r.node->kind != HostKind::directory) return fail(ENOTDIR);
  cwd_ = r.path;
  return 0;
}

int FakeHost::realpath(const std::string& path, std::string* out) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  if (!enter(FakeOp::realpath, "realpath " + path)) return -1;
  Resolved r;
  if (resolve(path, true, &r) != 0) return -1;
  // resolve would give a path for a missing last name as well; here the whole path must exist.
  if (!r.node) return fail(ENOENT);
  *out = r.path;
  return 0;
}

int FakeHost::readlink(const std::string& path, std::string* out) {
  if (!enter(FakeOp::readlink, "readlink " + path)) return -1;
  Resolved r;
  if (resolve(path, false, &r) != 0) return -1;
  if (!r.node) return fail(ENOENT);
  // The target is returned as stored, not resolved.
  if (r.node->kind != HostKind::symlink) return fail(EINVAL);
  *out = r.node->data;
  return 0;
}

unsigned FakeHost::umask() { return kUmask; }

std::vector<std::string> FakeHost::environment() {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, value] : env_) out.push_back(name + "=" + value);
  return out;
}

std::optional<std::string> FakeHost::get_env(const std::string& name) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  for (const auto& [key, value] : env_)
    if (key == name) return value;
  return std::nullopt;
}

void FakeHost::set_env(const std::string& name, const std::string& value) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  // A known name keeps its place in the list, so environment returns variables in the order they
  // were first set.
  for (auto& [key, old] : env_) {
    if (key == name) {
      old = value;
      return;
    }
  }
  env_.emplace_back(name, value);
}

void FakeHost::unset_env(const std::string& name) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  env_.erase(std::remove_if(env_.begin(), env_.end(),
                            [&name](const auto& entry) { return entry.first == name; }),
             env_.end());
}

ChildResult FakeHost::spawn(const std::string& program, const std::vector<std::string>& argv) {
  const std::lock_guard<std::recursive_mutex> hold(mutex_);
  ChildResult result;
  if (!enter(FakeOp::spawn, "spawn " + program)) {
    // errno is taken at once, before another call can change it. A launch that fails by plan is in
    // the log but not in spawns_.
    result.launch_error = errno;
    result.status = 1;
    return result;
  }
  spawns_.push_back({program, argv});
  // The handler decides the whole result, and the program need not exist in the tree. It runs with
  // the lock held; the mutex is recursive, so it can call this host from the same thread.
  if (spawn_handler_) return spawn_handler_(program, argv);
  Resolved r;
  // Without a handler nothing runs: a regular file gives the default result, anything else ENOENT.
  if (resolve(program, true, &r) != 0 || !r.node || r.node->kind != HostKind::regular) {
    result.launch_error = ENOENT;
    result.status = 1;
  }
  return result;
}

// Factories ----------------------------------------------------------------------------------

FakeServices make_fake_services(Style style) {
  FakeServices out;
  // The caller and the services share this one host, so files added through it are what the
  // services see.
  out.host = std::make_shared<FakeHost>();
  out.services = make_services(style, out.host);
  return out;
}

FakeSystem::FakeSystem(Style style) : FakeSystem(make_fake_services(style)) {}

// Only the services are moved out, so fake.host is still valid when host_ is set after the base
// class.
FakeSystem::FakeSystem(FakeServices fake) : System(std::move(fake.services)), host_(fake.host) {}

void FakeSystem::set_cwd(const std::string& path) {
  host_->add_dir(path);
  host_->set_cwd(path);
  // The directory was changed behind the services' back, so what they remember of it, such as the
  // DOS style's current directory, must be dropped.
  services().invalidate_cache();
}

void FakeSystem::map_drive(char letter, const std::string& directory) {
  host_->add_dir(directory);
  // In another style there are no drives, and only the directory is created. Letters work in
  // either case: 'D' and 'd' both give drive 3.
  if (auto* dos = dynamic_cast<DosServices*>(&services()))
    dos->set_drive_root((letter | 0x20) - 'a', directory);
}

}  // namespace ardvex::platform
