// Source file processing.
//
// A file specification is a list of "+" items: inclusion patterns, looked for along
// their search lists (falling back to the current directory), and "^" exclusion patterns
// that remove files from the result. Each file found is processed by its type: a source
// is scanned and its object becomes the target of a dependency record; an object has its
// source looked for through the source extensions that build it; the records join the
// target chain of the run, which the makefile updater writes at the end.
#include "deps/source.h"

#include "core/macro.h"
#include "core/symtab.h"
#include "deps/file_types.h"
#include "deps/object_target.h"
#include "platform/path_forms.h"
#include "deps/resolve.h"
#include "deps/scan.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "exec/sections.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::deps {

using platform::is_letter;
using platform::lower;
using platform::equal_ignoring_case;
using platform::absolute_path;
using platform::build_file_name;

namespace {

// The length cut of the exclusion texts, kept in DOS style.
constexpr size_t kExclusionCut = 79;

std::string_view base_of(const platform::StyleTraits& st, std::string_view path) {
  return path.substr(base_name_offset(st, path));
}

// Native style: a named object (no wildcards) that does not exist yet is still a target;
// its source is looked for as for an existing one. Objects are what a build makes, and a
// block written before the first build must name them.
bool names_object_to_build(core::SymbolTable& symbols, const platform::StyleTraits& st,
                           std::string_view pattern) {
  if (!st.object_beside_source || pattern.empty()) return false;
  if (pattern.find_first_of("*?") != std::string_view::npos) return false;
  return file_type(symbols, st, pattern) == TYPE_OBJ;
}

// Whether directory, spelled in any way (.\src, src\, src), is the one whose absolute form
// is given: directories are compared in absolute normal form, whatever the path mode.
bool same_directory(platform::Services& os, const std::optional<std::string>& absolute,
                    std::string_view directory) {
  if (!absolute) return false;
  std::optional<std::string> other = absolute_path(os, directory);
  return other && platform::style_traits(os).names_equal(*absolute, *other);
}

// The expansion of inclusion and exclusion patterns already split apart.
std::vector<std::string> expand_items(const Engine& engine, const std::vector<std::string_view>& includes,
                                      const std::vector<std::string_view>& excludes) {
  platform::Services& os = engine.system.services();
  const platform::StyleTraits& st = engine.system.traits();
  std::vector<std::string> result;
  for (std::string_view pattern : includes) {
    std::vector<std::string> found = search_files(os, engine.exec.expansion.symbols, engine.scan.path_mode, nullptr, true, true, pattern);
    if (found.empty() && names_object_to_build(engine.exec.expansion.symbols, st, pattern)) {
      result.emplace_back(pattern);
      platform::normalize_path(st, result.back());
      platform::fix_case_and_separators(st, result.back());
    }
    for (std::string& path : found) result.push_back(std::move(path));
  }

  if (st.fold_case) {
    // The directory search returns upper-case names; they stay so only when the
    // file specification was written in upper case (its first letter after a drive decides).
    std::string joined;
    for (size_t i = 0; i < includes.size(); ++i) {
      if (i) joined += '+';
      joined += includes[i];
    }
    size_t start = joined.size() >= 2 && is_letter(joined[0]) && joined[1] == ':' ? 2 : 0;
    char first = 0;
    for (size_t i = start; i < joined.size() && !first; ++i)
      if (is_letter(joined[i])) first = joined[i];
    if (!(first >= 'A' && first <= 'Z')) {
      for (std::string& path : result)
        for (char& c : path) c = lower(c);
    }
  }

  if (!excludes.empty()) {
    std::vector<std::string> kept;
    for (std::string& path : result) {
      bool excluded = false;
      for (std::string_view pattern : excludes)
        if ((excluded = exclusion_matches(os, engine.exec.expansion.symbols, pattern, path))) break;
      if (!excluded) kept.push_back(std::move(path));
    }
    result.swap(kept);
  }

  if (engine.scan.path_mode == PATH_ABSOLUTE) {
    for (std::string& path : result)
      if (std::optional<std::string> absolute = absolute_path(os, path)) path = std::move(*absolute);
  }
  return result;
}

// True when both names stand for one existing file.
bool same_file(platform::Services& os, const std::string& a, const std::string& b) {
  std::optional<platform::FileStat> sa = os.stat(a);
  std::optional<platform::FileStat> sb = os.stat(b);
  return sa && sb && sa->device == sb->device && sa->inode == sb->inode;
}

// Restores the macro expansion mode when it goes out of scope.
class ExpandModeScope {
 public:
  ExpandModeScope(core::ExpansionState& expansion, core::ExpandMode mode)
      : expansion_(expansion), saved_(expansion.mode) {
    expansion_.mode = mode;
  }
  ~ExpandModeScope() { expansion_.mode = saved_; }
  ExpandModeScope(const ExpandModeScope&) = delete;
  ExpandModeScope& operator=(const ExpandModeScope&) = delete;

 private:
  core::ExpansionState& expansion_;
  core::ExpandMode saved_;
};

// Scans a source (its preprocessed form when preprocessing is on) into deps; deletes
// the preprocessed file afterwards unless it is precious or the source itself.
void scan_source(Engine& engine, const std::string& path, NameList& deps) {
  if (!(engine.reporter.run_flags & RUN_PREPROCESS)) {
    scan_file(engine.scans, path, deps);
    return;
  }
  std::optional<std::string> out = preprocess_source(engine, path);
  scan_file(engine.scans, out ? *out : path, deps);
  platform::Services& os = engine.system.services();
  if (out && !engine.system.traits().names_equal(*out, path) && !(engine.exec.command_flags & exec::CMDFLAG_PRECIOUS) &&
      !same_file(os, *out, path))
    os.remove(*out);
}

// The target of a source: its object. DOS style: found where an expansion of the object
// name finds it, else the object name itself. Native style: beside the source or in the
// object directory (deps/object_target.h), never one found elsewhere.
std::string object_target(const Engine& engine, const std::string& path) {
  const platform::StyleTraits& st = engine.system.traits();
  std::string_view base = base_of(st, path);
  std::string extension = "obj";
  const core::Symbol* build = find_attribute(engine.exec.expansion.symbols, st, base, core::KIND_BUILD_EXT);
  if (build && build->text) {
    extension = *build->text;
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  }
  if (st.object_beside_source) return object_of_source(engine, path, extension);
  std::string_view stem = base.substr(0, base.find('.'));
  std::string object = build_file_name(st, std::nullopt, stem, extension).value_or(std::string(stem));
  // The object name is one inclusion pattern, whatever characters it holds (a source
  // named a+b.c has the object a+b.obj, not the two items a and b.obj).
  std::vector<std::string> found = expand_items(engine, {object}, {});
  return found.empty() ? object : std::move(found.front());
}

// The list of the source being processed; kept, so that its room is allocated once.
NameList& source_list(Engine& engine) {
  engine.source_list.clear();
  return engine.source_list;
}

void process_source(Engine& engine, const std::string& path) {
  std::string target = object_target(engine, path);
  NameList& deps = source_list(engine);
  scan_source(engine, path, deps);
  if (!deps.empty()) target_append(engine.store, target, deps);
  engine.record_produced = 1;
}

void process_object(Engine& engine, const std::string& path) {
  const platform::StyleTraits& st = engine.system.traits();
  std::string_view extension = extension_key(st, path);
  bool tried = false;
  for (const core::Symbol* entry = next_file_type_entry(engine.exec.expansion.symbols); entry;
       entry = next_file_type_entry(engine.exec.expansion.symbols, entry)) {
    if (entry->number != TYPE_SRC) continue;
    // A source extension that builds another kind of object is not tried.
    const core::Symbol* build = find_attribute(engine.exec.expansion.symbols, st, entry->name, core::KIND_BUILD_EXT);
    if (build && build->text && !equal_ignoring_case(*build->text, extension)) continue;
    std::string source_extension = entry->name.empty() ? std::string() : entry->name.substr(1);
    std::string candidate =
        build_file_name(st, std::nullopt, path, source_extension).value_or(std::string(path));
    const IncluderChain none;
    std::optional<std::string> source = resolve_user_include(engine.system.services(), engine.exec.expansion.symbols, engine.scan.path_mode, none, candidate);
    if (!source) {
      if (std::optional<std::string> mirrored = source_outside_object_directory(engine, candidate))
        source = resolve_user_include(engine.system.services(), engine.exec.expansion.symbols, engine.scan.path_mode, none, *mirrored);
    }
    if (!source) source = resolve_user_include(engine.system.services(), engine.exec.expansion.symbols, engine.scan.path_mode, none, base_of(st, candidate));
    tried = true;
    if (!source) {
      if (engine.reporter.warnings_on()) {
        ++engine.reporter.printed;
        diag::write_stdout(diag::format(diag::text(diag::Msg::SourceNotFound), base_of(st, candidate)));
      }
      continue;
    }
    NameList& deps = source_list(engine);
    scan_source(engine, *source, deps);
    if (!deps.empty()) target_append(engine.store, path, deps);
    engine.record_produced = 1;
    return;
  }
  // A source was looked for and none exists.
  if (tried) engine.check_missing = true;
}

}  // namespace

int process_file_spec(Engine& engine, std::string_view spec) {
  std::vector<std::string> files = expand_file_spec(engine, spec);
  if (files.empty()) {
    diag::warning(engine.reporter, diag::Msg::SourceNoFilesMatch, diag::kProgramName, spec);
    engine.check_missing = true;
  }
  for (const std::string& path : files) {
    process_file(engine, path);
    engine.spec_matched = 1;
  }
  return 0;
}

std::vector<std::string> expand_file_spec(const Engine& engine, std::string_view spec) {
  std::vector<std::string_view> includes, excludes;
  size_t start = 0;
  while (true) {
    size_t plus = spec.find('+', start);
    std::string_view item = spec.substr(start, plus == std::string_view::npos ? plus : plus - start);
    if (!item.empty() && item[0] == '^')
      excludes.push_back(item.substr(1));
    else
      includes.push_back(item);
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return expand_items(engine, includes, excludes);
}

void process_file(Engine& engine, const std::string& path) {
  uint16_t type = file_type(engine.exec.expansion.symbols, engine.system.traits(), path);
  diag::progress(engine.reporter, diag::Msg::SourceProcessing, type_name(type), path);
  if (type == TYPE_SRC)
    process_source(engine, path);
  else if (type == TYPE_OBJ)
    process_object(engine, path);
  diag::progress(engine.reporter, diag::Msg::SourceDoneProcessing, type_name(type), path);
}

std::optional<std::string> preprocess_source(Engine& engine, const std::string& path) {
  const core::Symbol* section = process_section(engine.exec.expansion.symbols, engine.system.traits(), path);
  // A section whose header names no output file does not preprocess.
  if (!section || section->list.empty()) return std::nullopt;
  std::string stem = path.substr(0, path.rfind('.'));
  ExpandModeScope mode(engine.exec.expansion, core::ExpandMode::section_command);
  std::string out =
      core::macro_expand(engine.exec.expansion, section->list.front().text, false, path.c_str(), path.c_str(), stem.c_str());
  diag::progress(engine.reporter, diag::Msg::SourcePreprocessing, path, out);
  platform::Services& os = engine.system.services();
  const std::optional<uint64_t> disk = os.listing_generation();
  exec::run_process_section(engine.exec, *section, path, out, stem);
  // Where the commands may have changed the disk (a program ran, a file was written, the
  // current directory moved: the services' listings were dropped), nothing found before is
  // taken as still so. Commands that only set macros or variables keep it all.
  if (!disk || os.listing_generation() != disk) scan_forget_disk(engine.scans);
  diag::progress(engine.reporter, diag::Msg::SourceDonePreprocessing, path, out);
  return out;
}

bool exclusion_matches(platform::Services& os, core::SymbolTable& symbols, std::string_view pattern,
                       std::string_view path) {
  const platform::StyleTraits& st = platform::style_traits(os);
  if (st.length_cuts) {
    pattern = pattern.substr(0, kExclusionCut);
    path = path.substr(0, kExclusionCut);
  }
  size_t pattern_base = base_name_offset(st, pattern);
  // DOS style: name and extension matched apart by the MS-DOS rule; native: the glob.
  if (!st.component_match(pattern.substr(pattern_base), base_of(st, path))) return false;

  std::string directory = include_directory(st, path);
  if (pattern_base == 0) {
    // No directory in the pattern: it removes files from the directories of its search
    // list, or from the current directory when it has none (an empty list, such as
    // .PATH.c=$(INCLUDE) without INCLUDE, is none).
    const core::Symbol* list = search_list(symbols, st, pattern);
    if (!list || list->list.empty()) return directory.empty();
    const std::optional<std::string> path_directory = absolute_path(os, directory);
    for (const core::ListNode& entry : list->list)
      if (same_directory(os, path_directory, entry.text)) return true;
    return false;
  }
  return same_directory(os, absolute_path(os, pattern.substr(0, pattern_base)), directory);
}

}  // namespace ardvex::deps
