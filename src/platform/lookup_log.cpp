/*
 * Records what was asked of a host about paths, and tells later whether the same questions would
 * get the same answers. LoggingHost passes each call to the inner host and, while a log is set,
 * turns the outcome into a Lookup. LookupLog keeps the first one for each kind and path. Its
 * lookups() cuts a listing down to the names reported through asked(), unless used_whole() was
 * called for that directory, and lookup_holds puts a kept question to a host again and compares.
 */
#include "platform/lookup_log.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace ardvex::platform {

namespace {

// Leaves out size, times and link count, which can change when entries come and go in a directory
// that is still the same one.
bool same_identity(const HostStat& a, const HostStat& b) {
  return a.kind == b.kind && a.mode == b.mode && a.device == b.device && a.inode == b.inode &&
         a.uid == b.uid && a.gid == b.gid;
}

bool same_stat(const HostStat& a, const HostStat& b) {
  return same_identity(a, b) && a.size == b.size && a.mtime_ns == b.mtime_ns &&
         a.ctime_ns == b.ctime_ns && a.nlink == b.nlink;
}

// A failed call keeps nothing of what it found.
void settle(Lookup& lookup, int result) {
  lookup.result = result == 0 ? 0 : -1;
  // A listing keeps its stat even when it failed: that stat comes from a separate call with its
  // own outcome in status.
  if (lookup.result != 0 && lookup.kind != LookupKind::listing) {
    lookup.stat = HostStat{};
    lookup.text.clear();
  }
}

Lookup stat_lookup(LookupKind kind, const std::string& path, int result, const HostStat* found) {
  Lookup lookup;
  lookup.kind = kind;
  lookup.path = path;
  // found is read only on success, since a failed call need not have filled it.
  if (result == 0) lookup.stat = *found;
  settle(lookup, result);
  return lookup;
}

Lookup listing_lookup(Host& host, const std::string& path, int result,
                      const std::vector<std::string>& names, const std::vector<signed char>& kinds) {
  Lookup lookup;
  lookup.kind = LookupKind::listing;
  lookup.path = path;
  lookup.status = host.stat(path, &lookup.stat) == 0 ? 0 : -1;
  if (lookup.status != 0) lookup.stat = HostStat{};
  if (result == 0) lookup.text = listing_text(names, kinds);
  settle(lookup, result);
  return lookup;
}

Lookup look_up(Host& host, LookupKind kind, const std::string& path) {
  Lookup now;
  now.kind = kind;
  now.path = path;
  int result = 0;
  switch (kind) {
    case LookupKind::status:
      result = host.stat(path, &now.stat);
      break;
    case LookupKind::entry_status:
      result = host.lstat(path, &now.stat);
      break;
    case LookupKind::listing: {
      std::vector<std::string> names;
      std::vector<signed char> kinds;
      result = host.read_directory_kinds(path, &names, &kinds);
      return listing_lookup(host, path, result, names, kinds);
    }
    case LookupKind::write_access:
      result = host.access_write(path);
      break;
    case LookupKind::real_path:
      result = host.realpath(path, &now.text);
      break;
    case LookupKind::link_text:
      result = host.readlink(path, &now.text);
      break;
    case LookupKind::working_dir:
      result = host.getcwd(&now.text);
      break;
  }
  settle(now, result);
  return now;
}

// The entries of a listing's text for the names of asked (a narrow text), each name with
// its kind in the listing or kAbsentEntry.
std::string narrowed(std::string_view listing, std::string_view asked) {
  // The keys are views into listing, so no name is copied. Each entry is a name, a NUL and one
  // kind byte; stepping by end + 2 jumps over the kind byte, which may itself be 0 and must not be
  // taken for a terminator.
  std::unordered_map<std::string_view, char> kinds;
  for (size_t at = 0; at < listing.size();) {
    const size_t end = listing.find('\0', at);
    kinds.emplace(listing.substr(at, end - at), listing[end + 1]);
    at = end + 2;
  }
  std::string text;
  for (size_t at = 0; at < asked.size();) {
    const size_t end = asked.find('\0', at);
    const std::string_view name = asked.substr(at, end - at);
    auto found = kinds.find(name);
    text += name;
    text += '\0';
    text += found == kinds.end() ? static_cast<char>(kAbsentEntry) : found->second;
    at = end + 2;
  }
  return text;
}

}  // namespace

// Sorting by name makes two listings with the same entries compare equal whatever order the host
// gave them in. Names b, a with kinds 2, 1 become a, NUL, 1, b, NUL, 2. A name without a kind gets
// -1.
std::string listing_text(const std::vector<std::string>& names, const std::vector<signed char>& kinds) {
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
  std::string text;
  for (size_t i : order) {
    text += names[i];
    text += '\0';
    text += static_cast<char>(i < kinds.size() ? kinds[i] : -1);
  }
  return text;
}

// Tells whether stat was really filled in, so that its times mean something. For a listing that
// depends on status, not on result.
bool lookup_has_times(const Lookup& lookup) {
  if (lookup.kind == LookupKind::listing) return lookup.status == 0;
  return (lookup.kind == LookupKind::status || lookup.kind == LookupKind::entry_status) &&
         lookup.result == 0;
}

bool lookup_holds(Host& host, const Lookup& logged, bool fresh) {
  if (logged.kind == LookupKind::listing) {
    HostStat now;
    const int status = host.stat(logged.path, &now) == 0 ? 0 : -1;
    // The cheap way out: a directory whose stat is unchanged, or that still cannot be statted, is
    // not listed again. With fresh set, the listing is always read and compared.
    if (!fresh && status == logged.status && (status != 0 || same_stat(now, logged.stat))) return true;
    const Lookup listed = look_up(host, LookupKind::listing, logged.path);
    if (listed.result != logged.result) return false;
    // A narrow text holds just the names asked for, so the new listing is cut to those names
    // first. An unrelated file added to the directory then does not matter, while an asked name
    // that appears, vanishes or changes kind does.
    return logged.narrow ? narrowed(listed.text, logged.text) == logged.text : listed.text == logged.text;
  }
  const Lookup now = look_up(host, logged.kind, logged.path);
  if (now.result != logged.result) return false;
  // Two failures agree whatever their errno, which is not kept; this holds with fresh set too.
  if (now.result != 0) return true;
  if (logged.kind == LookupKind::status || logged.kind == LookupKind::entry_status) {
    if (logged.stat.kind == HostKind::directory) return same_identity(now.stat, logged.stat);
    // With fresh set, an existing non-directory never holds, even when its stat is unchanged.
    return !fresh && same_stat(now.stat, logged.stat);
  }
  return now.text == logged.text;
}

// The key is the kind byte followed by the path, so a stat and an lstat of one path are kept
// apart. A repeated question is not stored again; if its answer differs from the first, steady_
// turns false and stays so until clear().
void LookupLog::note(Lookup lookup) {
  std::string key(1, static_cast<char>(lookup.kind));
  key += lookup.path;
  auto [at, added] = index_.emplace(std::move(key), lookups_.size());
  if (!added) {
    const Lookup& first = lookups_[at->second];
    if (first.result != lookup.result || first.text != lookup.text ||
        !same_stat(first.stat, lookup.stat))
      steady_ = false;
    return;
  }
  lookups_.push_back(std::move(lookup));
}

void LookupLog::asked(const std::string& directory, std::string_view name) {
  Asked& asked = asked_[directory];
  // Once a directory is used whole, single names add nothing and are no longer gathered.
  // Duplicates are left in here and dropped in lookups().
  if (!asked.whole) asked.names.emplace_back(name);
}

void LookupLog::used_whole(const std::string& directory) {
  Asked& asked = asked_[directory];
  asked.whole = true;
  asked.names.clear();
}

std::vector<Lookup> LookupLog::lookups() const {
  // Works on a copy: the stored listings stay complete, so note() can still compare full texts and
  // names asked later can still be looked up in them.
  std::vector<Lookup> all = lookups_;
  for (Lookup& lookup : all) {
    if (lookup.kind != LookupKind::listing || lookup.result != 0) continue;
    auto asked = asked_.find(lookup.path);
    // A listing for which no names were reported stays whole, so any change to its entries counts.
    if (asked == asked_.end() || asked->second.whole) continue;
    std::vector<std::string> names = asked->second.names;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Placeholder kinds: narrowed reads just the names from its second argument and steps over the
    // kinds.
    std::vector<signed char> none(names.size(), 0);
    lookup.text = narrowed(lookup.text, listing_text(names, none));
    lookup.narrow = true;
  }
  return all;
}

void LookupLog::clear() {
  lookups_.clear();
  index_.clear();
  asked_.clear();
  steady_ = true;
}

// Recording may allocate and so disturb errno; it is put back to what it was on entry.
void LoggingHost::keep(Lookup lookup) {
  const int saved = errno;
  log_->note(std::move(lookup));
  errno = saved;
}

// Puts the question to the host a second time and records that answer. It must go to inner_:
// through this object, an access_write, for one, would come back here without end.
void LoggingHost::note(LookupKind kind, const std::string& path) { keep(look_up(*inner_, kind, path)); }

int LoggingHost::stat(const std::string& path, HostStat* out) {
  const int result = inner_->stat(path, out);
  if (log_) keep(stat_lookup(LookupKind::status, path, result, out));
  return result;
}

int LoggingHost::lstat(const std::string& path, HostStat* out) {
  const int result = inner_->lstat(path, out);
  if (log_) keep(stat_lookup(LookupKind::entry_status, path, result, out));
  return result;
}

int LoggingHost::read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                                      std::vector<signed char>* kinds) {
  const int result = inner_->read_directory_kinds(path, names, kinds);
  if (log_) keep(listing_lookup(*inner_, path, result, *names, *kinds));
  return result;
}

// A failed open is noted as well, so a file that was missing counts as an answer that must still
// hold.
int LoggingHost::open(const std::string& path, int flags, unsigned mode) {
  const int fd = inner_->open(path, flags, mode);
  // What a file opened for reading holds is told by its status; the files a run writes
  // are its own.
  if (log_ && (flags & (HOST_WRITE | HOST_CREATE | HOST_TRUNCATE)) == 0) note(LookupKind::status, path);
  return fd;
}

int LoggingHost::access_write(const std::string& path) {
  const int result = inner_->access_write(path);
  if (log_) note(LookupKind::write_access, path);
  return result;
}

int LoggingHost::getcwd(std::string* out) {
  const int result = inner_->getcwd(out);
  if (log_) note(LookupKind::working_dir, std::string());
  return result;
}

int LoggingHost::realpath(const std::string& path, std::string* out) {
  const int result = inner_->realpath(path, out);
  if (log_) note(LookupKind::real_path, path);
  return result;
}

int LoggingHost::readlink(const std::string& path, std::string* out) {
  const int result = inner_->readlink(path, out);
  if (log_) note(LookupKind::link_text, path);
  return result;
}

}  // namespace ardvex::platform
