// The makefile updater: the dependency lines of the target chain, the new makefile text
// around them, and its commit. Every name is checked first, so that a name make could not
// read stops the run before the makefile is even read; the lines then go out in pieces of
// 64 KB (deps/makefile_stream.h). Under --check the makefile is only read: the block it
// holds is compared with the one a run would write, and the run ends with status 1 when
// they differ.
#include "deps/makefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "deps/content_digest.h"
#include "deps/makefile_commit.h"
#include "deps/makefile_stream.h"
#include "deps/makefile_text.h"
#include "deps/ordered_pieces.h"
#include "deps/saved_scans.h"
#include "deps/scan.h"
#include "deps/store.h"
#include "deps/whole_scan.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::deps {

using diag::Msg;

namespace {

// The written form of every name of the run, found once per name number: the same header
// is listed by many targets, and escaping it again (or even finding its text) for each of
// them would cost more than the rest of the writing. Each form is a view of the name's own
// text, or of an escaped copy when escaping changes it.
class WrittenNames {
 public:
  WrittenNames(Store& store, bool escape, bool drive_colons)
      : store_(store), escape_(escape), drive_colons_(drive_colons) {}

  // The name as it goes into the makefile; null when make could not read it.
  const std::string_view* get(uint32_t id) {
    if (id >= forms_.size()) forms_.resize(std::max<size_t>(name_count(store_), id + 1), kUnknown);
    std::string_view& form = forms_[id];
    if (form.data() == kUnknown.data()) form = make(id);
    return form.data() == kUnwritable.data() ? nullptr : &form;
  }

  // Finds the forms of the names ids at once; false when one cannot be written. Afterwards
  // form() of each of them only reads, so that other threads may call it.
  bool find_all(const std::vector<uint32_t>& ids) {
    bool all = true;
    for (uint32_t id : ids)
      if (!get(id)) all = false;
    return all;
  }
  // The form of a name find_all() was given.
  std::string_view form(uint32_t id) const { return forms_[id]; }

 private:
  // Markers told apart by where they point (an empty name's view points elsewhere).
  static constexpr char kMarks[2] = {0, 0};
  static constexpr std::string_view kUnknown{&kMarks[0], 0};
  static constexpr std::string_view kUnwritable{&kMarks[1], 0};

  std::string_view make(uint32_t id) {
    const std::string_view text = name_text(store_, id);
    if (!escape_) return text;
    std::optional<std::string> written = escape_for_make(text, drive_colons_);
    if (!written) return kUnwritable;
    if (*written == text) return text;
    return escaped_.emplace_back(std::move(*written));
  }

  Store& store_;
  bool escape_;
  bool drive_colons_;
  std::vector<std::string_view> forms_;
  std::deque<std::string> escaped_;  // a deque never moves them
};

// Builds the dependency lines: one per record of the target chain, in chain order; with
// .PHONY_HEADERS then an empty rule for every dependency name that is not a target of the
// block, in the order of first appearance. A name that cannot be written ends the run
// before the last piece is handed on; to hand on nothing at all before that, check the
// names first. Each piece of the lines goes to emit (a piece holds whole lines; the last
// one may be empty).
class DependencyLines {
 public:
  DependencyLines(std::string_view line_end, Engine& engine)
      : reporter_(engine.reporter),
        store_(engine.store),
        phony_headers_(engine.phony_headers),
        names_(engine.store, escaping(engine), drive_colons(engine)) {
    format_.brackets = engine.brackets != 0;
    format_.escape_for_make = escaping(engine);
    format_.drive_colons = drive_colons(engine);
    format_.line_end = line_end;
  }

  void set_line_end(std::string_view line_end) { format_.line_end = line_end; }

  // Ends the run when a name of the chain cannot be written into a makefile: the first one
  // a walk of the chain would meet (a target before its names). Each distinct name is
  // checked once, from the store's lists of targets and of listed names, without a walk.
  void check() {
    if (!format_.escape_for_make) return;  // every name can be written
    const std::vector<uint32_t>& targets = listed_targets(store_);
    size_t bad_target = targets.size();
    for (size_t i = 0; i < targets.size() && bad_target == targets.size(); ++i)
      if (!names_.get(targets[i])) bad_target = i;
    const std::vector<uint32_t>& listed = listed_names(store_);
    const std::vector<uint32_t>& first = listed_first_target(store_);
    for (size_t k = 0; k < listed.size() && first[k] < bad_target; ++k) {
      if (!names_.get(listed[k])) {
        unwritable_ = name_text(store_, listed[k]);
        report_unwritable();
      }
    }
    if (bad_target < targets.size()) unwritable_ = name_text(store_, targets[bad_target]);
    report_unwritable();
  }

  // A digest of what the lines are made of: the format, each target with its names in
  // order, and the empty rules that follow. A target's names go in by their numbers, followed
  // by the texts of those met for the first time, so that equal digests mean equal texts,
  // however the names were numbered.
  std::string digest() {
    ContentDigest d;
    const char settings[] = {format_.brackets ? 'b' : '-', format_.escape_for_make ? 'e' : '-',
                             format_.drive_colons ? 'd' : '-', phony_headers_ ? 'p' : '-'};
    d.add(std::string_view(settings, sizeof settings));
    add_text(d, format_.line_end);
    std::vector<bool> seen(name_count(store_), false);  // by name number: its text went in
    std::string line;        // a target's part, added in one go
    for_each_target_ids(store_, [&](const std::string& target, const std::vector<uint32_t>& ids) {
      line.clear();
      put_text(line, target);
      put_number(line, ids.size());
      d.add(line);
      d.add(std::string_view(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof ids[0]));
      line.clear();
      for (uint32_t id : ids) {
        if (seen[id]) continue;
        seen[id] = true;
        put_text(line, name_text(store_, id));
      }
      d.add(line);
    });
    for_each_phony_name([&](std::string_view form) {
      line.clear();
      put_text(line, form);
      d.add(line);
    });
    return d.value();
  }

  // The lines in pieces of about piece_size bytes (everything in one piece when zero).
  // With several threads the lines of each piece are laid out on worker threads and the
  // pieces handed to emit on a thread of their own, in order, while the next are gathered.
  void build(size_t piece_size, const std::function<void(std::string_view)>& emit,
             unsigned threads = 1) {
    // Every name's form is found first (check() found most of them), so that the workers
    // look them up; a name that cannot be written is met on this thread alone.
    if (threads <= 1 || piece_size == 0 || !names_.find_all(listed_names(store_))) {
      build_here(piece_size, emit);
      return;
    }
    // Larger pieces than on one thread: each costs the threads a wake-up or two.
    piece_size *= 4;
    OrderedPieces pieces(threads, [&emit](std::string& piece) { emit(piece); });
    std::shared_ptr<Batch> batch = std::make_shared<Batch>();
    size_t size = 0;
    bool going = true;
    auto hand_on_when_full = [&](bool last) {
      if (!going || (!last && size < piece_size) || batch->lines.empty()) return;
      going = pieces.add([batch, format = format_, &names = names_](std::string& out) {
        batch->lay_out(out, format, names);
      });
      batch = std::make_shared<Batch>();
      size = 0;
    };
    std::string head;
    for_each_target_ids(store_, [&](const std::string& target, const std::vector<uint32_t>& ids) {
      if (ids.empty() || unwritable_ || !going) return;
      if (!written_target(target, head)) return;
      batch->lines.push_back({format_.escape_for_make ? head : target, batch->ids.size(), ids.size()});
      batch->ids.insert(batch->ids.end(), ids.begin(), ids.end());
      // About the line's size: the names' own sizes are counted by the workers only.
      size += ids.size() * kNameGuess + target.size() + 4;
      hand_on_when_full(false);
    });
    if (!unwritable_)
      for_each_phony_id([&](uint32_t id) {
        batch->lines.push_back({{}, batch->ids.size(), 0});
        batch->ids.push_back(id);
        size += kNameGuess + 2;
        hand_on_when_full(false);
      });
    if (!unwritable_) hand_on_when_full(true);
    pieces.finish();
    report_unwritable();
  }

 private:
  // What a name is taken to add to a line while the pieces are cut: a header's path.
  static constexpr size_t kNameGuess = 24;

  // The lines of one piece, gathered on the run's thread: targets in their written form and
  // the numbers of their names, whose written forms the workers look up.
  struct Batch {
    struct Line {
      std::string target;  // empty: the empty rule of the name at first
      size_t first = 0, count = 0;
    };
    std::vector<Line> lines;
    std::vector<uint32_t> ids;

    void lay_out(std::string& out, const LineFormat& format, const WrittenNames& names) const {
      std::vector<std::string_view> forms;
      for (const Line& line : lines) {
        if (line.count == 0) {
          append_phony_rule(out, names.form(ids[line.first]), format);
          continue;
        }
        forms.clear();
        for (size_t k = line.first; k < line.first + line.count; ++k) forms.push_back(names.form(ids[k]));
        append_written_line(out, line.target, forms, format);
      }
    }
  };

  // Room for the lines of one piece, filled from the front: a line is put in place in room
  // made for it, and the room is kept (never cleared or filled again) from piece to piece.
  class PieceRoom {
   public:
    explicit PieceRoom(size_t size) : room_(size, '\0') {}
    // Room for size more bytes at the end of the text.
    char* make_room(size_t size) {
      if (room_.size() - used_ < size) room_.resize(std::max(room_.size() * 2, used_ + size));
      return room_.data() + used_;
    }
    void added(char* end) { used_ = static_cast<size_t>(end - room_.data()); }
    void add(std::string_view text) {
      if (text.empty()) return;
      char* at = make_room(text.size());
      std::memcpy(at, text.data(), text.size());
      added(at + text.size());
    }
    std::string_view text() const { return {room_.data(), used_}; }
    size_t size() const { return used_; }
    void clear() { used_ = 0; }

   private:
    std::string room_;
    size_t used_ = 0;
  };

  void build_here(size_t piece_size, const std::function<void(std::string_view)>& emit) {
    PieceRoom out(piece_size != 0 ? piece_size + 4096 : 4096);
    auto hand_on_when_full = [&] {
      if (piece_size == 0 || out.size() < piece_size) return;
      emit(out.text());
      out.clear();
    };
    auto put_line = [&](std::string_view target, size_t count, const auto& name) {
      const size_t size = written_line_size(target, count, name, format_);
      out.added(put_written_line(out.make_room(size), target, count, name, format_));
    };
    // Every name of the lines has its form already (check() found them) unless one cannot
    // be written: then each is looked up as it comes, and the first such name ends the lines.
    const bool all_known = names_.find_all(listed_names(store_));
    // With every form known, a line is put in room for its names at their longest (and a
    // line break before each), without measuring it first.
    size_t longest = 0;
    if (all_known)
      for (uint32_t id : listed_names(store_)) longest = std::max(longest, names_.form(id).size());
    const size_t per_name = longest + 1 + 1 + format_.line_end.size() + 2;
    const size_t per_line = 2 + 2 + format_.line_end.size();
    std::vector<std::string_view> written;
    std::string head;
    for_each_target_ids(store_, [&](const std::string& target, const std::vector<uint32_t>& ids) {
      if (ids.empty() || unwritable_) return;
      if (!written_target(target, head)) return;
      const std::string_view line_target = format_.escape_for_make ? head : target;
      if (all_known) {
        char* room = out.make_room(line_target.size() + per_line + ids.size() * per_name);
        out.added(put_written_line(room, line_target, ids.size(),
                                   [&](size_t k) { return names_.form(ids[k]); }, format_));
        hand_on_when_full();
        return;
      }
      written.clear();
      for (uint32_t id : ids) {
        const std::string_view* form = names_.get(id);
        if (!form) {
          unwritable_ = name_text(store_, id);
          return;
        }
        written.push_back(*form);
      }
      put_line(line_target, written.size(), [&](size_t k) { return written[k]; });
      hand_on_when_full();
    });
    report_unwritable();
    std::string rule;
    for_each_phony_name([&](std::string_view form) {
      rule.clear();
      append_phony_rule(rule, form, format_);
      out.add(rule);
      hand_on_when_full();
    });
    emit(out.text());
  }

  // .PHONY_HEADERS: visit(written form) for each listed name that is no target of the block,
  // in the order the names were first listed (nothing without the directive).
  template <typename Visit>
  void for_each_phony_name(Visit visit) {
    for_each_phony_id([&](uint32_t id) { visit(*names_.get(id)); });
  }
  // The same with the names' numbers.
  template <typename Visit>
  void for_each_phony_id(Visit visit) {
    if (!phony_headers_) return;
    std::vector<bool> is_target(name_count(store_), false);
    for (uint32_t id : listed_targets(store_)) is_target[id] = true;
    for (uint32_t id : listed_names(store_))
      if (!is_target[id]) visit(id);
  }

  static bool escaping(const Engine& engine) {
    return engine.system.traits().style == platform::Style::native;
  }
  static bool drive_colons(const Engine& engine) {
    return escaping(engine) && engine.system.traits().drives;
  }

  static void put_number(std::string& out, uint64_t number) {
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
  }
  static void put_text(std::string& out, std::string_view text) {
    put_number(out, text.size());
    out += text;
  }
  static void add_text(ContentDigest& d, std::string_view text) {
    std::string part;
    put_text(part, text);
    d.add(part);
  }

  // Puts the written target into head when escaping; false (the target noted as what
  // cannot be written) when make could not read it.
  bool written_target(const std::string& target, std::string& head) {
    if (!format_.escape_for_make) return true;
    std::optional<std::string> written = escape_for_make(target, format_.drive_colons);
    if (!written) {
      unwritable_ = target;
      return false;
    }
    head = std::move(*written);
    return true;
  }

  void report_unwritable() const {
    if (unwritable_)
      diag::report_fatal(reporter_, 1, Msg::MkfUnwritableName, diag::kProgramName, *unwritable_);
  }

  const diag::Reporter& reporter_;
  Store& store_;
  bool phony_headers_;  // .PHONY_HEADERS: an empty rule for each listed name
  LineFormat format_;
  WrittenNames names_;
  std::optional<std::string> unwritable_;
};

// The pieces in which lines go to standard output or into the makefile.
constexpr size_t kStreamPiece = 64 * 1024;

// The whole block, in pieces of about a megabyte: a string grown to the full size would
// hold the text twice for a moment each time it moves to a larger buffer.
std::vector<std::string> dependency_lines(std::string_view line_end, Engine& engine) {
  constexpr size_t kPieceSize = 1024 * 1024;
  DependencyLines lines(line_end, engine);
  std::vector<std::string> block;
  lines.build(kPieceSize, [&](std::string_view piece) {
    if (!piece.empty()) block.emplace_back(piece);  // a copy of just the piece's size
  }, scan_threads(engine.system.services(), engine.scan));
  return block;
}

// Standard output gets the lines in pieces as they are made, without holding them all.
void write_dependency_lines_to_stdout(Engine& engine) {
  constexpr size_t kPieceSize = kStreamPiece;
  // Standard output always ends its lines with a line feed.
  DependencyLines lines("\n", engine);
  lines.check();
  lines.build(kPieceSize, [](std::string_view piece) {
    if (!piece.empty()) diag::write_stdout(piece);
  }, scan_threads(engine.system.services(), engine.scan));
}

// --check: the block of the makefile against lines. Prints the changes a run would make
// on standard output; true when there are any. Never writes.
bool check_makefile(platform::Services& os, const diag::Reporter& reporter, const std::string& name,
                    const std::string& lines) {
  diag::progress(reporter, Msg::MkfChecking, name);
  std::optional<platform::FileStat> stat = os.stat(name);
  // Not read at all when it is no regular file (a FIFO would block the read).
  if (stat && !stat->regular)
    diag::fatal_exit(5, Msg::MkfCheckCantRead, name, diag::text(Msg::MkfNotRegularFile));
  int error = 0;
  std::optional<std::string> content = os.read_file(name, &error);
  if (!content && error != ENOENT)
    diag::fatal_exit(5, Msg::MkfCheckCantRead, name, std::strerror(error != 0 ? error : EIO));
  const std::vector<BlockChange> changes = block_changes(
      content ? std::optional<std::string_view>(*content) : std::nullopt, lines);
  if (changes.empty()) return false;
  std::string summary = diag::format(diag::text(Msg::MkfCheckOldLabel), name) +
                        diag::format(diag::text(Msg::MkfCheckNewLabel), name);
  for (const BlockChange& change : changes) {
    summary += change.sign;
    summary += change.line;
    summary += '\n';
  }
  diag::write_stdout(summary);
  return true;
}

// The line end the block and the tail get. DOS style: CR LF. Native style: that of the
// makefile's first line (a makefile kept in CR LF stays so); LF for a new makefile or one
// without a line end. Only the first line is read, and nothing but a regular file.
std::string_view block_line_end(platform::Services& os, const std::string& name) {
  const platform::StyleTraits& style = platform::style_traits(os);
  if (!style.keep_makefile_line_end) return style.line_end;
  std::optional<platform::FileStat> stat = os.stat(name);
  if (!stat || !stat->regular) return style.line_end;
  std::unique_ptr<platform::File> file = os.open(name, platform::OpenMode::read);
  if (!file) return style.line_end;
  char buffer[4096];
  char last = 0;
  for (;;) {
    const long n = file->read(buffer, sizeof buffer);
    if (n <= 0) return style.line_end;
    const std::string_view piece(buffer, static_cast<size_t>(n));
    const size_t feed = piece.find('\n');
    if (feed != std::string_view::npos) {
      const char before = feed > 0 ? piece[feed - 1] : last;
      return before == '\r' ? std::string_view("\r\n") : std::string_view("\n");
    }
    last = piece.back();
  }
}

}  // namespace

int update_makefile(Engine& engine) {
  const std::optional<std::string>& makefile = engine.makefile_name;
  if (engine.check_mode && !makefile)
    diag::report_fatal(engine.reporter, 1, Msg::MkfCheckNoMakefile, diag::kProgramName);
  if (!makefile) {
    write_dependency_lines_to_stdout(engine);
    return 0;
  }
  const std::string name = *makefile;
  platform::Services& os = engine.system.services();
  if (whole_scan_used(engine)) {
    // The memo of the whole scan stands for it: the makefile is known to hold its block.
    diag::progress(engine.reporter, Msg::MkfProgress, diag::text(Msg::MkfUpdating), name);
    diag::progress(engine.reporter, Msg::MkfDone, diag::text(Msg::MkfDoneUpdating), name);
    return 0;
  }
  // The names are checked before the makefile is even read (for its line end).
  DependencyLines lines(engine.system.traits().line_end, engine);
  lines.check();
  const std::string_view line_end = block_line_end(os, name);
  lines.set_line_end(line_end);
  if (engine.check_mode) {
    std::string joined;
    for (const std::string& piece : dependency_lines(line_end, engine)) joined += piece;
    return check_makefile(os, engine.reporter, name, joined) ? 1 : 0;
  }

  // With the persistent scan cache: a makefile that is by stat the one an earlier run found
  // holding a block of the same digest holds this block; it is left as it is, as it would
  // be after a comparison, without reading it (the checks of a makefile that may be
  // updated still hold; where one fails, the full way below reports it).
  SavedScans* saved = scan_cache_in_use(engine.scans);
  std::string block_digest;
  const std::string host_path = saved ? os.host_path(name) : std::string();
  std::optional<platform::FileStat> before;
  if (saved) {
    before = updatable_makefile(os, name);
    const std::string* known = before ? saved->makefile_block(host_path, *before) : nullptr;
    if (known) {
      block_digest = lines.digest();
      if (*known == block_digest) {
        engine.whole_scan.block_digest = block_digest;
        diag::progress(engine.reporter, Msg::MkfProgress, diag::text(Msg::MkfUpdating), name);
        diag::progress(engine.reporter, Msg::MkfDone, diag::text(Msg::MkfDoneUpdating), name);
        return 0;
      }
    }
  }

  // The lines are made in pieces and compared with the makefile, or written into its new
  // content, as they come.
  MakefileFrame frame;
  const OldMakefile old = read_old_makefile_frame(os, name, line_end, frame);
  diag::progress(engine.reporter, Msg::MkfProgress, diag::text(old.existed ? Msg::MkfUpdating : Msg::MkfCreating),
                 name);
  MakefileStream stream(os, engine.reporter, engine.facts, name, old, frame);
  stream.add(frame.opening);
  lines.build(kStreamPiece, [&](std::string_view piece) { stream.add(piece); },
              scan_threads(engine.system.services(), engine.scan));
  stream.add(frame.closing);
  const MakefileStream::Outcome outcome = stream.finish();
  if (saved) {
    // Only a makefile found holding this very block, and the same by stat before it was read
    // and after, is recorded: its content is then known to be what the next run with the
    // same block makes of it.
    std::optional<platform::FileStat> now = updatable_makefile(os, name);
    if (outcome == MakefileStream::Outcome::unchanged && now && before &&
        StatFingerprint::of(*before) == StatFingerprint::of(*now)) {
      if (block_digest.empty()) block_digest = lines.digest();
      saved->set_makefile(host_path, *now, block_digest);
      if (saved->makefile_block(host_path, *now)) engine.whole_scan.block_digest = block_digest;
    } else {
      saved->forget_makefile();
    }
  }
  if (outcome == MakefileStream::Outcome::in_place) {
    // Rare (the directory refuses new files, the makefile has more links, or its owner or
    // group cannot be kept): the content is made again and written over the old one as it
    // comes, with the old one held to put back. The old content read now is the one the
    // frame was found in.
    const OldMakefile whole = read_old_makefile(os, name);
    if (!(whole.digest == old.digest))
      diag::fatal_exit(5, Msg::MkfCantUpdateReason, name, diag::text(Msg::MkfChangedMeanwhile));
    commit_makefile_in_place(os, engine.facts, name, whole,
                             [&](const std::function<void(std::string_view)>& put) {
      put(frame.kept);
      put(frame.opening);
      // On this thread: the pieces are written while signals wait.
      lines.build(kStreamPiece, [&](std::string_view piece) { put(piece); });
      put(frame.closing);
    });
  }
  diag::progress(engine.reporter, Msg::MkfDone,
                 diag::text(old.existed ? Msg::MkfDoneUpdating : Msg::MkfDoneCreating), name);
  return 0;
}

}  // namespace ardvex::deps
