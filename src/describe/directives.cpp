// The directive table and the directives. A row matches when the line starts with the
// row's name (case matters, anything may follow); rows are tried in order, so ".SYSTEM"
// is found before ".SYS". Five directives (.BUILD, .HDR, .PATH, .SYS, .TYPE) are written
// as definitions and are carried out by define_attribute; the reader hands every other
// directive line to process_directive.
#include "describe/directives.h"

#include <cstring>

#include "core/macro.h"
#include "core/symtab.h"
#include "deps/makefile_text.h"
#include "deps/saved_scans.h"
#include "describe/linker.h"
#include "describe/logfile.h"
#include "describe/reader.h"
#include "describe/state.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"
#include "rqs/rqs_config.h"

namespace ardvex::describe {

using platform::is_white;
using platform::upper;
using platform::trim;
using platform::split_plain_words;

namespace {

struct DirectiveRow {
  const char* name;
  int code;
  bool native_only = false;  // not a directive in DOS style (the line is what it was there)
};

// The first row whose name is a prefix of the line wins, so a new row must stand before any row
// whose name is a prefix of its own.
const DirectiveRow kDirectives[] = {
    {".DIR_REL", DIR_DIR_REL},
    {".DIR_ABS", DIR_DIR_ABS},
    {".DIR_INC", DIR_DIR_INC},
    {".BUILD", DIR_BUILD},
    {".DIAG", DIR_DIAG},
    {".HDR", DIR_HDR},
    {".INCLUDE", DIR_INCLUDE},
    {".LINKFILE", DIR_LINKFILE},
    {".NESTING", DIR_NESTING},
    {".NO_DIAG", DIR_NO_DIAG},
    {".NO_NESTING", DIR_NO_NESTING},
    {".NOSHELL", DIR_NOSHELL},
    {".NO_SHELL", DIR_NO_SHELL},
    {".NO_SYSTEM", DIR_NO_SYSTEM},
    {".OUTPUT", DIR_OUTPUT},
    {".PATH", DIR_PATH},
    {".SHELL", DIR_SHELL},
    {".SOURCE", DIR_SOURCE},
    {".SYSTEM", DIR_SYSTEM},
    {".SYS", DIR_SYS},
    {".TYPE", DIR_TYPE},
    {".PREPROCESS", DIR_PREPROCESS},
    {".NO_PREPROCESS", DIR_NO_PREPROCESS},
    {".PRECIOUS", DIR_PRECIOUS},
    {".LOGFILE", DIR_LOGFILE},
    {".USE_MAKE", DIR_USE_MAKE},
    {".NO_RQS", DIR_NO_RQS},
    {".RQSCFG", DIR_RQSCFG},
    // Our own switches, after the described rows: no name above is a prefix of them and
    // they are a prefix of none, so every line keeps the row it had.
    {".PHONY_HEADERS", DIR_PHONY_HEADERS},
    {".NO_PHONY_HEADERS", DIR_NO_PHONY_HEADERS},
    // Native style only: the recording of include names found nowhere, and the object
    // directory.
    {".RECORD_UNRESOLVED", DIR_RECORD_UNRESOLVED, true},
    {".NO_RECORD_UNRESOLVED", DIR_NO_RECORD_UNRESOLVED, true},
    {".OBJECT_DIR", DIR_OBJECT_DIR, true},
    // Native style only too: next patterns (#include_next) and the quote rule.
    {".NEXT", DIR_NEXT, true},
    {".QUOTE_CHAIN", DIR_QUOTE_CHAIN, true},
    {".NO_QUOTE_CHAIN", DIR_NO_QUOTE_CHAIN, true},
    {".SCAN_CACHE", DIR_SCAN_CACHE},
};

struct TypeRow {
  const char* name;
  uint16_t code;
};

// Names must be in upper case here, since type_code raises only the letters of the name it is
// given.
const TypeRow kTypes[] = {
    {"DMY", 0}, {"EXE", 1}, {"LIB", 2}, {"OBJ", 3}, {"SRC", 4}, {"HDR", 5}, {"RQS", 6},
};

// Length of ".INCLUDE": the file names start after it, whatever the line holds there.
constexpr size_t kIncludeLength = 8;
// Compared before the depth is raised: at depth 19 one more file is still read, at depth 20 the
// run ends.
constexpr int kIncludeDepthLimit = 20;


// The parts of a directive line: its word, what follows the word, and the first word.
struct DirectiveLine {
  // The three parts are views into the line that was split, so that string must outlive them.
  std::string_view after_word;  // everything after the directive word
  std::string_view rest;        // from the first word to the end of the line
  std::string_view first_word;  // empty when there is none
};

// The word ends at the first blank, not at the end of the table's name. ".SOURCE  a;b .c" gives
// after_word "  a;b .c", rest "a;b .c" and first_word "a;b"; a line with nothing after the word
// gives three empty parts.
DirectiveLine split_directive_line(std::string_view line) {
  DirectiveLine parts;
  size_t i = 0;
  while (i < line.size() && !is_white(line[i])) ++i;
  parts.after_word = line.substr(i);
  while (i < line.size() && is_white(line[i])) ++i;
  parts.rest = line.substr(i);
  size_t start = i;
  while (i < line.size() && !is_white(line[i])) ++i;
  parts.first_word = line.substr(start, i - start);
  return parts;
}

// Replaces the whole list for the key instead of adding to it; an empty vector leaves an entry
// with an empty list.
void set_search_list(core::SymbolTable& symbols, std::string_view key, const std::vector<std::string>& directories) {
  core::Symbol* entry = core::sym_find_or_insert(symbols, key, core::KIND_SEARCH_PATH);
  if (!entry) return;
  entry->list.clear();
  for (const std::string& directory : directories)
    entry->list.push_back(core::ListNode{0, directory});
  core::note_attribute_change(symbols);  // the list was replaced in place
}

bool file_exists(platform::Services& os, const char* name) { return os.get_attributes(name).has_value(); }

void include_files(DescribeState& d, const std::string& line) {
  // The min keeps substr from throwing on a line shorter than the directive name. Since the cut is
  // at a fixed length, ".INCLUDEa.inc b.inc" names a.inc and b.inc.
  std::string_view after = std::string_view(line).substr(std::min(kIncludeLength, line.size()));
  std::string names = core::macro_expand(d.deps.exec.expansion, after, false);
  // The words are views into names, which therefore has to stay unchanged until the loop is done.
  std::vector<std::string_view> words = split_plain_words(names);
  if (words.empty()) {
    diag::write_stderr(
        diag::format(diag::text(diag::Msg::DescribeIncludeNoName), diag::kProgramName));
    // Not fatal: the message is written, and process_directive still counts the line as carried
    // out.
    return;
  }
  for (std::string_view word : words) {
    std::string name(word);
    // A file that includes itself is stopped here.
    if (d.include_depth >= kIncludeDepthLimit)
      diag::report_fatal(d.reporter, 1, diag::Msg::DescribeIncludeTooDeep, diag::kProgramName, name);
    // Raised only while the file is read, so files named on one line are all read at the same
    // depth and only nesting counts towards the limit.
    ++d.include_depth;
    read_description_file(d, "include file", name);
    --d.include_depth;
  }
}

// A word on the line wins without any look at the disk. Otherwise an existing makefile.mak comes
// before an existing makefile, and makefile.mak is also the name when neither is there. The disk
// is asked when the directive is met, not when the makefile is written.
void choose_makefile(deps::Engine& engine, std::string_view first_word) {
  platform::Services& os = engine.system.services();
  if (!first_word.empty()) {
    engine.makefile_name = std::string(first_word);
  } else if (file_exists(os, "makefile.mak")) {
    engine.makefile_name = "makefile.mak";
  } else if (file_exists(os, "makefile")) {
    engine.makefile_name = "makefile";
  } else {
    engine.makefile_name = "makefile.mak";
  }
}

// Turns the shell on even when no program is named; the program set before then stays. The program
// is the whole rest of the line, so arguments after it are kept.
void set_shell(exec::ExecState& x, const std::string& line) {
  x.use_shell = true;
  std::string expanded = core::macro_expand(x.expansion, line, false);
  std::string_view program = split_directive_line(expanded).rest;
  if (!program.empty()) x.shell_program = std::string(program);
}

// .OBJECT_DIR dir: objects go below dir, mirroring the source tree; without a word they go
// beside their sources again. The line is expanded like .SHELL's.
void set_object_directory(deps::Engine& engine, const std::string& line) {
  std::string expanded = core::macro_expand(engine.exec.expansion, line, false);
  // Only the first word counts, so a directory name with a blank in it is cut at the blank. The
  // view points into expanded, hence the copy made below.
  std::string_view directory = split_directive_line(expanded).first_word;
  if (directory.empty())
    engine.object_directory.reset();
  else
    engine.object_directory = std::string(directory);
}

// The first word is the directory list and each further word a key that gets it: "src;lib .c .h"
// sets both .c and .h to src, then lib. With no key after the list nothing changes.
void set_source_lists(core::SymbolTable& symbols, std::string_view after_word) {
  std::vector<std::string_view> words = split_plain_words(after_word);
  if (words.size() < 2) return;
  std::vector<std::string> directories = split_directory_list(words[0]);
  for (size_t i = 1; i < words.size(); ++i) set_search_list(symbols, words[i], directories);
}

// A named file is read each time; without a name the default is read only if no settings were read
// before. Either way brackets is set, so this undoes an earlier .NO_RQS.
void read_rqs_settings(DescribeState& d, std::string_view rest) {
  if (!rest.empty())
    rqs::read_rqs_config(d.rqs, std::string(rest));
  else if (!d.rqs_config_read)
    rqs::read_rqs_config(d.rqs, std::nullopt);
  d.deps.brackets = 1;
  d.rqs_config_read = true;
}

// Clearing comes after setting, so a bit given in both masks ends up off. The cast brings the
// result back from int to the width of the flags.
void set_run_flags(diag::Reporter& reporter, uint16_t set, uint16_t clear) {
  reporter.run_flags = static_cast<uint16_t>((reporter.run_flags | set) & ~clear);
}

// These are the codes define_attribute has cases for; a new definition directive has to be added
// in both places.
bool is_definition_directive(int code) {
  return code == DIR_BUILD || code == DIR_HDR || code == DIR_PATH || code == DIR_SYS ||
         code == DIR_TYPE || code == DIR_NEXT;
}

}  // namespace

int directive_code(const platform::StyleTraits& st, std::string_view text) {
  const bool native = st.style == platform::Style::native;
  for (const DirectiveRow& row : kDirectives) {
    // Skipped before the names are compared, so in DOS style such a line can still match a later
    // row or none.
    if (row.native_only && !native) continue;
    size_t length = std::strlen(row.name);
    if (text.size() >= length && text.compare(0, length, row.name) == 0) return row.code;
  }
  return -1;
}

// The whole name must match, not just its start: "obj" gives 3, "objx" gives 0. As DMY is also 0,
// a caller can't tell it from an unknown name.
uint16_t type_code(std::string_view name) {
  for (const TypeRow& row : kTypes) {
    if (name.size() != std::strlen(row.name)) continue;
    bool equal = true;
    for (size_t i = 0; i < name.size() && equal; ++i) equal = upper(name[i]) == row.name[i];
    if (equal) return row.code;
  }
  return 0;
}

std::vector<std::string> split_directory_list(std::string_view value) {
  std::vector<std::string> directories;
  size_t start = 0;
  while (start < value.size()) {
    size_t semicolon = value.find(';', start);
    size_t end = semicolon == std::string_view::npos ? value.size() : semicolon;
    // "a; b;;c" gives "a", "b", "" and "c". After a final semicolon start equals the size and the
    // loop stops, so "a;" gives only "a".
    directories.emplace_back(trim(value.substr(start, end - start)));
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  return directories;
}

bool process_directive(DescribeState& d, std::string& line) {
  if (line.empty() || line[0] != '.') return false;
  int code = directive_code(d.system.traits(), line);
  // False hands the line back to the caller, which is how definitions such as .PATH.c=... get past
  // this function.
  if (code < 0 || is_definition_directive(code)) return false;
  DirectiveLine parts = split_directive_line(line);
  switch (code) {
    case DIR_DIR_REL: d.deps.scan.path_mode = PATH_RELATIVE; break;
    case DIR_DIR_ABS: d.deps.scan.path_mode = PATH_ABSOLUTE; break;
    case DIR_DIR_INC: d.deps.scan.path_mode = PATH_AS_SUPPLIED; break;
    case DIR_DIAG: set_run_flags(d.reporter, RUN_DIAGNOSTICS, 0); break;
    case DIR_NO_DIAG: set_run_flags(d.reporter, 0, RUN_DIAGNOSTICS); break;
    case DIR_NESTING: set_run_flags(d.reporter, RUN_NESTING, 0); break;
    case DIR_NO_NESTING: set_run_flags(d.reporter, 0, RUN_NESTING); break;
    case DIR_SYSTEM: set_run_flags(d.reporter, RUN_SYSTEM_HEADERS, 0); break;
    case DIR_NO_SYSTEM: set_run_flags(d.reporter, 0, RUN_SYSTEM_HEADERS); break;
    // Preprocessing and nesting exclude each other here: each of these two directives sets one
    // flag and clears the other, so .NO_PREPROCESS turns nesting on even after .NO_NESTING.
    case DIR_PREPROCESS: set_run_flags(d.reporter, RUN_PREPROCESS, RUN_NESTING); break;
    case DIR_NO_PREPROCESS: set_run_flags(d.reporter, RUN_NESTING, RUN_PREPROCESS); break;
    case DIR_NOSHELL:
    case DIR_NO_SHELL: d.deps.exec.use_shell = false; break;
    // The flag is only ever added here; no directive in the table takes it away again.
    case DIR_PRECIOUS: d.deps.exec.command_flags |= exec::CMDFLAG_PRECIOUS; break;
    case DIR_NO_RQS: d.deps.brackets = 0; break;
    case DIR_PHONY_HEADERS: d.deps.phony_headers = true; break;
    case DIR_NO_PHONY_HEADERS: d.deps.phony_headers = false; break;
    case DIR_RECORD_UNRESOLVED: d.deps.scan.record_unresolved = true; break;
    case DIR_NO_RECORD_UNRESOLVED: d.deps.scan.record_unresolved = false; break;
    case DIR_OBJECT_DIR: set_object_directory(d.deps, line); break;
    case DIR_QUOTE_CHAIN: d.deps.scan.quote_chain = true; break;
    case DIR_NO_QUOTE_CHAIN: d.deps.scan.quote_chain = false; break;
    case DIR_SHELL: set_shell(d.deps.exec, line); break;
    case DIR_INCLUDE: include_files(d, line); break;
    case DIR_LINKFILE:
      // An absent word is passed as nullopt, not as an empty name, so read_linker_file can tell
      // the two apart.
      read_linker_file(d.deps, parts.first_word.empty() ? std::nullopt
                                                : std::optional<std::string>(parts.first_word));
      break;
    case DIR_OUTPUT: choose_makefile(d.deps, parts.first_word); break;
    case DIR_SCAN_CACHE:
      d.deps.scan.scan_cache_name = parts.first_word.empty() ? std::string(deps::kScanCacheDefaultName)
                                                     : std::string(parts.first_word);
      break;
    case DIR_USE_MAKE: break;  // accepted; nothing uses it
    // The text after the word goes in unexpanded, as this function does no macro expansion for
    // .SOURCE.
    case DIR_SOURCE: set_source_lists(d.deps.exec.expansion.symbols, parts.after_word); break;
    case DIR_RQSCFG: read_rqs_settings(d, parts.rest); break;
    case DIR_LOGFILE: process_logfile_entries(d.deps.exec.expansion.symbols, parts.after_word, line); break;
    default: return false;
  }
  return true;
}

// Only the name is expanded here; the value is used as it comes. False means nothing was
// registered. The append flag matters just for the pattern directives.
bool define_attribute(const core::ExpansionState& expansion, const platform::StyleTraits& st,
                      std::string_view name,
                      std::string_view value, bool append) {
  std::string expanded = core::macro_expand(expansion, name, false);
  if (expanded.empty() || expanded[0] != '.') return false;
  size_t second_dot = expanded.find('.', 1);
  if (second_dot == std::string::npos) return false;
  // The key keeps its dot: ".PATH.c" gives ".c", and ".PATH." gives ".", the key of names without
  // an extension.
  std::string key = expanded.substr(second_dot);
  switch (directive_code(st, expanded)) {
    case DIR_TYPE: {
      // The key holds at least its dot, so substr(1) can't throw. ".TYPE.OBJ=.obj .o" gives both
      // extensions code 3; an unknown type name gives them 0, like DMY.
      uint16_t code = type_code(std::string_view(key).substr(1));
      for (std::string_view word : split_plain_words(value))
        core::sym_set_word(expansion.symbols, word, code, core::KIND_FILE_TYPE);
      return true;
    }
    // Stored the other way round from how it is written: ".BUILD.obj=.c .asm" makes entries for .c
    // and .asm, each holding ".obj", so a source extension leads to what is built from it.
    case DIR_BUILD:
      for (std::string_view word : split_plain_words(value))
        core::sym_set_string(expansion.symbols, word, key, core::KIND_BUILD_EXT);
      return true;
    // A second .PATH line for the same key replaces the first, even when append is set.
    case DIR_PATH: set_search_list(expansion.symbols, key, split_directory_list(value)); return true;
    case DIR_HDR: core::sym_add_pattern(expansion.symbols, key, value, core::KIND_HDR_PATTERN, append); return true;
    case DIR_SYS: core::sym_add_pattern(expansion.symbols, key, value, core::KIND_SYS_PATTERN, append); return true;
    case DIR_NEXT: core::sym_add_pattern(expansion.symbols, key, value, core::KIND_NEXT_PATTERN, append); return true;
    default: return false;
  }
}

}  // namespace ardvex::describe
