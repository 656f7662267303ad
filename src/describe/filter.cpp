// The filter language. Each file has a context: a stack of level bytes, one per open
// construct above level 0 (the file itself), and a stack of foreach records. A level byte
// says whether a branch of its construct was taken (0x01), whether the current branch is
// active (0x02), whether the region around the construct is active (0x04) and whether the
// construct is a loop (0x08). The reader's lines are active exactly when the top level of
// the current context has 0x04 and 0x02. Nothing here is recursive: nesting is limited by
// memory only.
#include "describe/filter.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/macro.h"
#include "core/symtab.h"
#include "describe/conditions.h"
#include "describe/stream.h"
#include "diag/report.h"
#include "platform/text.h"

namespace ardvex::describe {

using platform::is_white;
using platform::lower;

namespace {

constexpr uint8_t LEVEL_TAKEN = 0x01;
constexpr uint8_t LEVEL_BRANCH = 0x02;
constexpr uint8_t LEVEL_ENCLOSING = 0x04;
constexpr uint8_t LEVEL_LOOP = 0x08;
constexpr uint8_t LEVEL_FILE = LEVEL_ENCLOSING | LEVEL_BRANCH;

constexpr int KW_IF = 1;
constexpr int KW_ELSEIF = 2;
constexpr int KW_ELSE = 3;
constexpr int KW_END = 4;
constexpr int KW_UNKNOWN = 9;
constexpr int KW_FOREACH = 13;
constexpr int KW_ENDFOR = 14;
constexpr int KW_ENDIF = 15;
constexpr int KW_ECHO = 16;

struct KeywordRow {
  const char* name;
  int code;
};

// Searched in order; a keyword may be abbreviated, so the order decides what an
// abbreviation means (%e is %else, %en is %end).
const KeywordRow kKeywords[] = {
    {"if", KW_IF},       {"else", KW_ELSE},     {"elseif", KW_ELSEIF},   {"end", KW_END},
    {"endif", KW_ENDIF}, {"endfor", KW_ENDFOR}, {"foreach", KW_FOREACH}, {"echo", KW_ECHO},
};

void recompute_active(FilterState& f) {
  uint8_t top = f.contexts.back().levels.back();
  f.active = (top & LEVEL_FILE) == LEVEL_FILE;
}

int keyword_code(std::string_view word) {
  for (const KeywordRow& row : kKeywords) {
    size_t length = std::strlen(row.name);
    if (word.size() > length) continue;
    bool equal = true;
    for (size_t i = 0; i < word.size() && equal; ++i) equal = lower(word[i]) == row.name[i];
    if (equal) return row.code;
  }
  return KW_UNKNOWN;
}

void open_level(FilterState& f) {
  Context& context = f.contexts.back();
  uint8_t enclosing = context.levels.back();
  uint8_t level = enclosing & static_cast<uint8_t>(~(LEVEL_TAKEN | LEVEL_BRANCH));
  if (!(enclosing & LEVEL_BRANCH)) level &= static_cast<uint8_t>(~LEVEL_ENCLOSING);
  context.levels.push_back(level);
}

void take_branch(FilterState& f, const char* name, bool condition, int code) {
  Context& context = f.contexts.back();
  if (context.depth() == 0)
    diag::fatal_exit(5, diag::Msg::FilterBranchWithoutIf, name, context.file_name);
  uint8_t& level = context.levels.back();
  if (condition && !(level & LEVEL_TAKEN))
    level |= LEVEL_TAKEN | LEVEL_BRANCH;
  else
    level &= static_cast<uint8_t>(~LEVEL_BRANCH);
  if (code == KW_FOREACH)
    level |= LEVEL_LOOP;
  else
    level &= static_cast<uint8_t>(~LEVEL_LOOP);
  recompute_active(f);
}

// The loop variable goes when its loop ends, even when it existed before the loop;
// a macro defined on the command line stays.
void delete_loop_variable(core::SymbolTable& symbols, const std::string& variable) {
  core::Symbol* macro = core::sym_lookup(symbols, variable, core::KIND_MACRO);
  if (macro && !(macro->kind_word & core::SYM_LOCKED)) core::sym_delete(symbols, macro);
}

void end_loop(core::SymbolTable& symbols, Context& context) {
  delete_loop_variable(symbols, context.loops.back().variable);
  context.loops.pop_back();
}

void close_level(FilterState& f, core::SymbolTable& symbols, InputStream* stream, int code) {
  Context& context = f.contexts.back();
  uint8_t level = context.levels.back();
  bool loop = (level & LEVEL_LOOP) != 0;
  if (code == KW_ENDIF && (context.depth() == 0 || loop))
    diag::fatal_exit(5, diag::Msg::FilterEndifWithoutIf, context.file_name);
  if (code == KW_ENDFOR && (context.depth() == 0 || !loop))
    diag::fatal_exit(5, diag::Msg::FilterEndforWithoutForeach, context.file_name);
  if (code == KW_END && context.depth() == 0)
    diag::fatal_exit(5, diag::Msg::FilterEndWithoutOpen, context.file_name);

  bool own_record = !context.loops.empty() && context.loops.back().depth == context.depth();
  if (loop && own_record) {
    ForeachRecord& record = context.loops.back();
    if (record.next_word < record.words.size()) {
      // Another pass: the body is read again with the next word.
      core::macro_define(symbols, record.variable, record.words[record.next_word], 0);
      ++record.next_word;
      if (!stream || !stream->seek(record.body_position))
        diag::fatal_exit(5, diag::Msg::FilterForeachNotSeekable, context.file_name);
      recompute_active(f);
      return;
    }
    end_loop(symbols, context);
  } else if (own_record) {
    // A loop level that an %else or %elseif turned into a conditional: its loop ends
    // with the construct, so that an enclosing loop finds its own record again.
    end_loop(symbols, context);
  }
  context.levels.pop_back();
  recompute_active(f);
}

void start_foreach(FilterState& f, const core::ExpansionState& expansion, InputStream* stream,
                   std::string_view text) {
  Context& context = f.contexts.back();
  std::string expanded = core::macro_expand(expansion, text, false);
  size_t i = 0;
  while (i < expanded.size() && is_white(expanded[i])) ++i;
  if (i == expanded.size())
    diag::fatal_exit(5, diag::Msg::FilterForeachNoVariable, context.file_name);
  if (!stream || !stream->seekable())
    diag::fatal_exit(5, diag::Msg::FilterForeachNotSeekable, context.file_name);

  size_t start = i;
  while (i < expanded.size() && !is_white(expanded[i])) ++i;
  ForeachRecord record;
  record.variable = expanded.substr(start, i - start);
  std::string_view list = std::string_view(expanded).substr(i < expanded.size() ? i + 1 : i);
  // The keyword "in" is optional: everything up to the first "in" is skipped, if the
  // first "i" of the list starts one.
  size_t in = list.find('i');
  if (in != std::string_view::npos && in + 1 < list.size() && list[in + 1] == 'n')
    list = list.substr(in + 2);
  for (std::string_view word : platform::split_plain_words(list)) record.words.emplace_back(word);

  open_level(f);
  record.depth = context.depth();
  bool has_words = !record.words.empty();
  if (has_words) {
    core::macro_define(expansion.symbols, record.variable, record.words[0], 0);
    record.body_position = stream->tell();
    record.next_word = 1;
  }
  context.loops.push_back(std::move(record));
  take_branch(f, "FOREACH", has_words, KW_FOREACH);
}

void echo(FilterState& f, std::string_view text) {
  // Lines of inactive regions print nothing.
  if (!f.active) return;
  if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  std::string out(text);
  out.push_back('\n');
  diag::write_stdout(out);
  diag::flush_stdout();
}

}  // namespace

FilterState::FilterState() : contexts{Context{"", {}, {LEVEL_FILE}}} {}

void filter_begin_file(FilterState& f, std::string_view file_name) {
  f.contexts.push_back(Context{std::string(file_name), {}, {LEVEL_FILE}});
  f.active = true;
}

void filter_line(FilterState& f, const core::ExpansionState& expansion, platform::Services& os,
                 InputStream* stream, const std::string& line) {
  size_t i = 1;
  while (i < line.size() && is_white(line[i])) ++i;
  size_t start = i;
  while (i < line.size() && !is_white(line[i]) && line[i] != '(') ++i;
  std::string_view keyword = std::string_view(line).substr(start, i - start);
  std::string_view argument = std::string_view(line).substr(i);
  const std::string& file_name = f.contexts.back().file_name;

  switch (keyword_code(keyword)) {
    case KW_IF:
      open_level(f);
      take_branch(f, "IF", evaluate_condition(expansion, os, line, argument, file_name), KW_IF);
      break;
    case KW_ELSEIF:
      take_branch(f, "ELSEIF", evaluate_condition(expansion, os, line, argument, file_name), KW_ELSEIF);
      break;
    case KW_ELSE: take_branch(f, "ELSE", true, KW_ELSE); break;
    case KW_END:
    case KW_ENDIF:
    case KW_ENDFOR: close_level(f, expansion.symbols, stream, keyword_code(keyword)); break;
    case KW_FOREACH: start_foreach(f, expansion, stream, argument); break;
    case KW_ECHO: echo(f, argument); break;
    default: diag::fatal_exit(5, diag::Msg::FilterUnknownKeyword, keyword, file_name);
  }
}

void filter_end_file(FilterState& f) {
  Context& context = f.contexts.back();
  if (context.depth() != 0) diag::fatal_exit(5, diag::Msg::FilterOpenConstructs, context.file_name);
  if (f.contexts.size() > 1) f.contexts.pop_back();
  recompute_active(f);
}

bool filter_active(const FilterState& f) { return f.active; }


}  // namespace ardvex::describe
