// Include scanning.
//
// A scan reads a file line by line (in the pieces of scan_lines.h), matches each piece
// against the header patterns of the file's name and, with system headers on, its system
// patterns, cuts the name out between the marks, drops names that are not sources or
// headers, resolves the rest and adds each new name to the file's list. With nesting on,
// the file behind a new name is scanned in turn and its list follows the name.
//
// Nesting runs on an explicit stack of frames, one per file being scanned, so that no
// depth of includes can exhaust the machine stack. Frames are kept for reuse: their line
// buffers and list indexes are allocated once per depth, not once per file.
//
// Lists hold each name once: every append skips a name the list already holds, the
// appends of a nested file's list included.
//
// The scan path is the stack of frames. A file found again on it (an include cycle) is
// listed but not scanned again; that cuts the cycle. A frame records the lowest frame a
// cut inside it went back to: a scan during which a cycle was cut at a file above it is
// not cached, since a fresh scan of that file from elsewhere would go on where this one
// stopped.
//
// A completed nested scan is cached under its path. Its list is reused only when a fresh
// scan would give the same list:
//   - the context is the same: run flags, path mode and the attribute tables;
//   - the list is chain-independent (each user include of the file, and of every file
//     whose list it took in, was found in that file's own directory, or named a chain-free
//     file; one found elsewhere or not at all might be found elsewhere from another
//     includer), or it was made under the same includer files as now;
//   - if a cycle was cut while it was scanned (at the file itself or below it), none of
//     the files that its cycles went through is on the scan path now (else a fresh scan
//     would cut there). A scan without cuts cannot reach a file on the current path: that
//     file would reach it in turn, which is a cycle the scan would have cut.
//   - no command that may have changed the disk has run since it was made (one that ran a
//     program, wrote a file or changed directory: it may have made a header that was
//     missing; scan_forget_disk).
// While preprocessing is on the cache is filled but not consulted.
//
// Scans cut at an includer are made again for every way into their cycle, which grows
// exponentially where many headers include each other. A top-level scan is therefore made
// within a budget of nested scans; past it, it is made again with the files of such cycles
// scanned inline, in their includer's list (a depth-first walk that passes over the names
// listed before, which gives the same list in linear time), and the rest of the run starts
// that way. Where an inline scan passed over a name whose scan could have gone elsewhere
// from here (it depended on the includer chain, or, as supplied, the name may stand for
// another file), the top-level scan is made once more the plain way.
//
// A name is chain-free when no directory that an includer chain of this epoch can hold
// (the directories of the files scanned) holds another file of that name than the one the
// search list gives: a user include of it gives that file from every includer, as if it had
// been found at home. Each directory met later is looked into for the chain-free names; one
// that holds such a name as another file ends the judgment for it, the lists that counted on
// it are no longer used (their generation is over) and the top-level scan is made again.
// In native style a quote include not found at home goes to the search list, as the
// compilers do (.QUOTE_CHAIN selects the includer chain): no scan depends on its chain.
//
// A .NEXT pattern (#include_next) names a file looked for along the search list after the
// directory that holds the including file; that depends on the includer alone.
//
// A file's include lines, as reading and matching found them (scan_matches.h), are kept
// apart from its list for as long as the context and the disk as the platform has listed
// it stay the same: a file scanned again (inside a cycle, or under another includer chain)
// is resolved again from them and never read again.
//
// What an include name resolves to is kept too (the memo): by name for system includes, by
// directory and by includer chain for user includes, for as long as the context and the
// disk as the platform has listed it stay the same; so a header included from a thousand
// files is looked for once. Pieces that no pattern can match (by their first byte, or for
// lack of a byte or a run of characters every pattern requires) are passed over without
// being copied or matched.
#include "deps/scan.h"

#include "deps/explain.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/symtab.h"
#include "deps/file_types.h"
#include "deps/resolve.h"
#include "deps/scan_cache.h"
#include "deps/scan_index.h"
#include "deps/scan_lines.h"
#include "deps/read_ahead.h"
#include "deps/saved_scans.h"
#include "deps/scan_matches.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"
#include "regex/regex.h"

namespace ardvex::deps {

using platform::is_separator;
using platform::is_letter;

namespace {

// One file being scanned.
struct Frame {
  std::string path;
  uint32_t path_id = 0;
  uint16_t type = TYPE_SRC;
  bool reading = false;  // opened, with patterns: its include lines are being handled
  const FileMatches* matches = nullptr;  // its include lines
  size_t next_match = 0;                 // the next of them to handle
  FileMatches own;  // its include lines when the layer may not keep them
  NameList list;
  // The frame whose list this scan's names go to: its own index, or, for a scan taken
  // inline, its includer's owner.
  size_t owner = 0;
  bool tainted = false;          // inline scans inside it passed over names already listed
  bool below_dependent = false;  // a scan below it was not chain-independent
  // The includer chain with this file's directory (numbered as chains); kUnknownChain
  // until some lookup needs it (chain_own()).
  uint32_t chain_own = 0;
  // The files of the scan path above it, and those with this file (numbered as chains):
  // a list that depends on its includer chain is reused only under the same includers.
  // The same directories are not enough: a file found on the way there through another
  // directory of the chain may lead back to one of the includers, which a fresh scan
  // would cut.
  // kUnknownChain until needed (includers_own()).
  uint32_t includers_own = 0;
  uint32_t directory_id = 0;           // this file's directory (a name number)
  // Not found through a directory of the search list: the top-level file, or a quote include
  // found beside its includer. Its .NEXT names are then looked for along the whole list, as
  // the compilers do (they resume after the list entry a file was found through).
  bool off_list = false;
  bool independent = true;
  bool relies_on_free = false;     // independent only because some name is chain-free
  size_t lowest_cut = SIZE_MAX;    // lowest frame a cycle inside this scan was cut at
  bool had_cut = false;            // a cycle was cut during this scan
  // had_cut: the paths of its scans that took part in cuts, each once (sorted once the
  // scan is complete). Only a scan that can be cached needs them, so the top-level frame
  // keeps none.
  std::vector<uint32_t> closure;
  IdSet closure_index;             // the members of closure
  // When the list ends with the whole list of a nested scan, taken in without a name
  // passed over: where that list stands in the store, and where it starts in this list
  // and how many names it holds. The store then keeps this list as its own first names
  // leading on to that one, so that a deep chain of includes costs the store a node per
  // include instead of the square of its depth.
  ListRef tail_list;
  size_t tail_from = SIZE_MAX, tail_count = 0;
  // Where in its list each name its own include lines added stands: what follows one of
  // them up to the next was met below it (NameList::add_all_spans).
  std::vector<uint32_t> heads;
};

// The settings of one top-level scan (they cannot change while it runs).
struct ScanSettings {
  bool nesting = false;
  bool system_headers = false;
  bool preprocessing = false;
  bool as_supplied = false;
  uint16_t path_mode = PATH_AS_SUPPLIED;
  // Native style as the compilers do it: a quote include not found next to the including
  // file is looked for along the search list only, never along the includer chain.
  bool compiler_quotes = false;
  bool drop_unresolved = false;  // native style: names found nowhere are not listed
  uint32_t context = 0;
  const ScanOptions* options = nullptr;  // the run's, for the persistent cache
};

// The part of a scan context for the recording of names found nowhere, kept apart from the
// path modes (1, 2, 4) in the number the cache's context is made of.
constexpr uint16_t kContextDropUnresolved = 0x8000;
constexpr uint16_t kContextCompilerQuotes = 0x4000;  // the quote rule, likewise

// What an include name gives, kept for the next include of the same name: its type, and
// where it resolves to (a name number + 1; kNotFound; 0 not known yet). Answers hold while
// the context (run flags, path mode, attribute tables) and the disk as the platform sees
// it (its listing generation) stay the same; either change starts a new epoch, in which
// the answers of earlier epochs count as not known (forgetting costs nothing however many
// names there are, so a run that invalidates the disk for every source stays linear).
constexpr uint32_t kNotFound = 0xFFFFFFFFu;

// The budget of nested scans in one making of a top-level scan: so many per file scanned,
// and a base. Headers reached on many ways (and scanned again where the includer chain
// matters) stay well within it; cycles among headers go past it quickly.
constexpr size_t kNestedPerFile = 8;
constexpr size_t kNestedBase = 4096;

// A list keeps its spans in the cache when it has at least so many names, and so many per
// span: a short list is tested name by name about as fast.
constexpr size_t kSpannedList = 32;
constexpr size_t kNamesPerSpan = 4;

// Frames up to this depth keep their room (list, index, text buffer) for the next file.
constexpr size_t kKeptFrames = 64;

// What the scan keeps for an include name (by name number), in one place so that an
// include line touches one cache line for all of it.
struct NameFacts {
  uint32_t epoch = 0;    // the memo epoch that the fields below belong to
  uint32_t system = 0;   // where it resolves to as a system include
  // The chain-independent cache entry of the file it resolves to as a system include,
  // once there is one (entries are never removed while the memo's answers hold): its
  // place in the cache (ScanCache::place_of), 0 for none.
  uint32_t system_entry = 0;
  uint32_t free_epoch = 0;  // the epoch chain_free belongs to
  uint8_t type = 0;         // its file type + 1
  // Whether a user include of it not found in the includer's own directory gives the same
  // file along every includer chain (0 not known yet, 1 yes, 2 no).
  uint8_t chain_free = 0;
};

// What the scan keeps for a file or directory it met (by name number).
struct PathFacts {
  int32_t on_path = -1;  // the index of the frame scanning it, -1 when not on the scan path
  uint32_t directory_epoch = 0;  // the epoch it was last met in as a directory
  uint32_t attempt = 0;  // the last making of a top-level scan that scanned it
  bool cyclic = false;   // a scan of it cut a cycle: scanned again, it is taken inline
  // Its attributes (Scanner::attribute_sets[attribute_set]) when attribute_tag is the
  // scanner's: looked up once per context, not at every scan and request.
  uint8_t attribute_tag = 0;
  uint16_t attribute_set = 0;
};
static_assert(sizeof(PathFacts) == 16, "a path's facts stay in 16 bytes");

// What the attribute tables give a file: its type and its patterns (any may be null).
struct PathAttributes {
  const core::Symbol* hdr = nullptr;
  const core::Symbol* sys = nullptr;
  const core::Symbol* next = nullptr;
  uint16_t type = TYPE_SRC;
  bool operator==(const PathAttributes&) const = default;
};

// The facts of the names that have any, in pages of a fixed size, found through a number
// per name: grown a page at a time and never moved (a table doubled as it grows keeps up
// to twice the room it needs, and for a moment three times). Target names and most paths
// of a large tree are numbered but never asked about: they cost their number, not facts.
template <typename Facts>
class FactsTable {
 public:
  // The facts of id, or null when it has none yet.
  const Facts* find(uint32_t id) const {
    const uint32_t at = id < index_.size() ? index_[id] : 0;
    return at == 0 ? nullptr : &pages_[(at - 1) / kPage][(at - 1) % kPage];
  }
  // The facts of id, made when it has none; names is the count of names numbered.
  Facts& get(uint32_t id, size_t names) {
    if (id >= index_.size()) index_.resize(std::max<size_t>(names, id + 1), 0);
    uint32_t& at = index_[id];
    if (at == 0) {
      if (used_ % kPage == 0) pages_.push_back(std::make_unique<Facts[]>(kPage));
      at = static_cast<uint32_t>(++used_);
    }
    return pages_[(at - 1) / kPage][(at - 1) % kPage];
  }
  template <typename Visit>
  void for_each(Visit visit) {
    for (std::unique_ptr<Facts[]>& page : pages_)
      for (size_t i = 0; i < kPage; ++i) visit(page[i]);
  }

 private:
  static constexpr size_t kPage = 4096;
  std::vector<uint32_t> index_;  // by name number: the place of its facts + 1, 0 for none
  std::vector<std::unique_ptr<Facts[]>> pages_;
  size_t used_ = 0;
};

struct Memo {
  bool valid = false;
  uint32_t context = 0;
  uint64_t disk = 0;
  uint32_t epoch = 0;                      // the epoch in force; names' facts of others are old
  FlatMap<uint64_t, Hash64> in_directory;  // (directory, name): found there
  FlatMap<uint64_t, Hash64> user;          // (includer chain, name)
  FlatMap<uint64_t, Hash64> next;          // (directory of the includer, name)
  // The directories of the files scanned this epoch (name numbers): every includer chain
  // is made of them. And the names found chain-free, by number: each new directory is
  // looked into for them.
  std::vector<uint32_t> directories;
  std::vector<uint32_t> free_names;
  // Cache entries that count as chain-independent only through chain-free names hold the
  // generation they were made in; they are used only while it is the current one (a new
  // epoch, or a name that a new directory shows not to be chain-free, moves it on).
  uint32_t free_generation = 1;
};

uint64_t pair_key(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

struct Scanner {
  std::vector<std::unique_ptr<Frame>> frames;
  size_t depth = 0;
  IncluderChain chain;          // directories of the frames, innermost last
  FactsTable<NameFacts> names;  // of include names, by name number
  FactsTable<PathFacts> paths;  // of files and directories met, by name number
  // Frames on the scan path counted by a hash of their path's number: where the count is
  // zero a name is surely not on the path, known without reading its facts.
  std::array<uint32_t, 4096> path_counts{};
  ScanCache cache;
  ScanSettings now;
  Memo memo;
  // The pieces worth matching for a pair of attributes, for the pairs met in this context
  // (null: every piece).
  struct FilterEntry {
    const core::Symbol* hdr;
    const core::Symbol* sys;
    const core::Symbol* next;
    std::shared_ptr<const PieceFilter> filter;  // shared with the jobs of read-ahead
    std::shared_ptr<const JobPatterns> job;     // what read-ahead jobs match with, once made
  };
  std::vector<FilterEntry> filters;
  uint32_t filters_context = 0xFFFFFFFFu;
  // The distinct attributes of the files met in attribute_context (PathFacts points into
  // it under the tag attribute_tag).
  std::vector<PathAttributes> attribute_sets;
  uint32_t attribute_context = 0xFFFFFFFFu;
  uint8_t attribute_tag = 0;
  LinePieces text;   // the reader's buffer, shared by all frames (files are read whole)
  MatchLayer layer;  // the include lines of the files read in this context and disk state
  SavedScans saved;  // the persistent scan cache, when one is asked for
  // While set: each file whose include lines are taken through the persistent cache.
  std::vector<ReadFile>* noted_reads = nullptr;
  ReadAhead ahead;   // the workers that read and match files ahead of the scan
  // Where the sources hinted at come from, the newest last: their names are taken a few
  // at a time, so that what the workers read ahead stays a little ahead of the scan (and
  // not numbered: names are numbered as the scan meets them); hinted counts those handed
  // on, tops the top-level scans.
  std::vector<std::unique_ptr<SourceHints>> hints;
  size_t hinted = 0;
  size_t tops = 0;
  // What the workers go on from a file to its includes by (native style): the extension
  // keys they asked for, and the rules made for them in the state followed.
  std::vector<std::string> follow_keys;
  std::shared_ptr<const FollowRules> follow_rules;
  ReadAhead::Stamp followed;
  bool threads_set = false;
  // A top-level scan is made first with every nested scan on its own, within a budget of
  // nested scans for the files it meets. Include cycles make that count grow with the
  // ways through them: past the budget, the scan is made again with inline scans, and
  // the rest of the run starts that way. Where inline scans could change a list, it is
  // made once more on its own, with no budget.
  uint32_t attempt = 0;   // numbers the makings of top-level scans
  bool budgeted = false;  // this making counts its nested scans against the budget
  size_t nested = 0;      // nested scans started in this making
  size_t distinct = 0;    // files they scanned
  bool over_budget = false;
  bool cycles_met = false;  // some top-level scan went over the budget: start inline
  bool inline_ok = false;   // scans may be taken inline in this making
  bool restart = false;     // the top-level scan must be made again
  bool free_broken = false;  // ... because a name stopped being chain-free
  // As supplied, the file each recorded name stood for in this top-level scan (name
  // numbers + 1; 0: none yet), and whether some name stood for two files.
  std::vector<uint32_t> supplied;
  std::vector<uint32_t> supplied_set;  // the entries set in supplied
  bool ambiguous = false;
  // The include names that were found nowhere and left out of the lists (each once).
  IdSet unresolved;
  size_t unresolved_count = 0;
  Store* store = nullptr;  // the run's dependency store
  core::SymbolTable* symbols = nullptr;  // the run's attributes and sections
  const diag::Reporter* reporter = nullptr;  // the run's: its flags are taken at each scan
  platform::System* system = nullptr;    // the run's services and their style
};

Scans::Scans(platform::System& system, const ScanOptions& options, Store& store,
             core::SymbolTable& symbols)
    : system_(system), options_(options), state_(std::make_unique<Scanner>()) {
  state_->store = &store;
  state_->symbols = &symbols;
  state_->reporter = &symbols.reporter;
  state_->system = &system;
}

Scans::~Scans() = default;

namespace {

// The facts of name number id as an include name, and as a path, made as needed.
NameFacts& facts(Scanner& s, uint32_t id) { return s.names.get(id, name_count(*s.store)); }
PathFacts& path_facts(Scanner& s, uint32_t id) { return s.paths.get(id, name_count(*s.store)); }

size_t path_bucket(uint32_t id) { return (id * 2654435769u) >> 20; }  // 12 bits

int32_t frame_of(const Scanner& s, uint32_t id) {
  if (s.path_counts[path_bucket(id)] == 0) return -1;
  const PathFacts* known = s.paths.find(id);
  return known ? known->on_path : -1;
}

// Puts name id on the scan path as the frame numbered index, or takes it off (-1).
void set_on_path(Scanner& s, uint32_t id, int32_t index) {
  path_facts(s, id).on_path = index;
  if (index >= 0)
    ++s.path_counts[path_bucket(id)];
  else
    --s.path_counts[path_bucket(id)];
}

// Whether a fresh scan from here would reproduce the cached entry: a cycle cut while it
// was made must not meet a file on the scan path now. The closure is sorted and often
// holds hundreds of paths where the scan path holds a few frames: then each frame is
// looked up in the closure instead.
bool reproducible(const Scanner& s, const CacheEntry& entry) {
  if (!entry.had_cut || entry.closure_size() == 0) return true;
  const std::vector<uint32_t>& closure = entry.extra->closure;
  if (closure.size() > 4 * s.depth) {
    for (size_t i = 0; i < s.depth; ++i)
      if (std::binary_search(closure.begin(), closure.end(), s.frames[i]->path_id))
        return false;
    return true;
  }
  for (uint32_t id : closure)
    if (frame_of(s, id) >= 0) return false;
  return true;
}

// Adds paths to the closure of the frame numbered index, each once. An inline scan's go to
// its owner straight away: an inline scan is never cached, and every inline scan between
// them would only hand them on (a chain of inline scans deep inside a cycle would copy them
// at every level). The top-level frame is never cached and keeps no closure.
void add_closure(Scanner& s, size_t index, const std::vector<uint32_t>& paths) {
  const size_t holder = s.frames[index]->owner;
  if (holder == 0) return;
  Frame& f = *s.frames[holder];
  for (uint32_t id : paths)
    if (f.closure_index.insert(id)) f.closure.push_back(id);
}

// Whether a cached entry may be used now: a fresh scan from here would reproduce it.
bool usable(const Scanner& s, const CacheEntry& entry) {
  if (entry.free_generation != 0 && entry.free_generation != s.memo.free_generation)
    return false;
  return reproducible(s, entry);
}

// A cached entry that a fresh scan from here would reproduce, or null.
const CacheEntry* usable_entry(Scanner& s, uint32_t path_id, uint32_t chain) {
  const CacheEntry* entry = s.cache.find(path_id, s.now.context, chain);
  return entry && usable(s, *entry) ? entry : nullptr;
}

// Appends the list of a cache entry to into: from memory where the cache kept a copy,
// else from the store. in_spans: into is the list of a frame, which holds everything below
// each name it holds but the files on the scan path, and a usable entry that cut no cycle
// (the only ones kept with spans) reaches none of those (it would have cut a cycle there):
// a span of the entry's list whose first name into holds adds nothing.
void take_list(Scanner& s, const CacheEntry& entry, NameList& into, bool in_spans) {
  if (entry.ids.empty()) {
    read_list(*s.store, entry.list, into);
    return;
  }
  if (entry.heads == 0) {
    into.add_all(entry.ids);
    return;
  }
  const std::span<const uint32_t> all(entry.ids);
  into.add_all_spans(all.first(all.size() - entry.heads),
                     in_spans ? all.last(entry.heads) : std::span<const uint32_t>());
}

NameList& list_of(Scanner& s, const Frame& f) { return s.frames[f.owner]->list; }

// As supplied, a name noted only for files that are not there (names found nowhere, whose
// candidates next to their includers do not exist either): a scan of any of them lists
// nothing, so passing over one loses nothing.
constexpr uint32_t kNotThere = 0xFFFFFFFFu;

// As supplied, the file the recorded name was noted for in this top-level scan, + 1;
// kNotThere; 0 when it was not noted.
uint32_t noted_file(const Scanner& s, uint32_t recorded) {
  return recorded < s.supplied.size() ? s.supplied[recorded] : 0;
}

// Notes that the recorded name stands for file (there: it exists). As supplied, names are
// recorded as they were written: "cfg.h" is a different file next to each includer, which
// a walk that passes over the names listed before cannot tell apart. "../inc/cfg.h" may be
// the same file as "cfg.h": that is harmless, since a second name of a file leads to what
// the first did; so is a name that stands for files that are not there.
void note_supplied(Scanner& s, uint32_t recorded, uint32_t file, bool there) {
  if (recorded >= s.supplied.size()) s.supplied.resize(name_count(*s.store) + 1, 0);
  uint32_t& known = s.supplied[recorded];
  if (known == 0) {
    known = there ? file + 1 : kNotThere;
    s.supplied_set.push_back(recorded);
  } else if (there && known != file + 1) {
    s.ambiguous = true;
  }
}

// Takes a reused cache entry into frame f (the innermost frame) and its state.
void take_entry(Scanner& s, Frame& f, const CacheEntry& entry) {
  take_list(s, entry, list_of(s, f), true);
  // As supplied, its names stand for the files they stood for when it was made.
  const size_t names = entry.ids.size() - entry.heads;
  if (s.now.as_supplied && entry.files_size() == names && names != 0) {
    const std::vector<uint32_t>& files = entry.extra->files;
    for (size_t i = 0; i < names; ++i) {
      const bool there = files[i] != kNotThere;
      note_supplied(s, entry.ids[i], there ? files[i] - 1 : 0, there);
    }
  }
  if (!entry.chain_independent) {
    f.independent = false;
    f.below_dependent = true;
  }
  if (entry.free_generation != 0) f.relies_on_free = true;
  if (entry.had_cut) {
    f.had_cut = true;
    if (entry.closure_size() != 0) add_closure(s, s.depth - 1, entry.extra->closure);
  }
}

// The longest part of a pattern's required text that holds no line end: a line is looked
// for in the file's bytes, where a carriage return before the line feed is still present.
// A single character is the required byte's job; two are worth it (a Pascal directive's
// "{$" is in few lines, where its "{" and "$" alone are in many).
std::string screen_text(std::string_view required) {
  std::string_view longest;
  while (!required.empty()) {
    const size_t end = std::min(required.find_first_of("\r\n"), required.size());
    if (end > longest.size()) longest = required.substr(0, end);
    required.remove_prefix(std::min(end + 1, required.size()));
  }
  return longest.size() >= 2 ? std::string(longest) : std::string();
}

// Adds value to values unless it is there already.
template <typename T>
void add_once(std::vector<T>& values, const T& value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

// Adds text to the filter's texts, with what must stand around it for this pattern. A text
// that some pattern needs with nothing around it counts wherever it stands (no contexts);
// while no text needs any, the filter holds no contexts at all.
void add_screen_text(PieceFilter& filter, const std::string& text,
                     const regex::RequiredContext& around) {
  const bool bare = around.before.empty() && around.after.empty();
  size_t i = 0;
  while (i < filter.texts.size() && filter.texts[i] != text) ++i;
  const bool added = i == filter.texts.size();
  if (added) filter.texts.push_back(text);
  if (bare) {
    if (i < filter.around.size()) filter.around[i].clear();
    return;
  }
  if (!added && (i >= filter.around.size() || filter.around[i].empty())) return;
  if (filter.around.size() < filter.texts.size()) filter.around.resize(filter.texts.size());
  std::vector<regex::RequiredContext>& known = filter.around[i];
  for (const regex::RequiredContext& context : known)
    if (context.before == around.before && context.after == around.after) return;
  known.push_back(around);
}

// The pieces of a file with these attributes that are worth matching (null: every piece):
// a piece that every pattern rejects by its first byte, or that lacks a byte or a text
// each pattern requires, can never match, so it is neither copied nor matched.
Scanner::FilterEntry& filter_entry(Scanner& s, const core::Symbol* hdr, const core::Symbol* sys,
                                   const core::Symbol* next) {
  if (s.filters_context != s.now.context) {
    s.filters.clear();
    s.filters_context = s.now.context;
  }
  if (!s.now.system_headers) sys = nullptr;  // its patterns are not tried
  for (Scanner::FilterEntry& entry : s.filters)
    if (entry.hdr == hdr && entry.sys == sys && entry.next == next) return entry;
  auto filter = std::make_unique<PieceFilter>();
  bool every_line = false, every_text = false;
  for (const core::Symbol* patterns : {hdr, sys, next}) {
    if (!patterns) continue;
    for (const auto& pattern : patterns->patterns) {
      const std::string_view required_text = regex::regex_required_text(*pattern);
      const std::string text = screen_text(required_text);
      if (text.empty())
        every_text = true;
      else
        add_screen_text(*filter, text,
                        text.size() == required_text.size()
                            ? regex::regex_required_context(*pattern)
                            : regex::RequiredContext{});
      for (int c = 0; c < 256; ++c)
        if (regex::regex_can_start_with(*pattern, static_cast<unsigned char>(c)))
          filter->first[c] = true;
      const int required = regex::regex_required_byte(*pattern);
      if (required <= 0)
        every_line = true;
      else
        add_once(filter->required, static_cast<unsigned char>(required));
    }
  }
  filter->by_first =
      std::find(filter->first.begin(), filter->first.end(), false) != filter->first.end();
  if (every_line || filter->required.size() > 4) filter->required.clear();
  if (every_text || filter->texts.size() > 4) {
    filter->texts.clear();
    filter->around.clear();
  }
  if (!filter->by_first && filter->required.empty() && filter->texts.empty()) filter.reset();
  s.filters.push_back({hdr, sys, next, std::move(filter), nullptr});
  return s.filters.back();
}

const PieceFilter* filter_of(Scanner& s, const core::Symbol* hdr, const core::Symbol* sys,
                             const core::Symbol* next) {
  return filter_entry(s, hdr, sys, next).filter.get();
}

// The attributes of the file path (name number path_id): kept per file for the context
// in force, so that a file scanned or asked for again costs no lookups. While
// preprocessing, commands run between files and may change the tables: looked up each time.
PathAttributes look_up_attributes(Scanner& s, std::string_view path) {
  const platform::StyleTraits& st = s.system->traits();
  return PathAttributes{find_attribute(*s.symbols, st, path, core::KIND_HDR_PATTERN),
                        find_attribute(*s.symbols, st, path, core::KIND_SYS_PATTERN),
                        find_attribute(*s.symbols, st, path, core::KIND_NEXT_PATTERN),
                        file_type(*s.symbols, st, path)};
}

PathAttributes attributes_of(Scanner& s, uint32_t path_id, std::string_view path) {
  auto look_up = [&] { return look_up_attributes(s, path); };
  if (s.now.preprocessing) return look_up();
  if (s.attribute_context != s.now.context) {
    s.attribute_context = s.now.context;
    s.attribute_sets.clear();
    if (++s.attribute_tag == 0) {
      s.paths.for_each([](PathFacts& p) { p.attribute_tag = 0; });
      s.attribute_tag = 1;
    }
  }
  PathFacts& known = path_facts(s, path_id);
  if (known.attribute_tag == s.attribute_tag) return s.attribute_sets[known.attribute_set];
  const PathAttributes found = look_up();
  // Files have a few sets between them; one of its own per file (whole names given their
  // own attributes) is not worth a search past a few hundred.
  constexpr size_t kMostSets = 256;
  size_t at = 0;
  while (at < s.attribute_sets.size() && !(s.attribute_sets[at] == found)) ++at;
  if (at == s.attribute_sets.size()) {
    if (at == kMostSets) return found;
    s.attribute_sets.push_back(found);
  }
  known.attribute_tag = s.attribute_tag;
  known.attribute_set = static_cast<uint16_t>(at);
  return found;
}

// The include lines of the file at path from the persistent scan cache when its entry
// holds, else read and matched, and recorded there. A name that is not a regular file is
// read as ever and not recorded.
void read_through_saved(Scanner& s, const std::string& path, const FilePatterns& patterns,
                        const PieceFilter* filter, FileMatches& into) {
  s.saved.open(s.system->services(), *s.reporter, *s.now.options->scan_cache_name);
  platform::Services& os = s.system->services();
  std::optional<platform::FileStat> stat = os.stat(path);
  if (!stat || !stat->regular) {
    settle(*s.store, match_file(s.system->services(), path, patterns, filter, s.text), into);
    return;
  }
  const std::string host_path = os.host_path(path);
  const uint64_t digest =
      scan_digest(patterns, s.system->traits().style == platform::Style::native);
  if (const MatchedLines* lines = s.saved.find(host_path, *stat, digest)) {
    settle(*s.store, *lines, into);
    if (s.noted_reads) s.noted_reads->push_back({path, lines_digest(*lines), stat->device, stat->inode});
    return;
  }
  MatchedLines lines = match_file(s.system->services(), path, patterns, filter, s.text);
  settle(*s.store, lines, into);
  if (s.noted_reads) s.noted_reads->push_back({path, lines_digest(lines), stat->device, stat->inode});
  if (lines.opened && !lines.too_complex) s.saved.put(host_path, *stat, digest, std::move(lines));
}

// What a worker matches a file of these attributes with; null when it has no patterns.
// Made once for the files of the same patterns in this context.
std::shared_ptr<const JobPatterns> job_patterns(Scanner& s, const PathAttributes& found) {
  if (!found.hdr && !found.sys && !found.next) return nullptr;
  Scanner::FilterEntry& entry = filter_entry(s, found.hdr, found.sys, found.next);
  if (!entry.job) {
    auto job = std::make_shared<JobPatterns>();
    if (entry.hdr) job->user = entry.hdr->patterns, job->has_user = true;
    if (entry.sys) job->system = entry.sys->patterns, job->has_system = true;
    if (entry.next) job->next = entry.next->patterns, job->has_next = true;
    job->filter = entry.filter;
    entry.job = std::move(job);
  }
  return entry.job;
}

// What a worker made of frame f's file, matched with the patterns of hdr, sys and next in
// the disk state disk, when one did.
std::optional<MatchedLines> taken_from_workers(Scanner& s, const Frame& f, const core::Symbol* hdr,
                                               const core::Symbol* sys, const core::Symbol* next,
                                               std::optional<uint64_t> disk) {
  if (!s.ahead.active()) return std::nullopt;
  const std::shared_ptr<const JobPatterns> job = job_patterns(s, {hdr, sys, next, f.type});
  if (!job) return std::nullopt;
  return s.ahead.take(s.system->services().host_path(f.path), {s.now.context, disk.value_or(0)}, job.get());
}

// The patterns a file with these attributes is matched with (system patterns only with
// system headers on).
FilePatterns patterns_of(const Scanner& s, const core::Symbol* hdr, const core::Symbol* sys,
                         const core::Symbol* next) {
  FilePatterns patterns;
  if (hdr) patterns.user = &hdr->patterns;
  if (sys && s.now.system_headers) patterns.system = &sys->patterns;
  if (next) patterns.next = &next->patterns;
  return patterns;
}

// The include lines of frame f's file, matched with the patterns of hdr, sys and next: those kept
// from an earlier reading in this context and disk state, else read and matched now (and
// kept while the platform can tell that the disk stays the same). A preprocessed output is
// made afresh for each source: it is read each time.
const FileMatches& include_lines(Scanner& s, Frame& f, const core::Symbol* hdr,
                                 const core::Symbol* sys, const core::Symbol* next) {
  FileMatches* into = &f.own;
  std::optional<uint64_t> disk;
  if (!s.now.preprocessing) disk = s.system->services().listing_generation();
  if (disk) {
    auto [entry, holds] = s.layer.entry(f.path_id, s.now.context, *disk);
    if (holds) return *entry;
    into = entry;
  }
  const FilePatterns patterns = patterns_of(s, hdr, sys, next);
  const PieceFilter* filter = filter_of(s, hdr, sys, next);
  if (disk && s.now.options->scan_cache_name) {
    read_through_saved(s, f.path, patterns, filter, *into);
  } else if (std::optional<MatchedLines> made = taken_from_workers(s, f, hdr, sys, next, disk)) {
    settle(*s.store, *made, *into);
  } else {
    settle(*s.store, match_file(s.system->services(), f.path, patterns, filter, s.text), *into);
  }
  return *into;
}

// Gives the read-ahead workers the rules for the extension keys they asked for (below).
void follow_keys_wanted(Scanner& s);


void meet_directory(Scanner& s, uint32_t directory);

// Not worked out yet (Frame::chain_own, Frame::includers_own).
constexpr uint32_t kUnknownChain = 0xFFFFFFFFu;

// The chain number of frame index's field (chain_own or includers_own), worked out with
// those of the frames below it where they are not known yet: most scans never need one
// (their includes are found next to them, or are the same from every includer), and a deep
// walk inside include cycles would otherwise number a new chain at every step.
template <uint32_t Frame::*field, typename Make>
uint32_t chain_of(Scanner& s, size_t index, Make make) {
  auto at = [&](size_t i) -> uint32_t& { return (*s.frames[i]).*field; };
  size_t from = index;
  while (from > 0 && at(from) == kUnknownChain) --from;
  if (at(from) == kUnknownChain) at(from) = make(CHAIN_EMPTY, *s.frames[from]);
  for (size_t i = from + 1; i <= index; ++i) at(i) = make(at(i - 1), *s.frames[i]);
  return at(index);
}

// The includer chain of the frame numbered index with its own directory.
uint32_t chain_own(Scanner& s, size_t index) {
  return chain_of<&Frame::chain_own>(
      s, index, [&](uint32_t parent, const Frame& f) { return s.cache.chain_id(parent, f.directory_id); });
}

// The files of the scan path down to the frame numbered index, that one included.
uint32_t includers_own(Scanner& s, size_t index) {
  return chain_of<&Frame::includers_own>(
      s, index, [&](uint32_t parent, const Frame& f) { return s.cache.includers_id(parent, f.path_id); });
}
bool memo_usable(Scanner& s);

// Starts the scan of path on top of the stack; an inline scan lists its names in its
// includer's owner's list instead of a list of its own.
void push_frame(Scanner& s, std::string_view path, uint32_t path_id, bool inline_scan,
                bool off_list) {
  if (s.depth == s.frames.size()) s.frames.push_back(std::make_unique<Frame>());
  Frame& f = *s.frames[s.depth];
  f.owner = inline_scan ? s.frames[s.depth - 1]->owner : s.depth;
  f.tainted = false;
  f.below_dependent = false;
  f.path = path;
  f.path_id = path_id;
  const PathAttributes attributes = attributes_of(s, path_id, path);
  f.type = attributes.type;
  f.reading = false;
  f.matches = nullptr;
  f.next_match = 0;
  f.list.clear();
  f.chain_own = f.includers_own = kUnknownChain;
  f.off_list = off_list;
  f.independent = true;
  f.relies_on_free = false;
  f.lowest_cut = SIZE_MAX;
  f.had_cut = false;
  f.closure_index.clear(f.closure);
  f.closure.clear();
  f.tail_from = SIZE_MAX;
  f.heads.clear();
  std::string directory = include_directory(s.system->traits(), path);
  f.directory_id = name_id(*s.store, directory);
  s.chain.push_back(std::move(directory));
  meet_directory(s, f.directory_id);
  set_on_path(s, path_id, static_cast<int32_t>(s.depth));
  ++s.depth;

  const core::Symbol* hdr = attributes.hdr;
  const core::Symbol* sys = attributes.sys;
  const core::Symbol* next = attributes.next;
  f.matches = &include_lines(s, f, hdr, sys, next);
  if (!f.matches->opened) {
    diag::warning(*s.reporter, diag::Msg::ScanCantOpen, diag::kProgramName, type_name(f.type), path);
    return;
  }
  if (!hdr && !sys && !next) {
    diag::warning(*s.reporter, diag::Msg::ScanNoRegex, diag::kProgramName, type_name(f.type), path);
    return;
  }
  diag::progress(*s.reporter, diag::Msg::ScanReading, type_name(f.type), path);
  f.reading = true;
  if (s.ahead.keys_wanted()) follow_keys_wanted(s);
}

// The answer in slot (found + 1 or kNotFound), made by resolve() when slot holds none yet.
template <typename Resolve>
uint32_t resolved(Scanner& s, uint32_t& slot, Resolve resolve) {
  if (slot == 0) {
    std::optional<std::string> found = resolve();
    slot = found ? name_id(*s.store, *found) + 1 : kNotFound;
  }
  return slot;
}

// Where the search list leads name (of the facts known) to: the same from every includer.
uint32_t found_on_search_list(Scanner& s, NameFacts& known, std::string_view name) {
  return resolved(s, known.system, [&] { return resolve_system_include(s.system->services(), *s.symbols, s.now.path_mode, name); });
}

// Where the file name (a name number) is found in directory (a name number; its text dir),
// through the memo, or through the slot unkept when given.
uint32_t found_beside(Scanner& s, uint32_t directory, std::string_view dir, uint32_t name_number,
                      uint32_t* unkept) {
  uint32_t& slot = unkept ? *unkept : *s.memo.in_directory.insert(pair_key(directory, name_number), 0).first;
  return resolved(s, slot, [&] { return resolve_in_directory(s.system->services(), *s.symbols, s.now.path_mode, dir, name_text(*s.store, name_number)); });
}

// Whether the name numbered id, looked for in the directory numbered directory, is not
// there or is the file the search list gives (listed: found + 1, or kNotFound).
bool agrees(Scanner& s, uint32_t directory, uint32_t id, uint32_t listed) {
  const uint32_t there = found_beside(s, directory, name_text(*s.store, directory), id, nullptr);
  return there == kNotFound || there == listed;
}

// Notes a directory of a scanned file (a name number): includer chains of this epoch may
// hold it. A name found chain-free before that this directory holds as another file is no
// longer chain-free: the lists that counted on it are not used again, and the top-level
// scan is made again.
void meet_directory(Scanner& s, uint32_t directory) {
  Memo& m = s.memo;
  if (!m.valid) return;
  PathFacts& met = path_facts(s, directory);
  if (met.directory_epoch == m.epoch) return;
  met.directory_epoch = m.epoch;
  m.directories.push_back(directory);
  for (size_t i = 0; i < m.free_names.size();) {
    const uint32_t id = m.free_names[i];
    if (agrees(s, directory, id, facts(s, id).system)) {
      ++i;
      continue;
    }
    facts(s, id).chain_free = 2;
    m.free_names[i] = m.free_names.back();
    m.free_names.pop_back();
    ++m.free_generation;
    s.restart = s.free_broken = true;
  }
}

// Whether a user include of name (number id, facts known) not found in the includer's own
// directory gives the same file along every includer chain: every directory that a chain
// of this epoch can hold has no such file or has the one the search list gives. Then a
// scan that met it depends on its chain no more than one that found the name at home.
bool chain_free(Scanner& s, uint32_t id, std::string_view name, NameFacts& known) {
  Memo& m = s.memo;
  if (known.free_epoch != m.epoch) {
    known.free_epoch = m.epoch;
    known.chain_free = 0;
  }
  if (known.chain_free == 0) {
    const uint32_t listed = found_on_search_list(s, known, name);
    known.chain_free = 1;
    for (uint32_t directory : m.directories) {
      if (!agrees(s, directory, id, listed)) {
        known.chain_free = 2;
        break;
      }
    }
    if (known.chain_free == 1) m.free_names.push_back(id);
  }
  return known.chain_free == 1;
}

// Whether the memo may be used now; starts a new epoch when its answers no longer hold.
bool memo_usable(Scanner& s) {
  std::optional<uint64_t> disk = s.system->services().listing_generation();
  Memo& m = s.memo;
  if (!disk) {
    m.valid = false;
    return false;
  }
  if (!m.valid || m.context != s.now.context || m.disk != *disk) {
    if (++m.epoch == 0) {
      // The counter wrapped: old stamps could look current again.
      s.names.for_each([](NameFacts& n) { n.epoch = 0; });
      m.epoch = 1;
    }
    m.in_directory.clear();
    m.user.clear();
    m.next.clear();
    m.valid = true;
    m.context = s.now.context;
    m.disk = *disk;
    m.directories.clear();
    m.free_names.clear();
    ++m.free_generation;
    for (size_t i = 0; i < s.depth; ++i) meet_directory(s, s.frames[i]->directory_id);
  }
  return true;
}


// Adds to the closure of frame f (numbered index) the files of every name its list holds:
// the names themselves, or, as supplied, the files they were noted for. A name taken in
// from a cached list without being met in this top-level scan is left out; the list it
// came with brought the files of its cycles, and a list made without cuts reaches no file
// that can be on the scan path where it is used.
void add_reach(Scanner& s, Frame& f, size_t index) {
  if (!s.now.as_supplied) {
    add_closure(s, index, f.list.ids());
    return;
  }
  std::vector<uint32_t> files;
  for (uint32_t id : f.list.ids())
    if (const uint32_t file = noted_file(s, id); file != 0 && file != kNotThere)
      files.push_back(file - 1);
  add_closure(s, index, files);
}

// Whether the candidate of an include found nowhere, name next to the file of frame f, is
// a file: a user include has been looked for there already; the others are looked for now.
bool candidate_there(Scanner& s, const Frame& f, IncludeKind kind, std::string_view name) {
  if (kind == IncludeKind::user) return false;
  uint32_t unkept = 0;
  return found_beside(s, f.directory_id, s.chain.back(), name_id(*s.store, name), s.memo.valid ? nullptr : &unkept) !=
         kNotFound;
}

// Handles the include of name (kind) found in frame f. Returns true when a nested scan
// was started (a new frame is on top).
// The facts of name number id in the memo's epoch (kept: in the table; else in unkept),
// with its type known.
NameFacts& current_facts(Scanner& s, uint32_t id, bool keep, NameFacts& unkept) {
  NameFacts& known = keep ? facts(s, id) : unkept;
  if (known.epoch != s.memo.epoch) {
    known.epoch = s.memo.epoch;
    known.type = 0;
    known.system = 0;
    known.system_entry = 0;
  }
  if (known.type == 0) known.type = static_cast<uint8_t>(file_type(*s.symbols, s.system->traits(), name_text(*s.store, id)) + 1);
  return known;
}

bool scanned_type(const NameFacts& known) {
  return known.type == TYPE_SRC + 1 || known.type == TYPE_HDR + 1;
}

// Where an include resolves to, and how it was found.
struct Resolution {
  uint32_t found = 0;           // the file found + 1, or kNotFound
  bool chained = false;         // a user include looked for along the includer chain
  bool relies_on_free = false;  // a user include taken as chain-free
  bool beside = false;          // found beside the including file, not through the search list
};

// Where the include of name (kind) in frame f, the innermost frame, resolves to; through
// the memo when keep.
Resolution resolve_include(Scanner& s, const Frame& f, IncludeKind kind, uint32_t name_number,
                           NameFacts& known, bool keep) {
  Memo& m = s.memo;
  const std::string_view name = name_text(*s.store, name_number);  // the names' texts never move
  Resolution how;
  uint32_t& found = how.found;
  uint32_t own = 0, user = 0;
  if (kind == IncludeKind::user) {
    // The file's own directory is the innermost of the chain: what is found there is what
    // the whole chain gives. Only then may a nested scan's list be reused from elsewhere;
    // only nested scans are cached, so only they need to know.
    found = found_beside(s, f.directory_id, s.chain.back(), name_number, keep ? nullptr : &own);
    how.beside = found != kNotFound;
    if (found == kNotFound && s.now.compiler_quotes) {
      // The search list alone, as for a system include: the same from every includer.
      found = found_on_search_list(s, known, name);
    } else if (found == kNotFound && keep && chain_free(s, name_number, name, known)) {
      // Every chain gives what the search list gives: no need to walk this one.
      found = known.system;  // found, or surely found nowhere
      how.relies_on_free = true;
    } else if (found == kNotFound) {
      how.chained = true;
    }
    if (found == kNotFound && !how.relies_on_free) {
      uint32_t& along_chain =
          keep ? *m.user.insert(pair_key(chain_own(s, s.depth - 1), name_number), 0).first : user;
      found = resolved(s, along_chain, [&] {
        // The chain's distinct directories give what the whole chain gives.
        IncluderChain distinct;
        const std::vector<uint32_t>& dirs = s.cache.chain_directories(chain_own(s, s.depth - 1));
        for (auto d = dirs.rbegin(); d != dirs.rend(); ++d) distinct.emplace_back(name_text(*s.store, *d));
        return resolve_user_include(s.system->services(), *s.symbols, s.now.path_mode, distinct, name);
      });
    }
  } else if (kind == IncludeKind::next && f.off_list) {
    // The whole list. A header holding such a line is in practice reached one way only
    // (the compiler's syslimits.h, found beside limits.h), so its list is cached as usual.
    found = found_on_search_list(s, known, name);
  } else if (kind == IncludeKind::next) {
    uint32_t& after = keep ? *m.next.insert(pair_key(f.directory_id, name_number), 0).first : own;
    found = resolved(s, after, [&] { return resolve_next_include(s.system->services(), *s.symbols, s.now.path_mode, s.chain.back(), name); });
  } else {
    found = found_on_search_list(s, known, name);
  }
  return how;
}

bool handle_include(Scanner& s, Frame& f, IncludeKind kind, uint32_t name_number) {
  const bool keep = memo_usable(s);
  const std::string_view name = name_text(*s.store, name_number);  // the names' texts never move
  NameFacts unkept;
  NameFacts& known = current_facts(s, name_number, keep, unkept);
  if (!scanned_type(known)) return false;
  const Resolution how = resolve_include(s, f, kind, name_number, known, keep);
  const uint32_t found = how.found;
  if (s.depth > 1) {
    if (how.chained) f.independent = false;
    if (how.relies_on_free) f.relies_on_free = true;
  }
  if (found == kNotFound && s.now.drop_unresolved) {
    // Found nowhere (a dead #if branch, an optional header): make would stop at it, so it
    // is not listed; the explain aid shows it and a warning at the end counts them.
    if (s.unresolved.insert(name_number)) ++s.unresolved_count;
    if (explain_on(*s.reporter)) explain_unwritten(f.path, name, kind == IncludeKind::system);
    return false;
  }
  const uint32_t found_id =
      found != kNotFound ? found - 1 : name_id(*s.store, make_include_candidate(s.system->services(), s.now.path_mode, f.path, name));
  const uint32_t recorded = s.now.as_supplied ? name_number : found_id;
  if (explain_on(*s.reporter))
    explain_include(s.system->services(), *s.symbols, s.now.path_mode, f.path, name, kind != IncludeKind::user, s.chain,
                    found != kNotFound ? std::optional<std::string>(name_text(*s.store, found - 1)) : std::nullopt,
                    name_text(*s.store, recorded));
  // As supplied, a listed name not met before in this top-level scan came in with a
  // cached list: which file it stood for there is not known.
  const bool met_before = !s.now.as_supplied || !s.inline_ok || noted_file(s, recorded) != 0;
  if (s.now.as_supplied)
    note_supplied(s, recorded, found_id, found != kNotFound || candidate_there(s, f, kind, name));
  NameList& list = list_of(s, f);
  if (!list.add(recorded)) {
    // An inline scan's own list might not hold it: a scan of its own would go on with it.
    if (f.owner != s.depth - 1) {
      f.tainted = true;
      if (!met_before) s.ambiguous = true;
    }
    return false;
  }
  if (f.owner == s.depth - 1) f.heads.push_back(static_cast<uint32_t>(list.size() - 1));
  if (!s.now.nesting) return false;

  int32_t on_path = frame_of(s, found_id);
  if (on_path >= 0) {
    // An include cycle: the file is listed but not scanned again.
    f.lowest_cut = std::min(f.lowest_cut, static_cast<size_t>(on_path));
    f.had_cut = true;
    return false;
  }
  if (!s.now.preprocessing) {
    // A system include of a name met before goes straight to the entry it found then (when
    // the name was found: a candidate lies next to the includer, another file each time).
    const bool system_kept = keep && kind == IncludeKind::system && found != kNotFound;
    const CacheEntry* entry = system_kept ? s.cache.at(known.system_entry) : nullptr;
    if (!entry) {
      entry = s.cache.find_independent(found_id, s.now.context);
      if (!entry && s.cache.has_dependent(found_id))
        entry = s.cache.find_dependent(found_id, s.now.context, includers_own(s, s.depth - 1));
      if (entry && entry->chain_independent && system_kept) known.system_entry = s.cache.place_of(entry);
    }
    if (entry && usable(s, *entry)) {
      take_entry(s, f, *entry);
      return false;
    }
  }
  // A file whose scans cut cycles, met again with no list to reuse, is scanned inline:
  // scanned on its own it would list again, and scan again, what its includer's list holds,
  // and inside a cycle that repeats for every way through the cycle.
  const bool inline_scan = s.inline_ok && path_facts(s, found_id).cyclic;
  push_frame(s, name_text(*s.store, found_id), found_id, inline_scan, how.beside);
  if (s.budgeted) {
    PathFacts& seen = path_facts(s, found_id);
    if (seen.attempt != s.attempt) {
      seen.attempt = s.attempt;
      ++s.distinct;
    }
    if (++s.nested > kNestedPerFile * s.distinct + kNestedBase) s.restart = s.over_budget = true;
  }
  return true;
}

// Reads frame f's lines until a nested scan starts (true) or the file ends (false).
bool read_lines(Scanner& s, Frame& f) {
  const FileMatches& lines = *f.matches;
  while (f.next_match < lines.includes.size()) {
    const uint32_t include = lines.includes[f.next_match++];
    const IncludeKind kind = static_cast<IncludeKind>(include & 7);
    if (kind == IncludeKind::no_name) {
      if (explain_on(*s.reporter)) explain_no_name(f.path, name_text(*s.store, include >> 3));
      continue;
    }
    if (handle_include(s, f, kind, include >> 3)) return true;
  }
  if (lines.too_complex)
    diag::report_fatal(*s.reporter, 1, diag::Msg::ScanRegexTooComplex, diag::kProgramName,
                       regex::regex_source(*lines.too_complex), f.path);
  return false;
}

// Ends the scan on top of the stack: caches a nested scan and appends its list to its
// includer's list, or, for the top-level scan, to out.
//
// An inline scan has no list of its own: it went on in its owner's list, passing over the
// names that list already held, where a scan of its own would have listed them again and
// scanned them again. For files found the same way from every includer, the owner's list
// comes out as it would have (the names such scans add are those a depth-first walk adds
// that passes over the names met before, however the scans are split). The owner is then
// cached with every name of its list counted as taking part in its cycles, since the scans
// passed over are not known. Where a scan below the owner was not chain-independent, or
// (as supplied) one recorded name stood for two files, the names passed over might have
// led elsewhere from here: the top-level scan is made again, without inline scans.
void pop_frame(Scanner& s, NameList& out) {
  const size_t index = s.depth - 1;
  Frame& f = *s.frames[index];
  if (f.reading) diag::progress(*s.reporter, diag::Msg::ScanDoneReading, type_name(f.type), f.path);
  --s.depth;
  set_on_path(s, f.path_id, -1);
  s.chain.pop_back();
  // A scan cut only at itself is cached and reused; one cut at an includer is not, and is
  // what repeats for every way into a cycle.
  if (f.had_cut && f.lowest_cut < s.depth) path_facts(s, f.path_id).cyclic = true;
  const bool inline_scan = f.owner != index;
  if (!inline_scan && f.tainted && (f.below_dependent || s.ambiguous)) {
    s.restart = true;
    return;
  }
  if (s.depth == 0) {
    // The usual caller hands in an empty list: take the frame's list over instead of
    // copying it (the frame gets the caller's room for its next use).
    if (out.empty())
      out.swap(f.list);
    else
      out.add_all(f.list);
    return;
  }
  if (!inline_scan && f.tainted) {
    f.had_cut = true;
    add_reach(s, f, index);
  }
  if (f.had_cut) {
    add_closure(s, index, {f.path_id});
    if (!inline_scan) std::sort(f.closure.begin(), f.closure.end());
  }
  ListRef stored;
  bool cached = false;
  if (!inline_scan && f.lowest_cut >= s.depth) {
    CacheEntry entry;
    const bool onto = f.tail_from != SIZE_MAX && f.tail_from + f.tail_count == f.list.size();
    entry.list = onto ? store_list_onto(*s.store, f.list, f.tail_from, f.tail_list) : store_list(*s.store, f.list);
    stored = entry.list;
    cached = true;
    entry.chain_independent = f.independent;
    entry.free_generation = f.independent && f.relies_on_free ? s.memo.free_generation : 0;
    entry.had_cut = f.had_cut;
    std::vector<uint32_t> files;
    // As supplied, the files of its names, known while no name has stood for two files in
    // this making of the top-level scan.
    if (s.now.as_supplied && !s.ambiguous) {
      for (uint32_t id : f.list.ids()) {
        const uint32_t file = noted_file(s, id);
        if (file == 0) {
          files.clear();
          break;
        }
        files.push_back(file);
      }
    }
    if (!f.closure.empty() || !files.empty())
      entry.extra = std::make_unique<CacheEntry::Extra>(CacheEntry::Extra{f.closure, std::move(files)});
    record_append(*s.store, scan_cache_chain(*s.store), f.path, entry.list);
    // A list the same under every includer, that cut no cycle and stands on no judgment
    // of chain-free names, is taken from the cache wherever the file is included again in
    // this context and disk state: its include lines are not needed any more.
    if (entry.chain_independent && !entry.had_cut && entry.free_generation == 0 &&
        !s.now.as_supplied && f.matches && f.matches != &f.own)
      s.layer.drop(f.path_id);
    const uint32_t includers = f.independent ? CHAIN_EMPTY : includers_own(s, index - 1);
    // Its spans go with a list that a merge may pass over in spans: one the same under
    // every includer, that cut no cycle (one that did reaches, through names not on its
    // cycles, files that may be on the scan path where it is taken in), whose names are
    // files (not names as supplied), long enough and with spans long enough to pay for
    // their room.
    const bool spans = entry.chain_independent && !entry.had_cut && !s.now.as_supplied &&
                       f.heads.size() >= 2 && f.list.size() >= kSpannedList &&
                       f.heads.size() * kNamesPerSpan <= f.list.size();
    s.cache.add(f.path_id, s.now.context, includers, std::move(entry), f.list.ids(),
                spans ? std::span<const uint32_t>(f.heads) : std::span<const uint32_t>(),
                s.memo.free_generation);
  }
  Frame& parent = *s.frames[s.depth - 1];
  if (!inline_scan) {
    NameList& into = list_of(s, parent);
    const size_t before = into.size(), count = f.list.size();
    into.take_all(f.list);
    if (cached && parent.owner == s.depth - 1 && count != 0 && into.size() - before == count) {
      parent.tail_list = stored;
      parent.tail_from = before;
      parent.tail_count = count;
    }
  }
  if (!f.independent) {
    parent.independent = false;
    parent.below_dependent = true;
  }
  if (f.below_dependent) parent.below_dependent = true;
  if (f.relies_on_free) parent.relies_on_free = true;
  if (inline_scan && f.tainted) parent.tainted = true;
  parent.lowest_cut = std::min(parent.lowest_cut, f.lowest_cut);
  if (f.had_cut) {
    parent.had_cut = true;
    if (!inline_scan) add_closure(s, s.depth - 1, f.closure);
  }
  // Frames this deep are seldom used again: their room goes back, so that a deep chain of
  // includes holds the lists on the way, not every list it made.
  if (index >= kKeptFrames) {
    f.list.release();
    f.own = FileMatches();
  }
}

// Name characters of an include name. Bytes above 127 are classed as the character 128
// below them in DOS style. With wide names (native style) the whole name written between
// the quotes or angle brackets is taken: bytes above 127 (UTF-8), "+" (c++config.h), ",",
// "[", "]", ":", "(" and ")" are parts of names, and so is a blank where the pattern marks
// the name's end (a name captured without an end mark ends at a blank).
bool is_name_char(unsigned char c, bool wide, bool bounded) {
  if (c >= 128) {
    if (wide) return true;
    c = static_cast<unsigned char>(c - 128);
  }
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (wide && (std::strchr("+,[]:()", c) != nullptr || (c == ' ' && bounded))) return c != 0;
  return c != 0 && std::strchr("!#$%&'*-.?@^_`{}~", c) != nullptr;
}

}  // namespace

std::string extract_include_name(const platform::StyleTraits& st, std::string_view text, bool bounded) {
  const bool wide = st.wide_include_names;
  auto at = [&](size_t i) -> char { return i < text.size() ? text[i] : '\0'; };
  size_t p = 0;
  if (st.drives && is_letter(at(0)) && at(1) == ':') p = 2;
  if (at(p) == '.') {
    ++p;
    if (at(p) == '.') ++p;
    if (!is_separator(at(p))) return std::string(text.substr(0, p));
    ++p;
  }
  for (;;) {
    if (is_separator(at(p))) ++p;
    if (!is_name_char(static_cast<unsigned char>(at(p)), wide, bounded)) break;
    while (is_name_char(static_cast<unsigned char>(at(p)), wide, bounded)) ++p;
  }
  size_t length = p;
  while (wide && length > 0 && text[length - 1] == ' ') --length;  // trailing blanks
  if (length > 1 && is_separator(text[length - 1]) && !(st.drives && text[length - 2] == ':'))
    --length;
  return std::string(text.substr(0, length));
}

namespace {

// The settings of the scans to come, from the run's settings; the workers start with the
// first scan.
void take_settings(Scanner& s, const ScanOptions& options) {
  const diag::Reporter& run = *s.reporter;
  if (!s.threads_set) {
    s.ahead.set_threads(scan_threads(s.system->services(), options), s.system->services());
    s.threads_set = true;
  }
  s.now.options = &options;
  s.now.nesting = run.run_flags & RUN_NESTING;
  s.now.system_headers = run.run_flags & RUN_SYSTEM_HEADERS;
  s.now.preprocessing = run.run_flags & RUN_PREPROCESS;
  s.now.path_mode = options.path_mode;
  s.now.as_supplied = options.path_mode == PATH_AS_SUPPLIED;
  s.now.compiler_quotes = (s.system->traits().style == platform::Style::native) && !options.quote_chain;
  s.now.drop_unresolved = s.system->traits().drop_unresolved && !options.record_unresolved;
  // The recording of names found nowhere and the quote rule are part of the context: the
  // path mode word leaves room above its bits.
  const uint16_t recording = s.now.drop_unresolved ? kContextDropUnresolved : 0;
  const uint16_t quotes = s.now.compiler_quotes ? kContextCompilerQuotes : 0;
  s.now.context = s.cache.context_id(run.run_flags, static_cast<uint16_t>(options.path_mode | recording | quotes),
                                     core::attribute_generation(*s.symbols));
}

// Sources hinted at that the workers may read ahead of the scan at most: enough to keep
// them busy, few enough that what they made waits in little memory (a hint of every
// source of a large tree at once held the jobs and their lines of all of them).
constexpr size_t kHintsAhead = 256;

// Hands the workers the next hinted sources, up to kHintsAhead past the top-level scans
// made since, with the patterns and the state of now; in batches of half of that, so that
// a wake-up of the workers serves many sources.
void hand_on_hints(Scanner& s) {
  if (s.hints.empty()) return;
  if (!s.ahead.active() || s.now.preprocessing || s.now.options->scan_cache_name) return;
  if (s.hinted >= s.tops + kHintsAhead / 2) return;
  platform::Services& os = s.system->services();
  const std::optional<uint64_t> disk = os.listing_generation();
  if (!disk) return;
  const ReadAhead::Stamp stamp{s.now.context, *disk};
  std::string name;
  while (!s.hints.empty() && s.hinted < s.tops + kHintsAhead) {
    if (!s.hints.back()->next(name)) {
      s.hints.pop_back();
      continue;
    }
    const PathAttributes attributes = look_up_attributes(s, name);
    if (attributes.type != TYPE_SRC) continue;
    if (std::shared_ptr<const JobPatterns> job = job_patterns(s, attributes)) {
      s.ahead.request(os.host_path(name), stamp, std::move(job), false);
      ++s.hinted;
    }
  }
  s.ahead.announce();
}

// The rules the workers follow includes by for the extension key key in the state of now.
FollowRules::ForKey follow_rule(Scanner& s, std::string_view key) {
  FollowRules::ForKey rule;
  const PathAttributes found = look_up_attributes(s, key);
  if (found.type != TYPE_SRC && found.type != TYPE_HDR) return rule;
  rule.patterns = job_patterns(s, found);
  if (!rule.patterns) return rule;
  platform::Services& os = s.system->services();
  if (const core::Symbol* list = search_list(*s.symbols, s.system->traits(), key))
    for (const core::ListNode& directory : list->list) rule.search.push_back(os.host_path(directory.text));
  return rule;
}

// Hands the workers the rules they follow includes by, made afresh when the state changed
// (native style, nested scans, no preprocessing and no persistent cache: elsewhere the
// scan's own lookups decide too much for a guess to be worth it, and no rules are given).
void follow_state(Scanner& s) {
  if (!s.ahead.active()) return;
  const std::optional<uint64_t> disk = s.system->services().listing_generation();
  const bool follows = disk && s.system->traits().style == platform::Style::native && s.now.nesting &&
                       !s.now.preprocessing && !s.now.options->scan_cache_name;
  if (!follows) {
    if (s.follow_rules) s.ahead.follow({}, nullptr);
    s.follow_rules.reset();
    return;
  }
  const ReadAhead::Stamp stamp{s.now.context, *disk};
  if (s.follow_rules && s.followed == stamp) return;
  auto rules = std::make_shared<FollowRules>();
  for (const std::string& key : s.follow_keys) rules->by_key.emplace(key, follow_rule(s, key));
  s.follow_rules = rules;
  s.followed = stamp;
  s.ahead.follow(stamp, std::move(rules));
}

void follow_keys_wanted(Scanner& s) {
  std::vector<std::string> wanted = s.ahead.take_wanted_keys();
  if (!s.follow_rules) return;
  auto rules = std::make_shared<FollowRules>(*s.follow_rules);
  for (std::string& key : wanted) {
    if (rules->by_key.count(key)) continue;
    rules->by_key.emplace(key, follow_rule(s, key));
    s.follow_keys.push_back(std::move(key));
  }
  s.follow_rules = rules;
  s.ahead.follow(s.followed, std::move(rules));
}

}  // namespace

void scan_hint_sources(Scans& scans, std::unique_ptr<SourceHints> hints) {
  const ScanOptions& options = scans.options();
  Scanner& s = scans.state();
  if (s.depth > 0) return;  // only between scans
  take_settings(s, options);
  if (!s.ahead.active() || s.now.preprocessing || options.scan_cache_name) return;
  follow_state(s);
  s.hints.push_back(std::move(hints));
  hand_on_hints(s);
}

void scan_file(Scans& scans, std::string_view path, NameList& out) {
  const ScanOptions& options = scans.options();
  Scanner& s = scans.state();
  // A run ended by a fatal report inside a scan may leave frames behind (tests go on).
  while (s.depth > 0) set_on_path(s, s.frames[--s.depth]->path_id, -1);
  s.chain.clear();

  take_settings(s, options);
  // Commands may run while a preprocessed file is scanned: no worker reads meanwhile.
  if (s.now.preprocessing) s.ahead.drain();
  ++s.tops;
  follow_state(s);
  hand_on_hints(s);

  std::string top(path);
  uint32_t top_id = name_id(*s.store, top);
  if (!s.now.preprocessing) {
    if (const CacheEntry* entry = usable_entry(s, top_id, CHAIN_EMPTY)) {
      take_list(s, *entry, out, false);
      return;
    }
  }
  // Preprocessing scans every nested file wherever it is included, by design: no budget.
  s.budgeted = !s.now.preprocessing && !s.cycles_met;
  s.inline_ok = !s.now.preprocessing && s.cycles_met;
  for (;;) {
    ++s.attempt;
    s.nested = s.distinct = 0;
    s.over_budget = false;
    s.restart = false;
    s.free_broken = false;
    s.ambiguous = false;
    for (uint32_t at : s.supplied_set) s.supplied[at] = 0;
    s.supplied_set.clear();
    push_frame(s, top, top_id, false, true);
    while (s.depth > 0 && !s.restart) {
      Frame& f = *s.frames[s.depth - 1];
      if (f.reading && read_lines(s, f)) continue;
      pop_frame(s, out);
    }
    if (!s.restart) {
      s.layer.park(top_id);
      return;
    }
    // What was cached on the way holds: only scans whose lists are sure are cached.
    while (s.depth > 0) set_on_path(s, s.frames[--s.depth]->path_id, -1);
    s.chain.clear();
    if (s.free_broken) {
      // Made again the same way: only lists that counted on the name are dropped.
    } else if (s.over_budget) {
      s.cycles_met = true;
      s.budgeted = false;
      s.inline_ok = true;
    } else {
      s.budgeted = s.inline_ok = false;
    }
  }
}

namespace {

// Gives back the room of everything that only later scans use (the names' facts, the kept
// include lines, the cached lists and resolutions); the store, the persistent scan cache
// and the names found nowhere stay.
void release_scans(Scanner& s) {
  s.ahead.stop();
  s.threads_set = false;
  s.depth = 0;
  s.chain.clear();
  s.names = FactsTable<NameFacts>{};
  s.paths = FactsTable<PathFacts>{};
  s.path_counts.fill(0);
  s.cache = ScanCache{};
  s.memo = Memo{};  // its answers are name numbers and cache entries
  s.filters.clear();  // context numbers start again
  s.filters_context = 0xFFFFFFFFu;
  s.attribute_sets.clear();
  s.attribute_context = 0xFFFFFFFFu;
  s.layer = MatchLayer{};
  s.cycles_met = false;
  s.hints.clear();
  s.hinted = s.tops = 0;
  s.follow_rules.reset();  // the workers have ended; context numbers start again
}

}  // namespace

void scan_reset(Scans& scans) {
  Scanner& s = scans.state();
  release_scans(s);
  s.saved.clear();
  s.unresolved = IdSet{};
  s.unresolved_count = 0;
  store_reset(*s.store);
}

void scan_release(Scans& scans) { release_scans(scans.state()); }

void scan_forget_disk(Scans& scans) {
  Scanner& s = scans.state();
  s.cache.forget_lists();
  // Its answers count as not known from the next include on (a new epoch, so that no
  // name's facts point into the lists just forgotten).
  s.memo.valid = false;
}

void scan_inline_first(Scans& scans) { scans.state().cycles_met = true; }

SavedScans& scan_open_cache(Scans& scans) {
  Scanner& s = scans.state();
  s.saved.open(s.system->services(), *s.reporter, *scans.options().scan_cache_name);
  return s.saved;
}

void scan_note_reads(Scans& scans, std::vector<ReadFile>* into) { scans.state().noted_reads = into; }

std::string scan_lines_digest(Scans& scans, const std::string& name) {
  Scanner& s = scans.state();
  take_settings(s, scans.options());
  const platform::StyleTraits& st = s.system->traits();
  const core::Symbol* hdr = find_attribute(*s.symbols, st, name, core::KIND_HDR_PATTERN);
  const core::Symbol* sys = find_attribute(*s.symbols, st, name, core::KIND_SYS_PATTERN);
  const core::Symbol* next = find_attribute(*s.symbols, st, name, core::KIND_NEXT_PATTERN);
  const MatchedLines lines = match_file(s.system->services(), name, patterns_of(s, hdr, sys, next),
                                        filter_of(s, hdr, sys, next), s.text);
  return lines_digest(lines);
}

void scan_set_unresolved_count(Scans& scans, size_t count) { scans.state().unresolved_count = count; }

void save_scan_cache(Scans& scans) { scans.state().saved.save(*scans.state().reporter); }

SavedScans* scan_cache_in_use(Scans& scans) {
  SavedScans& saved = scans.state().saved;
  return saved.is_open() ? &saved : nullptr;
}

void scan_stop_threads(Scans& scans) {
  Scanner& s = scans.state();
  s.ahead.stop();
  s.threads_set = false;
  s.follow_rules.reset();
}

unsigned scan_threads(platform::Services& os, const ScanOptions& options) {
  if (options.scan_threads > 0) return options.scan_threads;
  if (std::optional<std::string> value = os.get_env("ARDVEXTHREADS")) {
    if (*value == "max") return machine_scan_threads();
    const unsigned long threads = std::strtoul(value->c_str(), nullptr, 10);
    if (threads > 0) return static_cast<unsigned>(std::min(threads, 64ul));
  }
  return machine_scan_threads();
}

size_t unresolved_name_count(const Scans& scans) { return scans.state().unresolved_count; }

}  // namespace ardvex::deps
