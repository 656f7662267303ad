// Reading and matching files ahead of the scan, on worker threads: the scan names the files
// it will soon need (with the patterns and the screen to match them with) and, when it gets
// to one, takes what a worker made of it, or reads it itself when no worker has finished
// it. Workers only read (through
// Services::open_host_path) and match; they print nothing and touch none of the scan's
// tables, so what the scan does with the results, and in which order, is what it does
// on one thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "deps/scan_matches.h"

namespace ardvex::deps {

// What a job matches a file with: its own copies, so that a change of the attributes
// while it runs changes nothing it uses.
struct JobPatterns {
  std::vector<std::shared_ptr<const regex::Pattern>> user, system, next;
  bool has_user = false, has_system = false, has_next = false;
  std::shared_ptr<const PieceFilter> filter;
};

// The machine's cores, at most 8: what a run uses unless asked for another number, and what
// --threads=max asks for (see docs/performance.md).
unsigned machine_scan_threads();

class ReadAhead {
 public:
  // The state a file was read in: a scan context and a disk generation.
  struct Stamp {
    uint32_t context = 0;
    uint64_t disk = 0;
    bool operator==(const Stamp&) const = default;
  };
  ReadAhead() = default;
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Reads and matches with threads threads in all (the scan's own among them): 1 or 0
  // starts none; the workers open files through os and touch nothing else of the run.
  // Changing the number or the services stops the workers first.
  void set_threads(unsigned threads, platform::Services& os);
  bool active() const { return !workers_.empty(); }
  // Asks for the file path (a name number) at host_path to be read and matched, in the
  // state stamp (a scan context and disk generation); soon when urgent, else after the
  // files asked for before. Nothing is done for a file asked for already. Workers start
  // on it at the next announce().
  void request(uint32_t path, Stamp stamp, std::string host_path, JobPatterns patterns,
               bool urgent);
  // Whether path was asked for and not taken since (nor withdrawn by drain()).
  bool asked(uint32_t path) const { return path < asked_.size() && asked_[path]; }
  // Wakes workers for the files asked for since the last call (one wake-up per batch).
  void announce();
  // What a worker made of path in stamp. None when no worker has finished it (one that
  // has not started is withdrawn, one that is on it drops its work), for another stamp,
  // or a worker could not read it through open_host_path: the caller reads it itself.
  // Never waits for a worker.
  std::optional<MatchedLines> take(uint32_t path, Stamp stamp);
  // A file a worker has read, what it found, and whether it was asked for urgently.
  struct Finished {
    uint32_t path = 0;
    MatchedLines lines;
    bool urgent = false;
  };
  // Takes (as take() does) every file the workers have finished in stamp since the last call,
  // in the order they were finished.
  std::vector<Finished> take_finished(Stamp stamp);
  // Withdraws every job not started and waits for those that are: afterwards no worker
  // uses anything the scan gave.
  void drain();
  // drain(), then ends the workers.
  void stop();

 private:
  enum class State : uint8_t { queued, running, done };
  struct Job {
    State state = State::queued;
    bool abandoned = false;  // taken while running: the worker removes it when done
    bool urgent = false;
    Stamp stamp;
    std::string host_path;
    JobPatterns patterns;
    std::optional<MatchedLines> result;
  };
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job was queued, or the workers are to end
  std::condition_variable done_;  // a job is done
  std::unordered_map<uint32_t, Job> jobs_;
  std::deque<uint32_t> queue_;  // paths of queued jobs (withdrawn ones are skipped)
  std::vector<uint32_t> finished_;  // jobs done since the last take_finished()
  std::vector<bool> asked_;         // the paths of jobs_, kept by the scan's thread alone
  size_t running_ = 0;
  size_t idle_ = 0;         // workers waiting for a job
  size_t unannounced_ = 0;  // jobs queued since the last announce
  bool ending_ = false;
  platform::Services* os_ = nullptr;  // what the workers open files through
  std::vector<std::thread> workers_;
};

}  // namespace ardvex::deps
