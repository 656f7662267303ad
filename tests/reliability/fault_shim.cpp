// A fault-injection shim for the real program, loaded with LD_PRELOAD by the reliability
// tests (never linked into the program). It wraps the C library's open, write (and pwrite),
// fsync, close and rename and, for paths that match a pattern, fails, shortens, stops or kills the
// process at the Nth call of a kind, so a test can prove what the makefile holds whatever
// happens at each step of its update. It wraps ftruncate too.
//
// Environment:
//   ARDVEX_FAULT_PATHS  ":"-separated fnmatch patterns of absolute paths (relative paths are
//                       joined to the working directory first). Only matching calls are
//                       counted, logged or failed; nothing else is touched, so standard
//                       streams and the test harness are never disturbed.
//   ARDVEX_FAULT        ","-separated rules "op:nth:action" or "op:nth:action:from":
//                         op      create (open with O_CREAT), open (any other open), write
//                                 (write and pwrite), truncate (ftruncate),
//                                 fsync (fsync and fdatasync), close, rename (the source or
//                                 the destination matches)
//                         nth     the Nth matching call of that op, counted from 1
//                         action  an errno name (ENOSPC, EIO, EACCES, EROFS, EPERM, EEXIST,
//                                 EINTR, EDQUOT, ENOENT): the call fails with it without
//                                 doing anything (close still releases the descriptor, as
//                                 Linux does);
//                                 short: a write transfers half of its bytes (at least one);
//                                 kill, term, int, hup: the process gets SIGKILL, SIGTERM,
//                                 SIGINT or SIGHUP before the call;
//                                 term_after, int_after, hup_after: the signal right after
//                                 the call has returned (before the program sees its result);
//                                 stop: the process stops itself (SIGSTOP) before the call
//                                 and carries on with it when continued
//                         from    the rule holds for the Nth call and every later one
//                                 (ENOSPC from then on is a full disk: a write that stays
//                                 inside the file's present size still goes through)
//   ARDVEX_FAULT_LOG    a file to which every matching call is appended as one line
//                       "<op> <nth> <path>" ("create <nth> <path> mode=0600 excl nofollow"
//                       for creations, with the flags given), before any fault is applied.
//
// Descriptors opened on matching paths are remembered, so write, fsync and close on them
// match too (not those of directories opened to be listed). The shim is single-threaded like
// the program it serves.
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum Op { OP_CREATE, OP_OPEN, OP_WRITE, OP_TRUNCATE, OP_FSYNC, OP_CLOSE, OP_RENAME, OP_COUNT };
const char* const kOpNames[OP_COUNT] = {"create", "open",  "write", "truncate",
                                        "fsync",  "close", "rename"};

enum Action { ACT_ERROR, ACT_SHORT, ACT_KILL, ACT_TERM, ACT_INT, ACT_HUP, ACT_STOP, ACT_AFTER };

struct Rule {
  Op op;
  long nth;
  Action action;
  int error;
  bool from_then_on;
  int signal;  // ACT_AFTER: raised once the call has returned
};

constexpr int kMaxRules = 16;
Rule g_rules[kMaxRules];
int g_rule_count = 0;
long g_counts[OP_COUNT];
char* g_patterns = nullptr;  // the ":"-separated list, owned
int g_log_fd = -1;
bool g_ready = false;
int g_signal_after = 0;  // to raise when the call in progress returns

// Paths of the descriptors opened on matching paths (null for the others).
char** g_fd_paths = nullptr;
int g_fd_capacity = 0;

using OpenFn = int (*)(const char*, int, ...);
using OpenatFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using IntFn = int (*)(int);
using TruncateFn = int (*)(int, off_t);
using RenameFn = int (*)(const char*, const char*);
using RenameatFn = int (*)(int, const char*, int, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned);
using ClosedirFn = int (*)(DIR*);

template <typename Fn>
Fn next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

struct ErrnoName {
  const char* name;
  int value;
};
const ErrnoName kErrnos[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},       {"EACCES", EACCES},
                             {"EROFS", EROFS},   {"EPERM", EPERM},   {"EEXIST", EEXIST},
                             {"EINTR", EINTR},   {"EDQUOT", EDQUOT}, {"ENOENT", ENOENT}};

bool parse_rule(char* text, Rule* rule) {
  char* fields[4] = {nullptr, nullptr, nullptr, nullptr};
  int count = 0;
  for (char* field = strtok(text, ":"); field && count < 4; field = strtok(nullptr, ":"))
    fields[count++] = field;
  if (count < 3) return false;
  int op = 0;
  while (op < OP_COUNT && strcmp(kOpNames[op], fields[0]) != 0) ++op;
  if (op == OP_COUNT) return false;
  rule->op = static_cast<Op>(op);
  rule->nth = strtol(fields[1], nullptr, 10);
  rule->from_then_on = count == 4 && strcmp(fields[3], "from") == 0;
  rule->error = 0;
  rule->signal = 0;
  const char* action = fields[2];
  if (strcmp(action, "short") == 0) {
    rule->action = ACT_SHORT;
  } else if (strcmp(action, "kill") == 0) {
    rule->action = ACT_KILL;
  } else if (strcmp(action, "term") == 0) {
    rule->action = ACT_TERM;
  } else if (strcmp(action, "int") == 0) {
    rule->action = ACT_INT;
  } else if (strcmp(action, "hup") == 0) {
    rule->action = ACT_HUP;
  } else if (strcmp(action, "stop") == 0) {
    rule->action = ACT_STOP;
  } else if (strcmp(action, "term_after") == 0 || strcmp(action, "int_after") == 0 ||
             strcmp(action, "hup_after") == 0) {
    rule->action = ACT_AFTER;
    rule->signal = action[0] == 't' ? SIGTERM : action[0] == 'i' ? SIGINT : SIGHUP;
  } else {
    rule->action = ACT_ERROR;
    for (const ErrnoName& e : kErrnos)
      if (strcmp(e.name, action) == 0) rule->error = e.value;
    if (rule->error == 0) return false;
  }
  return rule->nth > 0;
}

void set_up() {
  if (g_ready) return;
  g_ready = true;
  const char* patterns = getenv("ARDVEX_FAULT_PATHS");
  if (patterns && *patterns) g_patterns = strdup(patterns);
  if (const char* rules = getenv("ARDVEX_FAULT")) {
    char* copy = strdup(rules);
    char* save = nullptr;
    for (char* item = strtok_r(copy, ",", &save); item && g_rule_count < kMaxRules;
         item = strtok_r(nullptr, ",", &save)) {
      char* one = strdup(item);
      if (parse_rule(one, &g_rules[g_rule_count])) ++g_rule_count;
      free(one);
    }
    free(copy);
  }
  if (const char* log = getenv("ARDVEX_FAULT_LOG")) {
    OpenFn real_open = next<OpenFn>("open");
    g_log_fd = real_open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }
}

// The absolute form of path as the program passed it (relative ones joined to the
// working directory); a new string, or null.
char* absolute(const char* path) {
  if (!path) return nullptr;
  if (path[0] == '/') return strdup(path);
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return nullptr;
  size_t length = strlen(cwd) + strlen(path) + 2;
  char* joined = static_cast<char*>(malloc(length));
  snprintf(joined, length, "%s/%s", cwd, path);
  free(cwd);
  return joined;
}

bool matches(const char* absolute_path) {
  if (!g_patterns || !absolute_path) return false;
  char* list = strdup(g_patterns);
  bool found = false;
  char* save = nullptr;
  for (char* pattern = strtok_r(list, ":", &save); pattern && !found;
       pattern = strtok_r(nullptr, ":", &save))
    found = fnmatch(pattern, absolute_path, 0) == 0;
  free(list);
  return found;
}

void remember_fd(int fd, const char* path) {
  if (fd < 0) return;
  if (fd >= g_fd_capacity) {
    int capacity = g_fd_capacity ? g_fd_capacity : 64;
    while (capacity <= fd) capacity *= 2;
    g_fd_paths = static_cast<char**>(realloc(g_fd_paths, sizeof(char*) * capacity));
    for (int i = g_fd_capacity; i < capacity; ++i) g_fd_paths[i] = nullptr;
    g_fd_capacity = capacity;
  }
  free(g_fd_paths[fd]);
  g_fd_paths[fd] = path ? strdup(path) : nullptr;
}

const char* fd_path(int fd) {
  return fd >= 0 && fd < g_fd_capacity ? g_fd_paths[fd] : nullptr;
}

void log_call(Op op, long nth, const char* path, const char* extra) {
  if (g_log_fd < 0) return;
  WriteFn real_write = next<WriteFn>("write");
  char line[4096];
  int n = snprintf(line, sizeof line, "%s %ld %s%s\n", kOpNames[op], nth, path, extra);
  if (n > 0) real_write(g_log_fd, line, static_cast<size_t>(n) < sizeof line ? n : sizeof line - 1);
}

// Raises the signal an "_after" rule asked for once the call has returned.
void leave() {
  if (g_signal_after == 0) return;
  const int sig = g_signal_after;
  g_signal_after = 0;
  const int saved = errno;
  raise(sig);
  errno = saved;
}

template <typename T>
T finished(T result) {
  leave();
  return result;
}

// Counts one matching call and applies the first rule that hits it. Returns the rule, or
// null when the call goes ahead unchanged (stop and signal actions have happened by then).
const Rule* enter(Op op, const char* path, const char* extra = "") {
  long nth = ++g_counts[op];
  log_call(op, nth, path, extra);
  for (int i = 0; i < g_rule_count; ++i) {
    const Rule& rule = g_rules[i];
    if (rule.op != op) continue;
    if (!(rule.nth == nth || (rule.from_then_on && nth >= rule.nth))) continue;
    switch (rule.action) {
      case ACT_KILL:
        raise(SIGKILL);
        return nullptr;
      case ACT_TERM:
        raise(SIGTERM);
        return nullptr;
      case ACT_INT:
        raise(SIGINT);
        return nullptr;
      case ACT_HUP:
        raise(SIGHUP);
        return nullptr;
      case ACT_AFTER:
        g_signal_after = rule.signal;
        return nullptr;
      case ACT_STOP:
        raise(SIGSTOP);
        return nullptr;
      default:
        return &rule;
    }
  }
  return nullptr;
}

int do_open(int dirfd, const char* path, int flags, mode_t mode, bool at) {
  set_up();
  char* full = nullptr;
  if (!at || dirfd == AT_FDCWD || (path && path[0] == '/')) {
    full = absolute(path);
  } else if (const char* base = fd_path(dirfd)) {
    size_t length = strlen(base) + strlen(path) + 2;
    full = static_cast<char*>(malloc(length));
    snprintf(full, length, "%s/%s", base, path);
  }
  const bool watched = matches(full);
  if (watched) {
    const bool creates = (flags & O_CREAT) != 0;
    char extra[64] = "";
    if (creates)
      snprintf(extra, sizeof extra, " mode=%04o%s%s", static_cast<unsigned>(mode),
               (flags & O_EXCL) ? " excl" : "", (flags & O_NOFOLLOW) ? " nofollow" : "");
    if (const Rule* rule = enter(creates ? OP_CREATE : OP_OPEN, full, extra)) {
      if (rule->action == ACT_ERROR) {
        free(full);
        errno = rule->error;
        return -1;
      }
    }
  }
  int fd = at ? next<OpenatFn>("openat")(dirfd, path, flags, mode)
              : next<OpenFn>("open")(path, flags, mode);
  int saved = errno;
  // A directory opened to be listed (O_DIRECTORY; the program opens a directory to sync it
  // without that flag) is read and closed, as through opendir and closedir: no step of an
  // update, so its close is not followed.
  const bool listing = (flags & O_DIRECTORY) != 0;
  if (fd >= 0) remember_fd(fd, watched && !listing ? full : nullptr);
  free(full);
  leave();
  errno = saved;
  return fd;
}

mode_t mode_argument(int flags, va_list args) {
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) return va_arg(args, mode_t);
  return 0;
}

int do_rename(int from_dir, const char* from, int to_dir, const char* to, unsigned flags,
              int kind) {
  set_up();
  char* full_from = (from_dir == AT_FDCWD || from[0] == '/') ? absolute(from) : nullptr;
  char* full_to = (to_dir == AT_FDCWD || to[0] == '/') ? absolute(to) : nullptr;
  if (matches(full_from) || matches(full_to)) {
    size_t length = (full_from ? strlen(full_from) : 1) + (full_to ? strlen(full_to) : 1) + 2;
    char* both = static_cast<char*>(malloc(length));
    snprintf(both, length, "%s %s", full_from ? full_from : "?", full_to ? full_to : "?");
    const Rule* rule = enter(OP_RENAME, both);
    free(both);
    if (rule && rule->action == ACT_ERROR) {
      free(full_from);
      free(full_to);
      errno = rule->error;
      return -1;
    }
  }
  free(full_from);
  free(full_to);
  int result;
  if (kind == 0)
    result = next<RenameFn>("rename")(from, to);
  else if (kind == 1)
    result = next<RenameatFn>("renameat")(from_dir, from, to_dir, to);
  else
    result = next<Renameat2Fn>("renameat2")(from_dir, from, to_dir, to, flags);
  return finished(result);
}

int do_sync(int fd, const char* real_name) {
  set_up();
  if (const char* path = fd_path(fd)) {
    const Rule* rule = enter(OP_FSYNC, path);
    if (rule && rule->action == ACT_ERROR) {
      errno = rule->error;
      return -1;
    }
  }
  return finished(next<IntFn>(real_name)(fd));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return do_open(AT_FDCWD, path, flags, mode, false);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return do_open(AT_FDCWD, path, flags, mode, false);
}

int __open_2(const char* path, int flags) { return do_open(AT_FDCWD, path, flags, 0, false); }
int __open64_2(const char* path, int flags) { return do_open(AT_FDCWD, path, flags, 0, false); }

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return do_open(dirfd, path, flags, mode, true);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_argument(flags, args);
  va_end(args);
  return do_open(dirfd, path, flags, mode, true);
}

int creat(const char* path, mode_t mode) {
  return do_open(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, false);
}

// The fault a write on fd meets: -1 (errno set) for a failure, the shortened count for a
// short write, or count when the write goes ahead unchanged.
// True when a write of count bytes at offset (-1: the current position) stays inside the
// file's present size: a full disk still lets a file's own blocks be overwritten.
bool inside_file(int fd, size_t count, off_t offset) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  off_t at = offset >= 0 ? offset : lseek(fd, 0, SEEK_CUR);
  return at >= 0 && at + static_cast<off_t>(count) <= st.st_size;
}

ssize_t write_fault(int fd, size_t count, off_t offset = -1) {
  set_up();
  if (const char* path = fd_path(fd)) {
    const Rule* rule = enter(OP_WRITE, path);
    if (rule && rule->action == ACT_ERROR) {
      // A disk that has filled up ("ENOSPC from then on") refuses only writes that need
      // new space.
      if (rule->error == ENOSPC && rule->from_then_on && inside_file(fd, count, offset))
        return static_cast<ssize_t>(count);
      errno = rule->error;
      return -1;
    }
    if (rule && rule->action == ACT_SHORT && count > 1) return static_cast<ssize_t>(count / 2);
  }
  return static_cast<ssize_t>(count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  const ssize_t allowed = write_fault(fd, count);
  if (allowed < 0) return -1;
  return finished(next<WriteFn>("write")(fd, buffer, static_cast<size_t>(allowed)));
}

int ftruncate(int fd, off_t length) {
  set_up();
  if (const char* path = fd_path(fd)) {
    const Rule* rule = enter(OP_TRUNCATE, path);
    if (rule && rule->action == ACT_ERROR) {
      errno = rule->error;
      return -1;
    }
  }
  return finished(next<TruncateFn>("ftruncate")(fd, length));
}

int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

// Positioned writes count as writes.
ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  const ssize_t allowed = write_fault(fd, count, offset);
  if (allowed < 0) return -1;
  return finished(next<PwriteFn>("pwrite")(fd, buffer, static_cast<size_t>(allowed), offset));
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
  const ssize_t allowed = write_fault(fd, count, offset);
  if (allowed < 0) return -1;
  return finished(next<PwriteFn>("pwrite64")(fd, buffer, static_cast<size_t>(allowed), offset));
}

int fsync(int fd) { return do_sync(fd, "fsync"); }
int fdatasync(int fd) { return do_sync(fd, "fdatasync"); }

int close(int fd) {
  set_up();
  const Rule* rule = nullptr;
  if (const char* path = fd_path(fd)) rule = enter(OP_CLOSE, path);
  remember_fd(fd, nullptr);
  int result = next<IntFn>("close")(fd);
  if (rule && rule->action == ACT_ERROR) {
    errno = rule->error;
    return -1;
  }
  return finished(result);
}

// closedir releases its descriptor without calling close: forget it here, so that a later
// descriptor of the same number is not taken for the directory.
int closedir(DIR* dir) {
  set_up();
  remember_fd(dirfd(dir), nullptr);
  return next<ClosedirFn>("closedir")(dir);
}

int rename(const char* from, const char* to) { return do_rename(AT_FDCWD, from, AT_FDCWD, to, 0, 0); }

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  return do_rename(from_dir, from, to_dir, to, 0, 1);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  return do_rename(from_dir, from, to_dir, to, flags, 2);
}

}  // extern "C"
