/*
 * Keeps the matched include lines of scanned files, a makefile record and a memo of the whole scan
 * in one file between runs. open() reads that file and decode() checks all of it, but the entries
 * stay encoded until load_entries() is called by find(), put() or encode(). find() gives lines
 * back only for the same file fingerprint and the same digest of patterns. put() and the set and
 * forget methods change the state in memory and set changed_, upon which save() encodes everything
 * and replaces the file. open() has to come first, since it sets the node name and the moment the
 * run began, which the checks of age use.
 */
#include "deps/saved_scans.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "deps/content_digest.h"
#include "diag/report.h"
#include "platform/signals.h"

namespace ardvex::deps {

namespace {

// The first bytes of the file, and the number of its format: another number is another
// version's file.
constexpr std::string_view kMagic = "ARDVEX SCAN CACHE\n";
// Must change whenever the order or width of a stored field does: the checksum shows only that the
// bytes are whole, not that EncodedReader would read them as they were laid out.
constexpr uint32_t kFormat = 3;
constexpr std::string_view kEnd = "END\n";
// How much older than the moment the run began a file's times must be for its entry to be
// trusted: more than the coarsest clock of file times in use (two seconds).
constexpr long long kSafeMarginNs = 3'000'000'000LL;

// FNV-1a over bytes, 64 bits: the same in every build.
uint64_t fnv(uint64_t hash, std::string_view bytes) {
  // The bytes are taken unsigned, so that those above 0x7F are not sign-extended into the high
  // bits of the hash. Passing the last result back in as hash goes on over several pieces.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001B3ull;
  }
  return hash;
}
constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

// The checksum of the file's bytes: their content digest (several bytes a step), folded.
uint64_t checksum_of(std::string_view bytes) {
  ContentDigest digest;
  digest.add(bytes);
  return fnv(kFnvStart, digest.value());
}

// Appends the value's own bytes, in the machine's width and order, so the reader has to read each
// field back with the very same type.
template <typename T>
void put_value(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// The length goes first in 32 bits, so a text may hold zero bytes: "abc" takes 4 + 3 = 7 bytes.
void put_text(std::string& out, std::string_view text) {
  put_value(out, static_cast<uint32_t>(text.size()));
  out.append(text);
}
void put_fingerprint(std::string& out, const StatFingerprint& f) {
  put_value(out, f.size);
  put_value(out, f.mtime_ns);
  put_value(out, f.ctime_ns);
  put_value(out, f.device);
  put_value(out, f.inode);
}

// The field order has to match EncodedReader::host_stat. The enum and the link count are cast to
// fixed widths, so that their stored size does not hang on the platform's types.
void put_host_stat(std::string& out, const platform::HostStat& st) {
  put_value(out, static_cast<uint8_t>(st.kind));
  put_value(out, st.size);
  put_value(out, st.mtime_ns);
  put_value(out, st.ctime_ns);
  put_value(out, st.mode);
  put_value(out, st.device);
  put_value(out, st.inode);
  put_value(out, static_cast<uint64_t>(st.nlink));
  put_value(out, st.uid);
  put_value(out, st.gid);
}

// The field order has to match EncodedReader::memo. The fresh flags are not written: decode()
// works them out again from the moment stored in the file.
void put_memo(std::string& out, const ScanMemo& m) {
  put_text(out, m.settings);
  put_value(out, static_cast<uint32_t>(m.specs.size()));
  for (const std::string& spec : m.specs) put_text(out, spec);
  put_value(out, static_cast<uint32_t>(m.lookups.size()));
  for (const platform::Lookup& l : m.lookups) {
    put_value(out, static_cast<uint8_t>(l.kind));
    put_text(out, l.path);
    put_value(out, static_cast<int8_t>(l.result));
    put_value(out, static_cast<int8_t>(l.status));
    put_value(out, static_cast<uint8_t>(l.narrow));
    put_host_stat(out, l.stat);
    put_text(out, l.text);
  }
  put_value(out, static_cast<uint32_t>(m.reads.size()));
  for (const ReadFile& r : m.reads) {
    put_text(out, r.name);
    put_text(out, r.lines);
    put_value(out, r.device);
    put_value(out, r.inode);
  }
  put_value(out, m.spec_matched);
  put_value(out, m.record_produced);
  put_value(out, static_cast<uint8_t>(m.check_missing));
  put_value(out, m.unresolved);
  put_text(out, m.block_digest);
}


// Whether names holds exactly count names, each ended by a zero byte.
bool names_well_formed(std::string_view names, size_t count) {
  // The count alone would let an unended name through at the back: "a.h\0b.h" holds one zero byte,
  // yet fails for a count of 1 because it does not end in one.
  return static_cast<size_t>(std::count(names.begin(), names.end(), '\0')) == count &&
         (names.empty() || names.back() == '\0');
}

// Writes bytes to name through a new file beside it that is synced and renamed over it;
// false with errno on failure (the new file is removed again).
bool write_replacing(platform::Services& os, const std::string& name, std::string_view bytes) {
  const std::string temp = name + ".new";
  const std::string host_path = os.host_path(temp);
  int error = 0;
  std::unique_ptr<platform::File> file;
  int slot = -1;
  {
    // Signals are held over both steps, so that none comes between the making of the new file and
    // its registration as a temporary one.
    platform::DeferredSignals hold;
    file = os.open(temp, platform::OpenMode::create_exclusive, &error);
    if (file) slot = platform::register_temp_file(host_path);
  }
  if (!file) {
    errno = error != 0 ? error : EIO;
    return false;
  }
  // Cleared so that a value found after a failure comes from the steps below; if they leave none,
  // the error of rename or EIO stands in.
  errno = 0;
  bool ok = file->write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) &&
            file->sync() == 0;
  // close() stands first so that it runs even when the write or the sync failed. The rename
  // follows only if all three went well, so until then the old file stays as it was.
  ok = file->close() == 0 && ok;
  if (ok) ok = os.rename(temp, name, &error);
  if (!ok && errno == 0) errno = error != 0 ? error : EIO;
  // Kept aside because the removal and the unregistering below may change errno, which the caller
  // reports.
  const int saved = errno;
  {
    platform::DeferredSignals hold;
    // After a successful rename the temporary name is gone, so only a failure leaves something to
    // remove. The file stays registered until that is done.
    if (!ok) os.remove(temp);
    platform::unregister_temp_file(slot);
  }
  errno = saved;
  return ok;
}

}  // namespace

// Reads the encoded form front to back; every read checks that the bytes are there.
class EncodedReader {
 public:
  // Holds only a view: the bytes, and the texts that text() gives out of them, last no longer than
  // the caller's buffer.
  explicit EncodedReader(std::string_view bytes) : rest_(bytes) {}
  template <typename T>
  bool value(T& out) {
    if (rest_.size() < sizeof out) return false;
    // Copied rather than read through a cast pointer, since fields follow texts of any length and
    // so need not be aligned.
    std::memcpy(&out, rest_.data(), sizeof out);
    rest_.remove_prefix(sizeof out);
    return true;
  }
  bool text(std::string_view& out) {
    uint32_t size = 0;
    // The length is checked against what is left before it is used. On failure the length itself
    // may already be consumed, so reading must not go on after a false.
    if (!value(size) || rest_.size() < size) return false;
    out = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return true;
  }
  bool fingerprint(StatFingerprint& f) {
    return value(f.size) && value(f.mtime_ns) && value(f.ctime_ns) && value(f.device) &&
           value(f.inode);
  }
  bool literal(std::string_view expected) {
    if (rest_.substr(0, expected.size()) != expected) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  bool owned_text(std::string& out) {
    std::string_view view;
    if (!text(view)) return false;
    out.assign(view);
    return true;
  }
  bool host_stat(platform::HostStat& st) {
    uint8_t kind = 0;
    uint64_t nlink = 0;
    // Checked before the cast, so that a number beyond the last enumerator never becomes a
    // HostKind.
    if (!value(kind) || kind > static_cast<uint8_t>(platform::HostKind::other)) return false;
    st.kind = static_cast<platform::HostKind>(kind);
    if (!(value(st.size) && value(st.mtime_ns) && value(st.ctime_ns) && value(st.mode) &&
          value(st.device) && value(st.inode) && value(nlink) && value(st.uid) && value(st.gid)))
      return false;
    st.nlink = static_cast<unsigned long>(nlink);
    return true;
  }
  // The counts are not used to reserve memory: each element takes bytes, so a count too large ends
  // at the first short read. On failure m is left partly filled and must be dropped, as decode()
  // does.
  bool memo(ScanMemo& m) {
    uint32_t count = 0;
    if (!owned_text(m.settings) || !value(count)) return false;
    for (uint32_t i = 0; i < count; ++i)
      if (!owned_text(m.specs.emplace_back())) return false;
    if (!value(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      platform::Lookup& l = m.lookups.emplace_back();
      uint8_t kind = 0;
      int8_t result = 0, status = 0;
      uint8_t narrow = 0;
      if (!value(kind) || kind > static_cast<uint8_t>(platform::LookupKind::working_dir) ||
          !owned_text(l.path) || !value(result) || (result != 0 && result != -1) ||
          !value(status) || (status != 0 && status != -1) || !value(narrow) || narrow > 1 ||
          !host_stat(l.stat) || !owned_text(l.text))
        return false;
      l.narrow = narrow != 0;
      l.kind = static_cast<platform::LookupKind>(kind);
      l.result = result;
      l.status = status;
    }
    if (!value(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      ReadFile& r = m.reads.emplace_back();
      if (!owned_text(r.name) || !owned_text(r.lines) || !value(r.device) || !value(r.inode))
        return false;
    }
    uint8_t missing = 0;
    if (!value(m.spec_matched) || !value(m.record_produced) || !value(missing) || missing > 1 ||
        !value(m.unresolved) || !owned_text(m.block_digest))
      return false;
    m.check_missing = missing != 0;
    return true;
  }
  size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// The marks tell a missing list from an empty one, and the zero byte after each pattern tells
// "ab", "c" from "a", "bc". Its length is given as 1 because a view made from "\0" alone would be
// empty. The order of patterns counts too.
uint64_t scan_digest(const FilePatterns& patterns, bool native) {
  uint64_t hash = fnv(kFnvStart, native ? "native" : "dos");
  for (const auto* list : {patterns.user, patterns.system, patterns.next}) {
    hash = fnv(hash, list ? "\1" : "\2");
    if (!list) continue;
    for (const auto& pattern : *list) {
      hash = fnv(hash, regex::regex_source(*pattern));
      hash = fnv(hash, std::string_view("\0", 1));
    }
  }
  return hash;
}

// A file changed again within one tick of its clock could keep the same times, so young times
// prove nothing. For a run begun at 10 s, they must be older than 7 s. Without a clock the start
// is 0, and no file with times after 1970 passes.
bool SavedScans::trusted(const platform::FileStat& stat) const {
  return StatFingerprint::of(stat).older_than(began_ns_ - kSafeMarginNs);
}

void SavedScans::open(platform::Services& os, const diag::Reporter& reporter, const std::string& name) {
  // Opening the same name again keeps the state, with changes not yet saved; another name drops
  // them, so save() has to come before it.
  if (open_ && name == name_) return;
  clear();
  open_ = true;
  name_ = name;
  os_ = &os;
  // Needed before decode(), which refuses a file written under another node name: device and inode
  // numbers mean nothing on another machine.
  node_ = os.node_name();
  began_ns_ = os.clock_ns().value_or(0);
  int error = 0;
  std::optional<std::string> bytes = os.read_file(name, &error);
  if (!bytes) {
    // Absent: a first run. Unreadable: it is made anew; the write will tell what fails.
    changed_ = true;
    return;
  }
  if (!decode(*bytes)) {
    // decode() may fail after it has filled some of these, so all are emptied; changed_ then makes
    // save() write a new file.
    entries_.clear();
    pending_.clear();
    pending_count_ = 0;
    makefile_.reset();
    memo_.reset();
    changed_ = true;
    diag::warning(reporter, diag::Msg::ScanCacheIgnored, diag::kProgramName, name);
  }
}

const MatchedLines* SavedScans::find(const std::string& host_path,
                                     const platform::FileStat& stat, uint64_t digest) const {
  load_entries();
  auto at = entries_.find(host_path);
  if (at == entries_.end()) return nullptr;
  const Entry& e = at->second;
  // An entry put in this run for a file with young times is there but not trusted, so it is not
  // given back.
  if (!e.trusted || e.digest != digest || !(e.stat == StatFingerprint::of(stat))) return nullptr;
  return &e.lines;
}

void SavedScans::put(const std::string& host_path, const platform::FileStat& stat,
                     uint64_t digest, MatchedLines lines) {
  // Has to come before the new entry is stored: loading later would put the saved entry of the
  // same path over it.
  load_entries();
  Entry& e = entries_[host_path];
  e.stat = StatFingerprint::of(stat);
  e.digest = digest;
  e.trusted = trusted(stat);
  e.lines = std::move(lines);
  changed_ = true;
}

std::string SavedScans::encode() const {
  std::vector<const std::pair<const std::string, Entry>*> kept;
  // Loads what is still encoded, or the entries nobody asked for in this run would be lost from
  // the new file.
  load_entries();
  for (const auto& entry : entries_)
    if (entry.second.trusted) kept.push_back(&entry);
  // Sorted by path, so that the bytes do not depend on the order in which the map gives its
  // entries.
  std::sort(kept.begin(), kept.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string out(kMagic);
  put_value(out, kFormat);
  put_text(out, node_);
  put_value(out, began_ns_);
  put_value(out, static_cast<uint64_t>(kept.size()));
  for (const auto* entry : kept) {
    const Entry& e = entry->second;
    put_text(out, entry->first);
    put_fingerprint(out, e.stat);
    put_value(out, e.digest);
    put_value(out, static_cast<uint32_t>(e.lines.kinds.size()));
    put_text(out, e.lines.names);
    for (IncludeKind kind : e.lines.kinds) out.push_back(static_cast<char>(kind));
  }
  out.push_back(makefile_ ? '\1' : '\0');
  if (makefile_) {
    put_text(out, makefile_->host_path);
    put_fingerprint(out, makefile_->stat);
    put_text(out, makefile_->block_digest);
  }
  out.push_back(memo_ ? '\1' : '\0');
  if (memo_) put_memo(out, *memo_);
  // The checksum is worked out before its own bytes are appended, so it covers everything from the
  // magic up to here; the end mark stays outside it.
  put_value(out, checksum_of(out));
  out.append(kEnd);
  return out;
}

// Runs twice over the same bytes: with keep false it only checks them, with keep true it fills
// entries_. Both passes share this code, so what the first accepts the second can read.
bool SavedScans::read_entries(EncodedReader& in, uint64_t count, long long written_ns, bool keep) const {
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view path, names;
    Entry e;
    uint32_t kinds = 0;
    if (!in.text(path) || !in.fingerprint(e.stat) || !in.value(e.digest) || !in.value(kinds) ||
        !in.text(names) || !names_well_formed(names, kinds) || in.left() < kinds)
      return false;
    if (keep) e.lines.kinds.reserve(kinds);
    for (uint32_t k = 0; k < kinds; ++k) {
      unsigned char kind = 0;
      // Cannot fail, since left() was compared with kinds above; that check also bounds the
      // reserve.
      in.value(kind);
      if (kind != static_cast<unsigned char>(IncludeKind::user) &&
          kind != static_cast<unsigned char>(IncludeKind::system) &&
          kind != static_cast<unsigned char>(IncludeKind::no_name) &&
          kind != static_cast<unsigned char>(IncludeKind::next))
        return false;
      if (keep) e.lines.kinds.push_back(static_cast<IncludeKind>(kind));
    }
    if (!keep) continue;
    e.lines.opened = true;
    e.lines.names.assign(names);
    // Only times safely older than the moment the file was written are believed.
    e.trusted = e.stat.older_than(written_ns - kSafeMarginNs);
    entries_[std::string(path)] = std::move(e);
  }
  return true;
}

void SavedScans::load_entries() const {
  // The count also serves as the flag that entries are waiting: it is set to zero below, so later
  // calls return here.
  if (pending_count_ == 0) return;
  EncodedReader in(pending_);
  read_entries(in, pending_count_, pending_written_ns_, true);  // checked when decoded
  pending_count_ = 0;
  pending_.clear();
  pending_.shrink_to_fit();
}

bool SavedScans::decode(std::string_view bytes) {
  entries_.clear();
  pending_.clear();
  pending_count_ = 0;
  makefile_.reset();
  memo_.reset();
  // The checksum covers everything before it; the end mark shows the file is whole.
  const size_t tail = sizeof(uint64_t) + kEnd.size();
  // The size is checked first, so that the subtractions below cannot wrap: 18 bytes of magic, 8 of
  // checksum and 4 of end mark make 30 the least.
  if (bytes.size() < kMagic.size() + tail || bytes.substr(bytes.size() - kEnd.size()) != kEnd)
    return false;
  const std::string_view body = bytes.substr(0, bytes.size() - tail);
  uint64_t checksum = 0;
  std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
  if (checksum != checksum_of(body)) return false;
  EncodedReader in(body);
  uint32_t format = 0;
  std::string_view node;
  long long written_ns = 0;
  uint64_t count = 0;
  if (!in.literal(kMagic) || !in.value(format) || format != kFormat || !in.text(node) ||
      node != node_ || !in.value(written_ns) || !in.value(count))
    return false;
  // The entries are checked now and made only when one is asked for: a run that the memo
  // of the whole scan serves asks for none.
  const size_t left_before = in.left();
  if (!read_entries(in, count, written_ns, false)) return false;
  const size_t segment = left_before - in.left();
  // Copied, because bytes belongs to the caller and is gone when open() returns. With a body of
  // 1000 bytes, 900 left before the entries and 300 after them, the segment is the 600 bytes from
  // offset 100.
  pending_.assign(body.substr(body.size() - left_before, segment));
  pending_count_ = count;
  pending_written_ns_ = written_ns;
  unsigned char has_makefile = 0;
  if (!in.value(has_makefile) || has_makefile > 1) return false;
  if (has_makefile) {
    Makefile m;
    std::string_view path, digest;
    if (!in.text(path) || !in.fingerprint(m.stat) || !in.text(digest)) return false;
    m.host_path.assign(path);
    m.block_digest.assign(digest);
    // A record whose times were too young when the file was written is left out without making the
    // whole file bad.
    if (m.stat.older_than(written_ns - kSafeMarginNs)) makefile_ = std::move(m);
  }
  unsigned char has_memo = 0;
  if (!in.value(has_memo) || has_memo > 1) return false;
  if (has_memo) {
    ScanMemo m;
    if (!in.memo(m)) return false;
    mark_fresh(m, written_ns);
    memo_ = std::move(m);
  }
  // Bytes left over mean that the layout is not the one read here, so the file is refused.
  return in.left() == 0;
}

const std::string* SavedScans::makefile_block(const std::string& host_path,
                                              const platform::FileStat& stat) const {
  const Makefile* m = makefile_ ? &*makefile_ : nullptr;
  // Age needs no check here: set_makefile() and decode() keep only records that are old enough.
  if (!m || m->host_path != host_path || !(m->stat == StatFingerprint::of(stat))) return nullptr;
  return &m->block_digest;
}

void SavedScans::set_makefile(const std::string& host_path, const platform::FileStat& stat,
                              std::string_view block_digest) {
  const std::string* known = makefile_block(host_path, stat);
  // The same block for the same file leaves changed_ alone, so a run that changes nothing does not
  // rewrite the file.
  if (known && *known == block_digest) return;
  // The old record goes even if the new one is too young to keep, since it no longer describes the
  // makefile.
  forget_makefile();
  if (!trusted(stat)) return;
  makefile_ = Makefile{host_path, StatFingerprint::of(stat), std::string(block_digest)};
  changed_ = true;
}

void SavedScans::forget_makefile() {
  if (!makefile_) return;
  makefile_.reset();
  changed_ = true;
}

void SavedScans::mark_fresh(ScanMemo& memo, long long moment_ns) const {
  memo.fresh.assign(memo.lookups.size(), false);
  for (size_t i = 0; i < memo.lookups.size(); ++i) {
    const platform::Lookup& l = memo.lookups[i];
    // One young time is enough: for a moment of 10 s the limit is 7 s, so a change time of 8 s
    // marks the lookup fresh even if its modification time is 5 s. Lookups without times are not
    // marked.
    memo.fresh[i] = platform::lookup_has_times(l) &&
                    !(l.stat.mtime_ns < moment_ns - kSafeMarginNs &&
                      l.stat.ctime_ns < moment_ns - kSafeMarginNs);
  }
}

void SavedScans::set_memo(ScanMemo memo) {
  mark_fresh(memo, began_ns_);
  memo_ = std::move(memo);
  changed_ = true;
}

void SavedScans::forget_memo() {
  if (!memo_) return;
  memo_.reset();
  changed_ = true;
}

void SavedScans::save(const diag::Reporter& reporter) {
  if (!open_ || !changed_) return;
  // Cleared before the write, so a failed write gives one warning and is tried again only after
  // another change.
  changed_ = false;
  if (!write_replacing(*os_, name_, encode()))
    diag::warning(reporter, diag::Msg::ScanCacheNotWritten, diag::kProgramName, name_, name_ + ".new",
                  std::strerror(errno != 0 ? errno : EIO));
}

void SavedScans::clear() {
  open_ = changed_ = false;
  name_.clear();
  entries_.clear();
  pending_.clear();
  pending_count_ = 0;
  makefile_.reset();
  memo_.reset();
}

std::string lines_digest(const MatchedLines& lines) {
  // Whether the file was opened is part of the digest, so one that could not be opened differs
  // from one without includes.
  ContentDigest digest;
  digest.add(lines.opened ? "1" : "0");
  digest.add(lines.names);
  for (IncludeKind kind : lines.kinds) {
    const char k = static_cast<char>(kind);
    digest.add(std::string_view(&k, 1));
  }
  return digest.value();
}

}  // namespace ardvex::deps
