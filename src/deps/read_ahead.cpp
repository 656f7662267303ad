#include "deps/read_ahead.h"

#include <algorithm>

namespace ardvex::deps {

namespace {

// The room a worker's read buffer keeps between files: one larger file costs its own
// allocation, so that workers do not each hold the largest file they ever met.
constexpr size_t kKeptBuffer = 1u << 20;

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

void ReadAhead::request(uint32_t path, Stamp stamp, std::string host_path,
                        JobPatterns patterns, bool urgent) {
  if (workers_.empty() || asked(path)) return;
  if (path >= asked_.size()) asked_.resize(path + 1 + path / 2);
  asked_[path] = true;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    auto [at, added] = jobs_.try_emplace(path);
    if (!added) {
      // One taken while running, not removed yet: it is not asked for again now.
      asked_[path] = !at->second.abandoned;
      return;
    }
    Job& job = at->second;
    job.stamp = stamp;
    job.host_path = std::move(host_path);
    job.patterns = std::move(patterns);
    job.urgent = urgent;
    if (urgent)
      queue_.push_front(path);
    else
      queue_.push_back(path);
    ++unannounced_;
  }
}

void ReadAhead::announce() {
  // One worker is woken at most: each worker that takes a job wakes the next while jobs
  // are left, so that the scan's thread spends one wake-up per batch, not one per job.
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    wake = unannounced_ > 0 && idle_ > 0;
    unannounced_ = 0;
  }
  if (wake) wake_.notify_one();
}

std::optional<MatchedLines> ReadAhead::take(uint32_t path, Stamp stamp) {
  if (!asked(path)) return std::nullopt;
  asked_[path] = false;
  std::lock_guard<std::mutex> hold(mutex_);
  auto at = jobs_.find(path);
  if (at == jobs_.end()) return std::nullopt;
  if (at->second.state == State::running) {
    // Waiting could take a time slice of a busy machine: the scan reads the file itself,
    // and the worker drops what it makes.
    at->second.abandoned = true;
    return std::nullopt;
  }
  std::optional<MatchedLines> result;
  if (at->second.state == State::done && at->second.stamp == stamp)
    result = std::move(at->second.result);
  jobs_.erase(at);  // a queued job is withdrawn: the queue skips paths without a job
  return result;
}

std::vector<ReadAhead::Finished> ReadAhead::take_finished(Stamp stamp) {
  std::vector<Finished> out;
  if (workers_.empty()) return out;
  std::lock_guard<std::mutex> hold(mutex_);
  for (uint32_t path : finished_) {
    auto at = jobs_.find(path);
    if (at == jobs_.end() || at->second.state != State::done) continue;  // taken already
    Job& job = at->second;
    if (job.stamp == stamp && job.result) {
      out.push_back({path, std::move(*job.result), job.urgent});
      asked_[path] = false;
      jobs_.erase(at);
    }
  }
  finished_.clear();
  return out;
}

void ReadAhead::drain() {
  if (workers_.empty()) return;
  std::unique_lock<std::mutex> hold(mutex_);
  queue_.clear();
  finished_.clear();
  unannounced_ = 0;
  done_.wait(hold, [&] { return running_ == 0; });
  jobs_.clear();
  asked_.clear();
}

void ReadAhead::stop() {
  if (workers_.empty()) return;
  drain();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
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
    const uint32_t path = queue_.front();
    queue_.pop_front();
    auto at = jobs_.find(path);
    if (at == jobs_.end() || at->second.state != State::queued) continue;  // withdrawn
    Job& job = at->second;  // stays in place: only this worker or take() removes it
    job.state = State::running;
    ++running_;
    const std::string host_path = job.host_path;
    const JobPatterns& patterns = job.patterns;
    const bool more = !queue_.empty() && idle_ > 0;
    hold.unlock();
    if (more) wake_.notify_one();
    FilePatterns with;
    if (patterns.has_user) with.user = &patterns.user;
    if (patterns.has_system) with.system = &patterns.system;
    if (patterns.has_next) with.next = &patterns.next;
    std::optional<MatchedLines> result;
    try {
      if (text.read_host_file(*os_, host_path)) {
        result.emplace();
        result->opened = true;
        if (with.any()) match_opened(text, traits, with, patterns.filter.get(), *result);
      }
    } catch (...) {
      // Out of memory, say (a file too big to hold): no result, so that the scan reads the
      // file itself and meets the failure on its own thread, as with one thread.
      result.reset();
    }
    text.shrink_to(kKeptBuffer);
    hold.lock();
    if (job.abandoned) {
      jobs_.erase(at);
    } else {
      job.result = std::move(result);
      job.state = State::done;
      if (job.result) finished_.push_back(path);
    }
    --running_;
    done_.notify_all();
  }
}

}  // namespace ardvex::deps
