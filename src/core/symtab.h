// The symbol table: every named datum of a run (macros, per-extension attributes,
// sections, temporary files, log settings), one chain per kind.
// Macro names compare exactly and their chain is sorted; other kinds fold ASCII case
// and keep insertion order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diag/reporter.h"

namespace ardvex::regex {
struct Pattern;
}

namespace ardvex::core {

constexpr uint16_t KIND_MACRO = 0x0001;
constexpr uint16_t KIND_SEARCH_PATH = 0x0008;
constexpr uint16_t KIND_FILE_TYPE = 0x0010;
constexpr uint16_t KIND_HDR_PATTERN = 0x0020;
constexpr uint16_t KIND_SYS_PATTERN = 0x0040;
constexpr uint16_t KIND_BUILD_EXT = 0x0080;
constexpr uint16_t KIND_SECTION = 0x0100;
constexpr uint16_t KIND_TEMP_FILE = 0x0200;
constexpr uint16_t KIND_LOGFILE = 0x0400;
// Our own: patterns of includes that go on along the search list after the directory where
// the including file lies (.NEXT).
constexpr uint16_t KIND_NEXT_PATTERN = 0x0800;
constexpr uint16_t KIND_MASK = 0x0FFF;

constexpr uint16_t SYM_LOCKED = 0x1000;
constexpr uint16_t SYM_FROM_ENV = 0x2000;

// Flags of a command record.
constexpr uint16_t CMD_INLINE_FILE = 0x0400;
constexpr uint16_t CMD_MARKER_GT = 0x0800;

// One command of a section body (built by the description reader, run by exec).
struct CommandRecord {
  uint16_t flags = 0;
  std::vector<CommandRecord> script_lines;  // inline-file command: its script lines
  std::optional<std::string> tail;          // inline-file command: text after "<"
  std::string text;
};

// A node of a search-path or section-header list.
struct ListNode {
  uint16_t number = 0;
  std::string text;
};

// One entry of the table. Which value fields are used depends on the kind.
// name, kind_word and next belong to the table: callers read them and change only the
// value fields. Entries are handed out by the table and stay valid until sym_delete.
struct Symbol {
  std::string name;
  uint16_t kind_word = 0;  // low 12 bits: the kind; high 4 bits: SYM_ flags
  Symbol* next = nullptr;  // next entry of the same kind chain
  std::optional<std::string> text;  // KIND_MACRO, KIND_BUILD_EXT, KIND_LOGFILE
  std::vector<ListNode> list;       // KIND_SEARCH_PATH, KIND_SECTION (header words)
  std::vector<std::shared_ptr<const regex::Pattern>> patterns;  // KIND_HDR/SYS_PATTERN
  uint16_t number = 0;              // KIND_FILE_TYPE
  std::vector<CommandRecord> commands;  // KIND_SECTION: the aux command list
  uint16_t kind() const { return kind_word & KIND_MASK; }
};

// Number of entries in one allocation block.
constexpr size_t kSymbolBlockEntries = 25;

// The table of one run: the driver's Run owns one, built before the macro expansion that
// reads it; unit tests make their own. Its errors, and those of the expansion over it, are
// reported through reporter.
class SymbolTable {
 public:
  explicit SymbolTable(diag::Reporter& reporter);
  ~SymbolTable();
  SymbolTable(const SymbolTable&) = delete;
  SymbolTable& operator=(const SymbolTable&) = delete;

  struct Data;
  std::unique_ptr<Data> data;  // the chains, their indexes and the entry blocks
  diag::Reporter& reporter;
};

// Empties every kind chain (their entries go back to the free list).
void symtab_init(SymbolTable& symbols);
// Entry of kind named name, searching after `after` (none: from the start); none when
// there is no further entry of that name. `after` must be an entry of this table.
Symbol* sym_lookup(SymbolTable& symbols, std::string_view name, uint16_t kind, const Symbol* after = nullptr);
// First entry of the kind (after = none) or the one following after.
Symbol* sym_next(SymbolTable& symbols, uint16_t kind, const Symbol* after = nullptr);
// Always adds a new entry with empty value.
Symbol* sym_insert(SymbolTable& symbols, std::string_view name, uint16_t kind);
Symbol* sym_find_or_insert(SymbolTable& symbols, std::string_view name, uint16_t kind);
Symbol* sym_set_string(SymbolTable& symbols, std::string_view name, std::string_view value, uint16_t kind);
void sym_set_word(SymbolTable& symbols, std::string_view name, uint16_t number, uint16_t kind);
// Compiles pattern and appends it to the entry's list (a fresh list unless append);
// a compile error is fatal: "%s: error, %s (%s).\n", status 1.
void sym_add_pattern(SymbolTable& symbols, std::string_view name, std::string_view pattern, uint16_t kind, bool append);
// Unlinks entry, releases its value and returns it to the free list; null is ignored.
void sym_delete(SymbolTable& symbols, Symbol* entry);
// A counter raised by every change to the attribute kinds (search paths, file types,
// patterns, build extensions): caches of attribute-dependent results compare it.
uint64_t attribute_generation(const SymbolTable& symbols);
// Raises attribute_generation() for a change made to an attribute entry's value in place
// (every sym_ call that changes an attribute kind already raises it).
void note_attribute_change(SymbolTable& symbols);

// The entry allocator's figures: blocks allocated so far (never given back) and entries
// waiting on the free list.
struct SymtabStats {
  size_t blocks = 0;
  size_t free_entries = 0;
};
SymtabStats symtab_stats(const SymbolTable& symbols);

}  // namespace ardvex::core
