#include "deps/read_ahead.h"

#include <algorithm>

#include "platform/path_forms.h"
#include "platform/style.h"

namespace ardvex::deps {

namespace {

// The room a worker's read buffer keeps between files: one larger file costs its own
// allocation, so that workers do not each hold the largest file they ever met.
constexpr size_t kKeptBuffer = 1u << 20;

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Reads the file at host_path through os into text and matches it with patterns (by the
// names' rules of traits). None when it cannot be opened (there then false), or when the
// reading or matching failed (out of memory, say: a file too big to hold), so that the
// scan reads the file itself and meets the failure on its own thread, as with one thread.
std::optional<MatchedLines> read_and_match(platform::Services& os, LinePieces& text,
                                           const platform::StyleTraits& traits,
                                           const std::string& host_path,
                                           const JobPatterns& patterns, bool& there) {
  there = false;
  std::optional<MatchedLines> result;
  try {
    if (!text.read_host_file(os, host_path)) return result;
    there = true;
    result.emplace();
    result->opened = true;
    FilePatterns with;
    if (patterns.has_user) with.user = &patterns.user;
    if (patterns.has_system) with.system = &patterns.system;
    if (patterns.has_next) with.next = &patterns.next;
    if (with.any()) match_opened(text, traits, with, patterns.filter.get(), *result);
  } catch (...) {
    result.reset();
  }
  return result;
}

}  // namespace

unsigned machine_scan_threads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 8u);
}

ReadAhead::~ReadAhead() { stop(); }

void ReadAhead::set_threads(unsigned threads, platform::Services& os) {
  const size_t workers = threads > 1 ? threads - 1 : 0;
  if (workers == workers_.size() && os_ == &os) return;
  stop();
  ending_ = false;
  os_ = &os;
  for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

void ReadAhead::request(std::string host_path, Stamp stamp,
                        std::shared_ptr<const JobPatterns> patterns, bool urgent) {
  if (workers_.empty() || host_path.empty()) return;
  held_.push_back({std::move(host_path), urgent, stamp, std::move(patterns)});
}

bool ReadAhead::queue_job(const std::string& host_path, Stamp stamp,
                          std::shared_ptr<const JobPatterns> patterns, bool urgent) {
  auto [at, added] = jobs_.try_emplace(host_path);
  if (!added) return false;  // asked for already (or taken while running, not removed yet)
  Job& job = at->second;
  job.stamp = stamp;
  job.patterns = std::move(patterns);
  if (urgent)
    queue_.push_front(host_path);
  else
    queue_.push_back(host_path);
  return true;
}

size_t ReadAhead::hand_on_held() {
  size_t queued = 0;
  for (Held& held : held_)
    if (queue_job(held.host_path, held.stamp, std::move(held.patterns), held.urgent)) ++queued;
  held_.clear();
  return queued;
}

void ReadAhead::announce() {
  // One worker is woken at most: each worker that takes a job wakes the next while jobs
  // are left, so that the scan's thread spends one wake-up per batch, not one per job.
  if (held_.empty()) return;
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    wake = hand_on_held() > 0 && idle_ > 0;
  }
  if (wake) wake_.notify_one();
}

void ReadAhead::follow(Stamp stamp, std::shared_ptr<const FollowRules> rules) {
  if (workers_.empty()) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (!(stamp == rules_stamp_) || !rules) forget_looked_for();
  rules_ = std::move(rules);
  rules_stamp_ = stamp;
}

std::vector<std::string> ReadAhead::take_wanted_keys() {
  std::lock_guard<std::mutex> hold(mutex_);
  keys_wanted_.store(false, std::memory_order_relaxed);
  return std::move(wanted_keys_);
}

std::optional<MatchedLines> ReadAhead::take(const std::string& host_path, Stamp stamp,
                                            const JobPatterns* patterns) {
  if (workers_.empty()) return std::nullopt;
  for (size_t i = 0; i < held_.size(); ++i) {
    if (held_[i].host_path != host_path) continue;
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));  // withdrawn before it went out
    return std::nullopt;
  }
  std::lock_guard<std::mutex> hold(mutex_);
  auto at = jobs_.find(host_path);
  if (at == jobs_.end()) return std::nullopt;
  if (at->second.state == State::running) {
    // Waiting could take a time slice of a busy machine: the scan reads the file itself,
    // and the worker drops what it makes.
    at->second.abandoned = true;
    return std::nullopt;
  }
  std::optional<MatchedLines> result;
  if (at->second.state == State::done && at->second.stamp == stamp &&
      at->second.patterns.get() == patterns)
    result = std::move(at->second.result);
  jobs_.erase(at);  // a queued job is withdrawn: the queue skips paths without a job
  return result;
}

bool ReadAhead::ready(const std::string& host_path, Stamp stamp) {
  std::lock_guard<std::mutex> hold(mutex_);
  auto at = jobs_.find(host_path);
  return at != jobs_.end() && at->second.state == State::done && at->second.stamp == stamp &&
         at->second.result;
}

void ReadAhead::drain() {
  if (workers_.empty()) return;
  held_.clear();
  std::unique_lock<std::mutex> hold(mutex_);
  queue_.clear();
  done_.wait(hold, [&] { return running_ == 0; });
  jobs_.clear();
  forget_looked_for();
}

namespace {

// The part of a path's hash a shard keeps, shifted left by one: never zero.
uint32_t looked_mark(uint64_t key) {
  const uint32_t mark = static_cast<uint32_t>(key) & ~1u;
  return mark != 0 ? mark : 2u;
}

}  // namespace

uint32_t& ReadAhead::LookedShard::slot(uint64_t key) {
  const uint32_t mark = looked_mark(key);
  const size_t mask = marks.size() - 1;
  size_t i = (mark >> 1) & mask;
  while (marks[i] != 0 && (marks[i] & ~1u) != mark) i = (i + 1) & mask;
  return marks[i];
}

bool ReadAhead::LookedShard::claim(uint64_t key, Looked& kept) {
  if ((used + 1) * 4 > marks.size() * 3) {
    std::vector<uint32_t> old(marks.empty() ? 64 : marks.size() * 2, 0u);
    old.swap(marks);
    for (uint32_t mark : old)
      if (mark != 0) slot(mark) = mark;  // a mark is its own key: the same low 32 bits
  }
  uint32_t& at = slot(key);
  if (at != 0) {
    kept = (at & 1u) != 0 ? Looked::missing : Looked::queued;
    return false;
  }
  at = looked_mark(key);
  ++used;
  kept = Looked::queued;
  return true;
}

void ReadAhead::LookedShard::set_missing(uint64_t key) {
  if (marks.empty()) return;
  uint32_t& at = slot(key);
  if (at != 0) at |= 1u;
}

void ReadAhead::LookedShard::clear() {
  std::vector<uint32_t>().swap(marks);
  used = 0;
}

void ReadAhead::forget_looked_for() {
  for (LookedShard& shard : looked_for_) {
    std::lock_guard<std::mutex> looking(shard.mutex);
    shard.clear();
  }
}

void ReadAhead::stop() {
  if (workers_.empty()) return;
  drain();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ending_ = true;
    rules_.reset();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void ReadAhead::follow_includes(const std::string& host_path, const FollowRules& rules,
                                const MatchedLines& lines, const platform::StyleTraits& traits,
                                LinePieces& text, Followed& out) {
  const std::string directory(host_path.substr(0, host_path.find_last_of('/') + 1));
  // Claims candidate for this worker when nobody looked for it yet (a pending claim: the
  // file is read at once, which tells whether it is there); kept: what is known of it.
  auto claim = [&](const std::string& candidate, Looked& kept) {
    const uint64_t key = looked_key(candidate);
    LookedShard& shard = looked_shard(key);
    std::lock_guard<std::mutex> looking(shard.mutex);
    return shard.claim(key, kept);
  };
  // Reads and matches the file at candidate, claimed by this worker: false when it is not
  // there. What it found is kept for following it in turn.
  auto read_claimed = [&](const std::string& candidate, const std::shared_ptr<const JobPatterns>& patterns) {
    bool there = false;
    std::optional<MatchedLines> result = read_and_match(*os_, text, traits, candidate, *patterns, there);
    if (!there) {
      const uint64_t key = looked_key(candidate);
      LookedShard& shard = looked_shard(key);
      std::lock_guard<std::mutex> looking(shard.mutex);
      shard.set_missing(key);
    } else if (result) {
      out.read.push_back({candidate, patterns, std::move(*result)});
    }
    return there;
  };
  std::string_view names = lines.names;
  for (IncludeKind kind : lines.kinds) {
    const size_t end = names.find('\0');
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(end + 1);
    if ((kind != IncludeKind::user && kind != IncludeKind::system) || name.empty() || has_wildcard(name))
      continue;
    const std::string_view key = platform::extension_key(traits, name);
    const auto rule = rules.by_key.find(std::string(key));
    if (rule == rules.by_key.end()) {
      if (std::find(out.unknown_keys.begin(), out.unknown_keys.end(), key) == out.unknown_keys.end())
        out.unknown_keys.emplace_back(key);
      continue;
    }
    const std::shared_ptr<const JobPatterns>& patterns = rule->second.patterns;
    if (!patterns) continue;  // not a file the scan reads
    // The candidates in the order the scan would most likely try them: beside the file (a
    // user include), then along the search list; a rooted name as given. The first there
    // ends the walk; so does one another worker has (it goes on from there itself).
    auto try_candidate = [&](std::string candidate) {
      platform::normalize_path(traits, candidate);
      Looked known = Looked::missing;
      if (!claim(candidate, known)) return known != Looked::missing;
      return read_claimed(candidate, patterns);
    };
    if (traits.is_rooted(name)) {
      try_candidate(std::string(name));
      continue;
    }
    if (kind == IncludeKind::user && try_candidate(directory + std::string(name))) continue;
    for (const std::string& search : rule->second.search)
      if (try_candidate(search.empty() ? std::string(name) : search + "/" + std::string(name))) break;
  }
}

void ReadAhead::keep_followed(Stamp stamp, Followed& followed, size_t upto) {
  if (rules_ && rules_stamp_ == stamp) {
    for (; followed.kept < std::min(upto + 1, followed.read.size()); ++followed.kept) {
      Followed::Read& read = followed.read[followed.kept];
      auto [at, added] = jobs_.try_emplace(read.host_path);
      if (!added) continue;  // asked for meanwhile: read again by whoever takes that job
      at->second.state = State::done;
      at->second.stamp = stamp;
      at->second.patterns = read.patterns;
      at->second.result = read.lines;  // a copy: the worker still follows it
    }
  }
  for (std::string& key : followed.unknown_keys) {
    if (std::find(wanted_keys_.begin(), wanted_keys_.end(), key) != wanted_keys_.end()) continue;
    wanted_keys_.push_back(std::move(key));
    keys_wanted_.store(true, std::memory_order_relaxed);
  }
  followed.unknown_keys.clear();
}

void ReadAhead::work() {
  LinePieces text;  // each worker's own buffer
  const platform::StyleTraits& traits = platform::style_traits(*os_);
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(hold, [&] { return ending_ || !queue_.empty(); });
    --idle_;
    if (ending_) return;
    const std::string host_path = std::move(queue_.front());
    queue_.pop_front();
    auto at = jobs_.find(host_path);
    if (at == jobs_.end() || at->second.state != State::queued) continue;  // withdrawn
    Job& job = at->second;  // stays in place: only this worker or take() removes it
    job.state = State::running;
    ++running_;
    const Stamp stamp = job.stamp;
    const std::shared_ptr<const JobPatterns> patterns = job.patterns;
    std::shared_ptr<const FollowRules> rules;
    if (rules_ && rules_stamp_ == stamp) rules = rules_;
    const bool more = !queue_.empty() && idle_ > 0;
    hold.unlock();
    if (more) wake_.notify_one();
    bool there = false;
    std::optional<MatchedLines> result = read_and_match(*os_, text, traits, host_path, *patterns, there);
    std::optional<MatchedLines> lines;  // what is followed
    if (rules && result && !result->too_complex) lines = *result;
    hold.lock();
    if (job.abandoned) {
      jobs_.erase(host_path);  // by name: the map may have grown meanwhile
    } else {
      job.result = std::move(result);
      job.state = State::done;
    }
    hold.unlock();
    // The files its includes name, read by this worker as it finds them, and theirs in
    // turn; each handed out as soon as it is read.
    if (lines) {
      Followed followed;
      follow_includes(host_path, *rules, *lines, traits, text, followed);
      for (size_t next = 0; next < followed.read.size(); ++next) {
        hold.lock();
        keep_followed(stamp, followed, next);
        hold.unlock();
        Followed::Read& read = followed.read[next];
        if (read.lines.too_complex) continue;
        const std::string from = read.host_path;
        const MatchedLines from_lines = std::move(read.lines);
        follow_includes(from, *rules, from_lines, traits, text, followed);
      }
      hold.lock();
      keep_followed(stamp, followed, followed.read.size());
      hold.unlock();
    }
    text.shrink_to(kKeptBuffer);
    hold.lock();
    --running_;
    done_.notify_all();
  }
}

}  // namespace ardvex::deps
