#include "deps/whole_scan.h"

#include <cstdint>
#include <unordered_map>

#include "core/symtab.h"
#include "deps/content_digest.h"
#include "deps/engine.h"
#include "deps/makefile_commit.h"
#include "deps/scan.h"
#include "deps/source.h"
#include "diag/messages.h"
#include "regex/regex.h"

namespace ardvex::deps {

namespace {

// Fields fed one after the other, each with its length, so that no two different series
// give the same bytes.
class SettingsDigest {
 public:
  void text(std::string_view value) {
    number(value.size());
    digest_.add(value);
  }
  void number(uint64_t value) {
    digest_.add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
  }
  void maybe(const std::optional<std::string>& value) {
    number(value ? 1 : 0);
    if (value) text(*value);
  }
  std::string value() const { return digest_.value(); }

 private:
  ContentDigest digest_;
};

// The kinds of the symbol table a scan or the block can depend on. Macros are left out:
// the scans and the block read none (what a description made of them is in the
// attributes), and the environment, every variable of which is a macro, changes from one
// shell to the next.
constexpr uint16_t kSettingKinds[] = {core::KIND_SEARCH_PATH, core::KIND_FILE_TYPE,
                                      core::KIND_HDR_PATTERN, core::KIND_SYS_PATTERN,
                                      core::KIND_BUILD_EXT,   core::KIND_SECTION,
                                      core::KIND_TEMP_FILE,   core::KIND_LOGFILE,
                                      core::KIND_NEXT_PATTERN};

void add_commands(SettingsDigest& d, const std::vector<core::CommandRecord>& commands) {
  d.number(commands.size());
  for (const core::CommandRecord& c : commands) {
    d.number(c.flags);
    d.text(c.text);
    d.maybe(c.tail);
    add_commands(d, c.script_lines);
  }
}

std::string settings_digest(Engine& e) {
  SettingsDigest d;
  d.text(diag::text(diag::Msg::DrvProgramVersion));
  d.number(e.reporter.run_flags);
  d.number(e.reporter.diag_mask);
  d.number(e.phony_headers);
  d.maybe(e.makefile_name);
  d.maybe(e.object_directory);
  d.number(e.check_mode);
  d.number(e.brackets);
  d.number(e.scan.path_mode);
  d.number(e.scan.quote_chain);
  d.number(e.scan.record_unresolved);
  d.maybe(e.scan.scan_cache_name);
  d.number(e.exec.use_shell);
  d.text(e.exec.shell_program);
  d.number(e.exec.command_flags);
  platform::Services& os = e.system.services();
  d.number(static_cast<uint64_t>(os.style()));
  d.number(os.windows_names());
  d.number(static_cast<uint64_t>(os.current_drive()));
  d.maybe(os.current_directory(0));
  d.maybe(os.get_env("ARDVEXSTYLE"));
  d.maybe(os.get_env("ARDVEXDRIVES"));
  d.text(os.node_name());
  core::SymbolTable& symbols = e.exec.expansion.symbols;
  for (uint16_t kind : kSettingKinds) {
    d.number(kind);
    for (const core::Symbol* sym = core::sym_next(symbols, kind); sym; sym = core::sym_next(symbols, kind, sym)) {
      d.text(sym->name);
      d.number(sym->kind_word);
      d.maybe(sym->text);
      d.number(sym->list.size());
      for (const core::ListNode& node : sym->list) {
        d.number(node.number);
        d.text(node.text);
      }
      d.number(sym->patterns.size());
      for (const auto& pattern : sym->patterns) d.text(regex::regex_source(*pattern));
      d.number(sym->number);
      add_commands(d, sym->commands);
    }
  }
  return d.value();
}

// Whether this run may use or record a memo at all.
bool may_memo(const Engine& e) {
  const diag::Reporter& r = e.reporter;
  return e.scan.scan_cache_name && e.makefile_name && !e.check_mode &&
         !(r.run_flags & RUN_PREPROCESS) && !r.progress_on() &&
         !(r.diag_mask & (DIAG_DIAGNOSTICS | DIAG_ECHO_LINES | DIAG_EXPLAIN)) &&
         !e.exec.sections_ran && !e.exec.init_done && !e.exec.deinit_due && e.exec.do_depth == 0;
}

// Whether every lookup of the memo gives now what it gave then. A file the scan read whose
// status moved while it stayed the same file (the same device and inode: touched, or
// written in place) holds when the include lines of every file read as that one are
// the same now.
bool lookups_hold(Engine& e, const ScanMemo& m) {
  platform::Host* host = e.system.services().underlying_host();
  if (!host || m.fresh.size() != m.lookups.size()) return false;
  std::unordered_multimap<unsigned long long, const ReadFile*> reads;  // by inode
  for (const ReadFile& r : m.reads) reads.emplace(r.inode, &r);
  for (size_t i = 0; i < m.lookups.size(); ++i) {
    const platform::Lookup& l = m.lookups[i];
    if (platform::lookup_holds(*host, l, m.fresh[i])) continue;
    platform::HostStat now;
    if (l.kind != platform::LookupKind::status || l.result != 0 || l.stat.kind != platform::HostKind::regular ||
        host->stat(l.path, &now) != 0 || now.kind != platform::HostKind::regular ||
        now.device != l.stat.device || now.inode != l.stat.inode)
      return false;
    bool read = false;
    for (auto [at, end] = reads.equal_range(l.stat.inode); at != end; ++at) {
      const ReadFile& r = *at->second;
      if (r.device != l.stat.device) continue;
      if (scan_lines_digest(e.scans, r.name) != r.lines) return false;
      read = true;
    }
    if (!read) return false;
  }
  return true;
}

// Whether the makefile is, by its status, the one found holding block_digest.
bool makefile_holds(Engine& e, const std::string& block_digest) {
  SavedScans* saved = scan_cache_in_use(e.scans);
  if (!saved || !e.makefile_name) return false;
  platform::Services& os = e.system.services();
  const std::optional<platform::FileStat> stat = updatable_makefile(os, *e.makefile_name);
  const std::string* known = stat ? saved->makefile_block(os.host_path(*e.makefile_name), *stat) : nullptr;
  return known && *known == block_digest;
}

void stop_logging(Engine& e) {
  WholeScan& w = e.whole_scan;
  if (w.logging) w.logging->log_lookups(nullptr);
  w.logging = nullptr;
  scan_note_reads(e.scans, nullptr);
}

void start_recording(Engine& e) {
  WholeScan& w = e.whole_scan;
  w.log.clear();
  w.reads.clear();
  w.specs.clear();
  if (!e.system.services().log_lookups(&w.log)) {
    w.mode = WholeScan::Mode::off;
    return;
  }
  w.logging = &e.system.services();
  scan_note_reads(e.scans, &w.reads);
  w.printed = e.reporter.printed;
  w.mode = WholeScan::Mode::recording;
}

int scan_spec(Engine& e, std::string_view spec) {
  WholeScan& w = e.whole_scan;
  if (w.mode == WholeScan::Mode::recording) w.specs.emplace_back(spec);
  return process_file_spec(e, spec);
}

// Scans what was held back, logging it.
void scan_held(Engine& e) {
  std::vector<std::string> held = std::move(e.whole_scan.specs);
  start_recording(e);
  for (const std::string& spec : held) scan_spec(e, spec);
}

}  // namespace

int whole_scan_spec(Engine& e, std::string_view spec) {
  WholeScan& w = e.whole_scan;
  if (w.mode == WholeScan::Mode::waiting) {
    if (!may_memo(e)) {
      w.mode = WholeScan::Mode::off;
      return process_file_spec(e, spec);
    }
    w.settings = settings_digest(e);
    const ScanMemo* m = scan_open_cache(e.scans).memo();
    if (m && m->settings == w.settings && !m->specs.empty() && m->specs.front() == spec &&
        lookups_hold(e, *m)) {
      w.mode = WholeScan::Mode::holding;
      w.specs.emplace_back(spec);
      return 0;
    }
    start_recording(e);
    return scan_spec(e, spec);
  }
  if (w.mode == WholeScan::Mode::holding) {
    const ScanMemo* m = scan_open_cache(e.scans).memo();
    if (m && w.specs.size() < m->specs.size() && m->specs[w.specs.size()] == spec) {
      w.specs.emplace_back(spec);
      return 0;
    }
    scan_held(e);
  }
  return scan_spec(e, spec);
}

void whole_scan_interrupt(Engine& e) {
  WholeScan& w = e.whole_scan;
  if (w.mode == WholeScan::Mode::holding) scan_held(e);
  if (w.mode == WholeScan::Mode::recording) {
    stop_logging(e);
    w.mode = WholeScan::Mode::off;
  }
}

void whole_scan_end(Engine& e) {
  WholeScan& w = e.whole_scan;
  if (w.mode == WholeScan::Mode::holding) {
    const ScanMemo* m = scan_open_cache(e.scans).memo();
    if (m && w.specs.size() == m->specs.size() && may_memo(e) && settings_digest(e) == w.settings &&
        makefile_holds(e, m->block_digest)) {
      w.mode = WholeScan::Mode::used;
      e.spec_matched = m->spec_matched;
      e.record_produced = m->record_produced;
      e.check_missing = m->check_missing;
      scan_set_unresolved_count(e.scans, static_cast<size_t>(m->unresolved));
      return;
    }
    scan_held(e);
  }
  if (w.mode == WholeScan::Mode::recording) {
    stop_logging(e);
    // Only a scanning part that printed nothing is recorded: a run that uses the memo
    // prints nothing in its place.
    w.mode = e.reporter.printed == w.printed && w.log.steady() ? WholeScan::Mode::recorded
                                                               : WholeScan::Mode::off;
  }
}

bool whole_scan_used(const Engine& e) { return e.whole_scan.mode == WholeScan::Mode::used; }

void whole_scan_finish(Engine& e) {
  WholeScan& w = e.whole_scan;
  if (w.mode != WholeScan::Mode::recorded) return;
  w.mode = WholeScan::Mode::off;
  SavedScans* saved = scan_cache_in_use(e.scans);
  if (!saved || w.block_digest.empty() || !may_memo(e) || settings_digest(e) != w.settings) return;
  ScanMemo m;
  m.settings = w.settings;
  m.specs = std::move(w.specs);
  m.lookups = w.log.lookups();
  m.reads = std::move(w.reads);
  m.spec_matched = e.spec_matched;
  m.record_produced = e.record_produced;
  m.check_missing = e.check_missing;
  m.unresolved = unresolved_name_count(e.scans);
  m.block_digest = w.block_digest;
  saved->set_memo(std::move(m));
  w.log.clear();
}

WholeScan::~WholeScan() {
  if (logging) logging->log_lookups(nullptr);
}

}  // namespace ardvex::deps
