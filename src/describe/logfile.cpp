// Parsing of .LOGFILE entries. Each entry is NAME(PATH) or NAME(PATH-MODE); the mode
// starts with r or v and may quote parts of itself. An entry is stored as a KIND_LOGFILE
// symbol whose list holds the path (node 0) and the mode (node 1).
#include "describe/logfile.h"

#include "core/symtab.h"
#include "diag/report.h"
#include "platform/text.h"

namespace ardvex::describe {

using platform::is_white;
using platform::trim_right;

namespace {

[[noreturn]] void syntax_error(const std::string& line) {
  diag::fatal_exit(5, diag::Msg::DescribeLogfileSyntax, line);
}

// The mode with its quotes resolved; it ends at the first white space outside quotes.
std::string unquote_mode(std::string_view mode, const std::string& line) {
  std::string out;
  size_t j = 0;
  while (j < mode.size() && !is_white(mode[j])) {
    char c = mode[j];
    if (c != '"' && c != '\'') {
      out.push_back(c);
      ++j;
      continue;
    }
    ++j;
    while (j < mode.size() && mode[j] != c) {
      if (mode[j] == '\\' && j + 1 < mode.size() && (mode[j + 1] == '\\' || mode[j + 1] == c)) {
        out.push_back(mode[j + 1]);
        j += 2;
      } else {
        out.push_back(mode[j++]);
      }
    }
    if (j >= mode.size()) syntax_error(line);  // a quote that is never closed
    ++j;
  }
  return out;
}

void record_entry(core::SymbolTable& symbols, std::string_view name, std::string path, std::string mode) {
  core::Symbol* entry = core::sym_find_or_insert(symbols, name, core::KIND_LOGFILE);
  if (!entry) return;
  entry->text.reset();
  entry->list.clear();
  entry->list.push_back(core::ListNode{0, std::move(path)});
  entry->list.push_back(core::ListNode{1, std::move(mode)});
}

}  // namespace

void process_logfile_entries(core::SymbolTable& symbols, std::string_view text, const std::string& line) {
  size_t i = 0;
  while (true) {
    while (i < text.size() && is_white(text[i])) ++i;
    if (i >= text.size()) return;
    size_t open = text.find('(', i);
    if (open == std::string_view::npos) syntax_error(line);
    std::string_view name = trim_right(text.substr(i, open - i));
    i = open + 1;
    while (i < text.size() && is_white(text[i])) ++i;
    size_t close = text.find(')', i);
    if (close == std::string_view::npos) syntax_error(line);
    std::string_view entry = text.substr(i, close - i);
    i = close + 1;

    std::string_view path = entry;
    std::string_view mode = "r";
    size_t dash = entry.find('-');
    if (dash != std::string_view::npos) {
      path = entry.substr(0, dash);
      mode = entry.substr(dash + 1);
      char first = mode.empty() ? '\0' : platform::lower(mode[0]);
      if (first != 'r' && first != 'v') syntax_error(line);
    }
    size_t blank = path.find_first_of(" \t");
    if (blank != std::string_view::npos) path = path.substr(0, blank);
    path = trim_right(path);
    std::string resolved_mode = unquote_mode(trim_right(mode), line);
    record_entry(symbols, name, std::string(path), std::move(resolved_mode));
  }
}

std::optional<LogEntry> logfile_entry(core::SymbolTable& symbols, std::string_view name) {
  const core::Symbol* entry = core::sym_lookup(symbols, name, core::KIND_LOGFILE);
  if (!entry || entry->list.size() < 2) return std::nullopt;
  return LogEntry{entry->list[0].text, entry->list[1].text};
}

}  // namespace ardvex::describe
