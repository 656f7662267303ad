// Keyword lines of rqs.cfg. The table holds every keyword of the tool family's
// configuration syntax so that a known keyword is never reported as unknown; this program
// acts on a few of them and reads the rest without a message.
#include "rqs/keywords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/argvars.h"
#include "diag/report.h"
#include "platform/names.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"
#include "rqs/database.h"
#include "rqs/state.h"

namespace ardvex::rqs {

using platform::is_white;
using platform::is_digit;
using platform::is_letter;
using platform::trim;
using platform::hex_value;
using platform::trim_left;

namespace {

using diag::Msg;

// Turns one configuration line into a change of the run's settings, variables or reader state.
// keyword_line splits off the leading word, looks it up in the table, checks it against the loaded
// edition and passes the rest to act, which picks the parser for that value. The parsers work on
// views into the line, and what has to outlive it is copied into strings. The edition comes from
// the configuration database, so that must be loaded before the first line is read. Settings are
// written in line order, so a later line replaces an earlier value, except where RQSDIR is told to
// extend its list.
constexpr int kUnknownParameter = 0x1008;
constexpr int kNotDirectory = 0x1009;
constexpr size_t kSixCharacters = 6;
constexpr const char* kDefaultSemaphore = "??$___";

enum class Action {
  none,
  alias,
  end_master,
  rqs_dir,
  reference_dir,
  first_match,
  no_semaphore,
  semaphore_retry,
  semaphore_delay,
  log_suffix,
  semaphore,
  default_version,
};

// Edition support masks.
constexpr uint16_t kAll = 0x78, kNetworkOnly = 0x04, kLocking = 0x2E, kIdentity = 0x50;

// A row with Action::none still goes through the edition test, so its mask matters even though the
// keyword changes nothing.
struct KeywordRow {
  const char* name;
  Action action;
  uint16_t editions;
};

// Names are compared whole, so the order of rows does not matter as long as no name occurs twice;
// with a duplicate, the first row would win.
const KeywordRow kKeywords[] = {
    {"QUIET", Action::none, kAll},
    {"VERBOSE", Action::none, kAll},
    {"CTRLZ", Action::none, kAll},
    {"NOCTRLZ", Action::none, kAll},
    {"DELETEWORK", Action::none, kAll},
    {"NODELETEWORK", Action::none, kAll},
    {"WRITEPROTECT", Action::none, kAll},
    {"NOWRITEPROTECT", Action::none, kAll},
    {"CHECKLOCK", Action::none, kLocking},
    {"NOCHECKLOCK", Action::none, kAll},
    {"SCREEN", Action::none, kAll},
    {"NOSCREEN", Action::none, kAll},
    {"BRANCHWARN", Action::none, kLocking},
    {"NOBRANCHWARN", Action::none, kAll},
    {"IGNOREPATH", Action::none, kAll},
    {"NOIGNOREPATH", Action::none, kAll},
    {"FORCEUNLOCK", Action::none, kLocking},
    {"NOFORCEUNLOCK", Action::none, kLocking},
    {"EXCLUSIVELOCK", Action::none, kLocking},
    {"NOEXCLUSIVELOCK", Action::none, kLocking},
    {"AUTOCREATE", Action::none, kAll},
    {"NOAUTOCREATE", Action::none, kAll},
    {"FIRSTMATCH", Action::first_match, kAll},
    {"EXPANDKEYWORDS", Action::none, kAll},
    {"NOEXPANDKEYWORDS", Action::none, kAll},
    {"TRANSLATE", Action::none, kAll},
    {"NOTRANSLATE", Action::none, kAll},
    {"LOGSUFFIX", Action::log_suffix, kAll},
    {"MESSAGESUFFIX", Action::none, kAll},
    {"SEMAPHORE", Action::semaphore, kNetworkOnly},
    {"NOSEMAPHORE", Action::no_semaphore, kAll},
    {"SEMAPHORERETRY", Action::semaphore_retry, kNetworkOnly},
    {"SEMAPHOREDELAY", Action::semaphore_delay, kNetworkOnly},
    {"RQSDIR", Action::rqs_dir, kAll},
    {"REFERENCEDIR", Action::reference_dir, kAll},
    {"WORKDIR", Action::none, kAll},
    {"LOGWORK", Action::none, kAll},
    {"NOLOGWORK", Action::none, kAll},
    {"RQSEDIT", Action::none, kAll},
    {"RQSID", Action::none, kIdentity},
    {"ACCESSLIST", Action::none, kLocking},
    {"DEBLOCKING", Action::none, kAll},
    {"COMMENTPREFIX", Action::none, kAll},
    {"PATHSEPARATOR", Action::none, kAll},
    {"JOURNAL", Action::none, kLocking},
    {"NEWLINE", Action::none, kAll},
    {"DIAGNOSTIC", Action::none, kAll},
    {"VMINBLOCKS", Action::none, kAll},
    {"VMAXBLOCKS", Action::none, kAll},
    {"VBLOCKSIZE", Action::none, kAll},
    {"ALIAS", Action::alias, kAll},
    {"DEFAULTVERSION", Action::default_version, kAll},
    {"BASEVERSION", Action::none, kAll},
    {"BRANCHVERSION", Action::none, kAll},
    {"SIGNON", Action::none, kAll},
    {"NOSIGNON", Action::none, kAll},
    {"ENDMASTER", Action::end_master, kAll},
    {"DISALLOW", Action::none, kAll},
    {"ACCESSDB", Action::none, kAll},
    {"CASE", Action::none, kAll},
    {"NOCASE", Action::none, kAll},
    {"LOGIN", Action::none, kAll},
    {"RQLOGIN", Action::none, kAll},
    {"ECHO", Action::none, kAll},
    {"COMPRESS", Action::none, kAll},
    {"NOCOMPRESS", Action::none, kAll},
    {"COMPRESSDELTA", Action::none, kAll},
    {"NOCOMPRESSDELTA", Action::none, kAll},
    {"COMPRESSTEXT", Action::none, kAll},
    {"NOCOMPRESSTEXT", Action::none, kAll},
    {"COLOR", Action::none, kAll},
    {"WILDCARD", Action::none, kAll},
    {"REGULAREXPR", Action::none, kAll},
    {"PAGING", Action::none, kAll},
    {"PULLDOWN", Action::none, kAll},
    {"NOPULLDOWN", Action::none, kAll},
    {"MAXHELP", Action::none, kAll},
    {"RECORDFORMAT", Action::none, kAll},
    {"MEMSWAP", Action::none, kAll},
    {"NOMEMSWAP", Action::none, kAll},
};
// Adding or removing a row means changing this count too, so a row lost by accident stops the
// build instead of turning a known keyword into an unknown one.
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 80);

bool is_keyword_char(char c) { return is_letter(c) || is_digit(c) || c == '_'; }

// An empty keyword, from a line that starts with some other character, equals no row and gives
// null like an unknown word.
const KeywordRow* find_keyword(std::string_view keyword) {
  for (const KeywordRow& row : kKeywords)
    if (platform::equal_ignoring_case(keyword, row.name)) return &row;
  return nullptr;
}

// Trailing separators removed, except a root separator (first character, or after a
// drive's ":").
std::string_view without_trailing_separators(std::string_view name) {
  // The size test has to come first: it keeps a lone separator, lets an empty name through, and
  // makes the index size() - 2 valid. In "c:/" the character before the separator is ":", so the
  // name stays whole.
  while (name.size() > 1 && platform::is_separator(name.back()) &&
         name[name.size() - 2] != ':')
    name.remove_suffix(1);
  return name;
}

// The caller gets no result back, so a check that fails is visible only in the two reports: first
// the file and the line, then the directory name.
void require_directory(const RqsState& rqs, std::string_view name, std::string_view line,
                       std::string_view file_name) {
  if (platform::is_directory_name(rqs.system.services(), name)) return;
  diag::report_message(rqs.reporter, Msg::RqsDirectoryLine, file_name, line);
  diag::report_catalogued(rqs.reporter, diag::CAT_ERROR, kNotDirectory, name);
}

// ALIAS NAME [=] value: runs of blanks, "+" and "," in the value become one blank.
void define_alias(core::ArgVars& vars, std::string_view value) {
  // The name ends at white space or "=", so "NAME=a" and "NAME = a" give the same alias.
  size_t end = 0;
  while (end < value.size() && !is_white(value[end]) && value[end] != '=') ++end;
  std::string_view name = value.substr(0, end);
  // Without a name there is nothing to define, and the line is passed over without a message.
  if (name.empty()) return;
  std::string_view rest = trim_left(value.substr(end));
  if (!rest.empty() && rest.front() == '=') rest = trim_left(rest.substr(1));
  std::string alias;
  // A run of separators is consumed at once and yields a blank only if text follows: "a, b++c,"
  // becomes "a b c". Tabs are not separators here and are copied.
  for (size_t i = 0; i < rest.size();) {
    if (rest[i] != ' ' && rest[i] != '+' && rest[i] != ',') {
      alias += rest[i++];
      continue;
    }
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '+' || rest[i] == ',')) ++i;
    if (i < rest.size()) alias += ' ';
  }
  core::argvar_set(vars, name, alias, true);
}

// The entries of an RQSDIR list, split at ";" and "," outside parentheses.
std::vector<std::string_view> directory_entries(std::string_view value) {
  std::vector<std::string_view> entries;
  int depth = 0;
  size_t start = 0;
  // The index goes one past the end, where a made-up ";" closes the last entry. "a;b(c;d),e" gives
  // "a", "b(c;d)" and "e".
  for (size_t i = 0; i <= value.size(); ++i) {
    char c = i < value.size() ? value[i] : ';';
    if (c == '(') ++depth;
    // A stray ")" must not take the depth below zero, or the separators after it would no longer
    // split.
    if (c == ')' && depth > 0) --depth;
    // The end of the value closes an entry even at a depth above zero, so an unclosed "(" does not
    // lose the text after it.
    if ((c == ';' || c == ',') && (depth == 0 || i == value.size())) {
      std::string_view entry = trim(value.substr(start, i - start));
      if (!entry.empty()) entries.push_back(entry);
      start = i + 1;
    }
  }
  return entries;
}

// RQSDIR: each entry is a directory, optionally followed by "*" and by a parenthesised
// directory; both must exist ("()" and a parenthesised part starting with "*" excepted).
void rqs_directories(RqsState& rqs, std::string_view value, std::string_view line, std::string_view file_name) {
  std::vector<std::string>& kept = rqs.reader.stored.rqs_dirs;
  // A leading ";" extends the list from earlier lines: after "a", the value ";b" leaves "a" and
  // "b", while "b" leaves only "b". An empty value empties the list.
  if (value.empty() || value.front() != ';') kept.clear();
  for (std::string_view entry : directory_entries(value)) {
    size_t open = entry.find('(');
    // Without a "(" open is npos and the whole entry is the name. "src*(ref)" gives the name
    // "src", and "ref" is handled further down.
    std::string_view name = trim(entry.substr(0, open));
    while (!name.empty() && name.back() == '*') name.remove_suffix(1);
    name = without_trailing_separators(name);
    require_directory(rqs, name, line, file_name);
    // Only the name in front of the parenthesis is stored, whatever the check found; the inner
    // directory is checked and then dropped.
    kept.emplace_back(name);
    if (open == std::string_view::npos) continue;
    std::string_view inner = entry.substr(open + 1);
    // If the ")" is absent, find gives npos and the rest of the entry counts as the inner name.
    inner = trim(inner.substr(0, inner.find(')')));
    if (inner.empty() || inner.front() == '*') continue;
    require_directory(rqs, without_trailing_separators(inner), line, file_name);
  }
}

// REFERENCEDIR: option words and one directory (a leading "*" waives its test).
void reference_directory(const RqsState& rqs, std::string_view value, std::string_view line,
                         std::string_view file_name) {
  static const char* const kOptions[] = {"TRUNKONLY", "ALL", "WRITEPROTECT", "NOWRITEPROTECT"};
  size_t i = 0;
  // In "TRUNKONLY, *lib ALL" the first word is skipped as an option, "*lib" is taken as the
  // directory without a test, and "ALL" is never reached. Nothing is stored; the line is only
  // checked.
  while (i < value.size()) {
    while (i < value.size() && (value[i] == ' ' || value[i] == ',' || value[i] == '\t')) ++i;
    size_t start = i;
    while (i < value.size() && value[i] != ' ' && value[i] != ',' && value[i] != '\t') ++i;
    std::string_view word = value.substr(start, i - start);
    // An empty word arises only from separators at the end of the value, so the loop ends right
    // after it.
    if (word.empty()) continue;
    bool option = false;
    for (const char* name : kOptions) option = option || platform::equal_ignoring_case(word, name);
    if (option) continue;
    if (word.front() != '*') require_directory(rqs, without_trailing_separators(word), line, file_name);
    return;
  }
}

long decimal_value(std::string_view value) {
  bool negative = !value.empty() && value.front() == '-';
  if (negative) value.remove_prefix(1);
  long n = 0;
  // The bound is tested before each digit is added, so n is at most 999,999,999 and fits a 32-bit
  // long. Reading stops at the first other character: "12ab" gives 12, "-5" gives -5, and text
  // without leading digits gives 0.
  for (size_t i = 0; i < value.size() && is_digit(value[i]) && n < 100000000; ++i)
    n = n * 10 + (value[i] - '0');
  return negative ? -n : n;
}

// Up to six letters, digits and "?".
std::string six_characters(std::string_view value) {
  std::string out;
  for (char c : value) {
    // The first character outside the set ends the result instead of being skipped: "ab.cd" gives
    // "ab" and "abcdefgh" gives "abcdef". The result can be empty.
    if (out.size() >= kSixCharacters || !(is_letter(c) || is_digit(c) || c == '?')) break;
    out += c;
  }
  return out;
}

// A string, optionally quoted with " or ', with its backslash escapes.
std::string quoted_string(std::string_view value) {
  char quote =
      !value.empty() && (value.front() == '"' || value.front() == '\'') ? value.front() : 0;
  if (quote) value.remove_prefix(1);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // Text after the closing quote is ignored; without an opening quote the value runs to its end,
    // blanks included.
    if (quote && c == quote) break;
    // A backslash that is the last character has nothing to escape and is copied as it stands.
    if (c != '\\' || i + 1 >= value.size()) {
      out += c;
      continue;
    }
    char e = value[i + 1];
    if (e == '\\' || (quote && e == quote)) {
      out += e;
      ++i;
    } else if (e == 'n' || e == 'r' || e == 't') {
      out += e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
      ++i;
    } else if (e == '0' && i + 2 < value.size() && value[i + 2] == 'x' && i + 3 < value.size() &&
               hex_value(value[i + 3]) >= 0) {
      int code = 0;
      size_t j = i + 3;
      // One or two hexadecimal digits are taken, so "\0x41" gives "A" and "\0x414" gives "A"
      // followed by "4".
      for (int digits = 0; digits < 2 && j < value.size() && hex_value(value[j]) >= 0; ++digits)
        code = code * 16 + hex_value(value[j++]);
      out += static_cast<char>(code);
      // The loop adds one itself, so i is left on the last digit used.
      i = j - 1;
    } else {
      // An unknown escape keeps its backslash, and the next round copies the character after it:
      // "\q" stays "\q".
      out += c;
    }
  }
  return out;
}

void act(RqsState& rqs, const KeywordRow& row, std::string_view value, std::string_view line,
         std::string_view file_name) {
  StoredSettings& stored = rqs.reader.stored;
  switch (row.action) {
    case Action::alias:
      define_alias(rqs.vars, value);
      break;
    case Action::end_master:
      rqs.reader.in_master = false;
      break;
    case Action::rqs_dir:
      rqs_directories(rqs, value, line, file_name);
      break;
    case Action::reference_dir:
      reference_directory(rqs, value, line, file_name);
      break;
    case Action::first_match:
      stored.first_match = true;
      break;
    case Action::no_semaphore:
      stored.no_semaphore = true;
      break;
    case Action::semaphore_retry:
      stored.semaphore_retry = decimal_value(value);
      break;
    case Action::semaphore_delay:
      stored.semaphore_delay = decimal_value(value);
      break;
    case Action::log_suffix:
      stored.log_suffix = six_characters(value);
      break;
    case Action::semaphore:
      // The default is assigned directly because six_characters would cut it at its "$". It
      // applies only to an empty value; a value that starts with a character outside the set gives
      // an empty name.
      stored.semaphore = value.empty() ? std::string(kDefaultSemaphore) : six_characters(value);
      break;
    case Action::default_version:
      stored.default_version = quoted_string(value);
      break;
    case Action::none:
      break;
  }
}

}  // namespace

// The line must start with the keyword itself, since a leading blank would leave the keyword empty
// and have the line reported as unknown.
void keyword_line(RqsState& rqs, std::string_view line, std::string_view file_name) {
  size_t end = 0;
  while (end < line.size() && is_keyword_char(line[end])) ++end;
  const KeywordRow* row = find_keyword(line.substr(0, end));
  if (!row) {
    diag::report_catalogued(rqs.reporter, diag::CAT_WARNING, kUnknownParameter, file_name, line);
    return;
  }
  // SEMAPHORE has mask 0x04: with 0x42 it shares no bit and is refused, with 0x46 it shares 0x04
  // and is accepted. Returning here keeps a refused keyword from changing any setting.
  if ((row->editions & edition_mask(rqs)) == 0) {
    diag::report_message(rqs.reporter, Msg::RqsNotSupported, diag::kProgramName, row->name);
    diag::report_message(rqs.reporter, Msg::RqsNotSupportedEdition, edition_name(rqs));
    return;
  }
  std::string_view value = trim_left(line.substr(end));
  // Only one "=" is removed, so "LOGSUFFIX abc", "LOGSUFFIX=abc" and "LOGSUFFIX = abc" all pass on
  // "abc". The "=" between an alias name and its text is left for define_alias.
  if (!value.empty() && value.front() == '=') value = trim_left(value.substr(1));
  act(rqs, *row, value, line, file_name);
}

}  // namespace ardvex::rqs
