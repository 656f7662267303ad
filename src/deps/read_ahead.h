// Reading and matching files ahead of the scan, on worker threads: the scan names the files
// it will soon need (with the patterns and the screen to match them with) and, when it gets
// to one, takes what a worker made of it, or reads it itself when no worker has finished
// it. Where the scan hands them rules for it (native style), the workers go on from a file
// they read to the files its includes name, looked for as the scan would most likely find
// them (beside the file, then along the search list): a guess that proves wrong costs only
// the work. Workers only read (through Services::open_host_path) and match; they print
// nothing, number no names and touch none of the scan's tables, so what the scan does with
// the results, and in which order, is what it does on one thread.
#pragma once

#include <array>
#include <atomic>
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
// while it runs changes nothing it uses. Made once for the files of the same attributes
// and shared by their jobs (read only once made); the scan takes a file's result only
// when it was matched with the very patterns the scan would use.
struct JobPatterns {
  std::vector<std::shared_ptr<const regex::Pattern>> user, system, next;
  bool has_user = false, has_system = false, has_next = false;
  std::shared_ptr<const PieceFilter> filter;
};

// How workers go on from a file to the files its includes name, by the extension key of
// the name: the patterns a file of that key is matched with (none: not read), and the host
// directories of the search list a name of that key is looked for along, in order.
struct FollowRules {
  struct ForKey {
    std::shared_ptr<const JobPatterns> patterns;
    std::vector<std::string> search;
  };
  std::unordered_map<std::string, ForKey> by_key;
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
  // Asks for the file at host_path to be read and matched with patterns in the state
  // stamp; soon when urgent, else after the files asked for before. Nothing is done for a
  // file asked for (or reached by the workers) already in that state. The request is held
  // on the caller's thread until the next announce(), which hands every request held to
  // the workers at once, in the order made (the scan's thread takes the workers' lock once
  // a batch, not once a file).
  void request(std::string host_path, Stamp stamp, std::shared_ptr<const JobPatterns> patterns,
               bool urgent);
  // Hands the workers the files asked for since the last call and wakes one of them (one
  // wake-up per batch).
  void announce();
  // From now on, workers go on from the files they read in stamp by rules (null: they do
  // not); what they knew of the files they looked for in another state is forgotten.
  void follow(Stamp stamp, std::shared_ptr<const FollowRules> rules);
  // Whether workers met include names whose extension key the rules lack (taken: the
  // flag is cleared); the keys in first-met order, each once.
  bool keys_wanted() const { return keys_wanted_.load(std::memory_order_relaxed); }
  std::vector<std::string> take_wanted_keys();
  // What a worker made of the file at host_path in stamp with patterns. None when no
  // worker has finished it (one that has not started is withdrawn, one that is on it drops
  // its work), for another stamp or other patterns, or a worker could not read it through
  // open_host_path: the caller reads it itself. Never waits for a worker.
  std::optional<MatchedLines> take(const std::string& host_path, Stamp stamp,
                                   const JobPatterns* patterns);
  // Whether take() would give what a worker made of the file at host_path in stamp now.
  bool ready(const std::string& host_path, Stamp stamp);
  // Withdraws every job not started and waits for those that are: afterwards no worker
  // uses anything the scan gave.
  void drain();
  // drain(), then ends the workers.
  void stop();

 private:
  enum class State : uint8_t { queued, running, done };
  struct Job {
    State state = State::queued;
    bool abandoned = false;  // taken while running: the worker drops its work when done
    Stamp stamp;
    std::shared_ptr<const JobPatterns> patterns;
    std::optional<MatchedLines> result;
  };
  // A request not handed to the workers yet (kept by the scan's thread alone).
  struct Held {
    std::string host_path;
    bool urgent = false;
    Stamp stamp;
    std::shared_ptr<const JobPatterns> patterns;
  };
  void work();
  // Files the requests held into jobs_ and queue_ (mutex_ held); the number queued.
  size_t hand_on_held();
  // Queues the job of host_path unless there is one (mutex_ held); true when queued.
  bool queue_job(const std::string& host_path, Stamp stamp,
                 std::shared_ptr<const JobPatterns> patterns, bool urgent);
  // What following a file's includes gave: the files read (host paths, the patterns of
  // their keys, what they hold), and the keys the rules lack.
  struct Followed {
    struct Read {
      std::string host_path;
      std::shared_ptr<const JobPatterns> patterns;
      MatchedLines lines;
    };
    std::vector<Read> read;
    size_t kept = 0;  // those of read handed out
    std::vector<std::string> unknown_keys;
  };
  // Looks for the files that the includes of a file read at host_path name, by rules, and
  // reads each found that no worker has looked for (mutex_ not held; text is the worker's
  // buffer), into out.
  void follow_includes(const std::string& host_path, const FollowRules& rules,
                       const MatchedLines& lines, const platform::StyleTraits& traits,
                       LinePieces& text, Followed& out);
  // Hands out the files read up to read[upto] as done jobs, and notes the keys wanted,
  // while stamp is followed (mutex_ held).
  void keep_followed(Stamp stamp, Followed& followed, size_t upto);

  std::mutex mutex_;
  std::condition_variable wake_;  // a job was queued, or the workers are to end
  std::condition_variable done_;  // a job is done
  std::unordered_map<std::string, Job> jobs_;  // by host path
  std::deque<std::string> queue_;  // host paths of queued jobs (withdrawn ones are skipped)
  std::vector<Held> held_;         // requests since the last announce, kept by the scan's thread
  // Following: the rules and their stamp (under mutex_); and the host paths looked for in
  // that stamp, missing or taken by a worker, in shards by a hash of the path, each under
  // its own lock (which the workers alone take while the scan runs: the scan's thread does
  // not wait while they look, and they seldom wait for each other). A path is kept by its
  // 64-bit hash alone: this only spares the workers looking twice, since the scan resolves
  // every name itself and takes a file read ahead only for the path it found, so two paths
  // of one hash could at worst leave a file for the scan to read. A shard keeps 32 bits of
  // each hash in one open-addressed array, 4 bytes a path (the high bits pick the shard).
  std::shared_ptr<const FollowRules> rules_;
  Stamp rules_stamp_;
  enum class Looked : uint8_t { missing, queued };  // queued: read, or being read
  struct LookedShard {
    std::mutex mutex;
    // Per path: 31 bits of its hash (never all zero) above a bit set when it was missing;
    // zero: a free slot. A power of two in size, at most three quarters used.
    std::vector<uint32_t> marks;
    size_t used = 0;
    // The slot of the path of key (marks not empty): its mark, or a free slot to put it in.
    uint32_t& slot(uint64_t key);
    // Notes the path of key as queued unless it is there; true when added, kept: what is
    // known of it.
    bool claim(uint64_t key, Looked& kept);
    // Notes the path of key, claimed, as missing (nothing when forgotten meanwhile).
    void set_missing(uint64_t key);
    void clear();
  };
  static constexpr size_t kLookedShards = 64;
  std::array<LookedShard, kLookedShards> looked_for_;
  static uint64_t looked_key(const std::string& host_path) { return std::hash<std::string>{}(host_path); }
  LookedShard& looked_shard(uint64_t key) { return looked_for_[(key >> 32) % kLookedShards]; }
  void forget_looked_for();
  std::vector<std::string> wanted_keys_;  // under mutex_
  std::atomic<bool> keys_wanted_{false};
  size_t running_ = 0;
  size_t idle_ = 0;  // workers waiting for a job
  bool ending_ = false;
  platform::Services* os_ = nullptr;  // what the workers open files through
  std::vector<std::thread> workers_;
};

}  // namespace ardvex::deps
