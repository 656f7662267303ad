// The symbol table.
//
// Storage. Entries live in blocks of kSymbolBlockEntries slots that are never given back.
// Unused slots form a free list linked through Symbol::next; a deleted entry goes to the
// head of that list, so the next insertion reuses it. A block is allocated only when the
// free list is empty: one of its slots is used at once, the others go onto the list.
//
// Chains. One per kind, in a fixed kind table. Each keeps its first and last entry, and
// every entry knows its predecessor, so appending and unlinking take constant time. The
// macro chain is sorted by byte comparison (a new entry goes before equal names); the
// other chains keep insertion order.
//
// Indexes. The chains are the order of record; beside each chain an index answers lookups
// without walking it, with the results of the walk:
//  - macros: a multimap from the exact name to the slots, in chain order (the chain is
//    sorted, so map order and chain order agree; a new entry is placed before equal names
//    in both);
//  - other kinds: a hash map from the ASCII-folded name to its slots in chain order. These
//    chains only ever append, so a slot's insertion number orders it in its chain.
#include "core/symtab.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "diag/report.h"
#include "platform/text.h"
#include "regex/regex.h"

namespace ardvex::core {

namespace {

struct Slot;
using MacroIndex = std::multimap<std::string, Slot*, std::less<>>;
using FoldedIndex = std::unordered_map<std::string, std::vector<Slot*>>;

// A table entry with the table's own bookkeeping.
struct Slot : Symbol {
  Slot* prev = nullptr;  // previous entry of the chain
  uint64_t order = 0;    // insertion number: chain order of the appending kinds
  MacroIndex::iterator macro_pos{};  // KIND_MACRO: the entry's place in the index
  bool in_use = false;
};

struct Chain {
  uint16_t kind = 0;
  Symbol* head = nullptr;
  Slot* last = nullptr;  // where the next appended entry goes: after it (none: the head)
  MacroIndex macros;     // KIND_MACRO only
  FoldedIndex folded;    // every other kind
};

constexpr uint16_t kKinds[] = {KIND_MACRO,      KIND_SEARCH_PATH, KIND_FILE_TYPE,
                               KIND_HDR_PATTERN, KIND_SYS_PATTERN, KIND_BUILD_EXT,
                               KIND_SECTION,     KIND_TEMP_FILE,   KIND_LOGFILE,
                               KIND_NEXT_PATTERN};
constexpr size_t kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);
constexpr uint16_t kAttributeKinds =
    KIND_SEARCH_PATH | KIND_FILE_TYPE | KIND_HDR_PATTERN | KIND_SYS_PATTERN | KIND_BUILD_EXT |
    KIND_NEXT_PATTERN;

}  // namespace

struct SymbolTable::Data {
  Chain chains[kKindCount];
  std::vector<std::unique_ptr<Slot[]>> blocks;
  Symbol* free_list = nullptr;
  size_t free_count = 0;
  uint64_t next_order = 0;
  uint64_t generation = 0;
  Data() {
    for (size_t i = 0; i < kKindCount; ++i) chains[i].kind = kKinds[i];
  }
};

namespace {

using Table = SymbolTable::Data;

Slot* slot_of(Symbol* entry) { return static_cast<Slot*>(entry); }
const Slot* slot_of(const Symbol* entry) { return static_cast<const Slot*>(entry); }

// The chain of kind, found by the kind bit alone (flags do not matter).
Chain& chain_of(Table& t, uint16_t kind) {
  for (Chain& chain : t.chains)
    if (chain.kind == (kind & KIND_MASK)) return chain;
  diag::fatal_exit(9, diag::Msg::SymUnknownKind, static_cast<unsigned>(kind));
}

bool is_macro_chain(const Chain& chain) { return chain.kind == KIND_MACRO; }

void changed(Table& t, uint16_t kind) {
  if (kind & kAttributeKinds) ++t.generation;
}

std::string fold(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = platform::lower(c);
  return key;
}

Slot* take_slot(Table& t) {
  if (!t.free_list) {
    t.blocks.push_back(std::make_unique<Slot[]>(kSymbolBlockEntries));
    Slot* block = t.blocks.back().get();
    // Slots 0..23 go onto the free list in that order, slot 24 is used now.
    for (size_t i = kSymbolBlockEntries - 1; i-- > 0;) {
      block[i].next = t.free_list;
      t.free_list = &block[i];
      ++t.free_count;
    }
    return &block[kSymbolBlockEntries - 1];
  }
  Slot* slot = slot_of(t.free_list);
  t.free_list = slot->next;
  --t.free_count;
  return slot;
}

// Releases the value and the name and puts the slot on the free list.
void release_slot(Table& t, Slot* slot) {
  slot->name.clear();
  slot->name.shrink_to_fit();
  slot->text.reset();
  slot->list.clear();
  slot->patterns.clear();
  slot->number = 0;
  slot->commands.clear();
  slot->kind_word = 0;
  slot->prev = nullptr;
  slot->in_use = false;
  slot->next = t.free_list;
  t.free_list = slot;
  ++t.free_count;
}

void link_before(Chain& chain, Slot* slot, Slot* before) {
  Slot* prev = before ? before->prev : chain.last;
  slot->prev = prev;
  slot->next = before;
  if (prev)
    prev->next = slot;
  else
    chain.head = slot;
  if (before)
    before->prev = slot;
  else
    chain.last = slot;
}

void unlink(Chain& chain, Slot* slot) {
  Slot* prev = slot->prev;
  Slot* next = slot_of(slot->next);
  if (prev)
    prev->next = next;
  else
    chain.head = next;
  if (next)
    next->prev = prev;
  else
    chain.last = prev;
}

// The chain walk as described: from start on, compare each name; the macro comparison
// stops at the first greater name. Used only when `after` lies outside the asked chain.
Symbol* walk(Symbol* start, std::string_view name, bool macro) {
  for (Symbol* e = start; e; e = e->next) {
    if (macro) {
      int c = std::string_view(e->name).compare(name);
      if (c == 0) return e;
      if (c > 0) return nullptr;
    } else if (platform::equal_ignoring_case(e->name, name)) {
      return e;
    }
  }
  return nullptr;
}

}  // namespace

SymbolTable::SymbolTable(diag::Reporter& run_reporter) : data(std::make_unique<Data>()), reporter(run_reporter) {}
SymbolTable::~SymbolTable() = default;

void symtab_init(SymbolTable& symbols) {
  Table& t = *symbols.data;
  for (Chain& chain : t.chains) {
    Symbol* e = chain.head;
    while (e) {
      Symbol* next = e->next;
      release_slot(*symbols.data, slot_of(e));
      e = next;
    }
    chain.head = nullptr;
    chain.last = nullptr;
    chain.macros.clear();
    chain.folded.clear();
  }
  ++t.generation;
}

Symbol* sym_lookup(SymbolTable& symbols, std::string_view name, uint16_t kind, const Symbol* after) {
  Chain& chain = chain_of(*symbols.data, kind);
  bool macro = (kind & KIND_MACRO) != 0;
  if (after) {
    const Slot* a = slot_of(after);
    if (!a->in_use) return nullptr;
    if (&chain_of(*symbols.data, a->kind_word) != &chain) return walk(a->next, name, macro);
  }
  if (is_macro_chain(chain)) {
    MacroIndex::iterator it;
    if (after && std::string_view(after->name) >= name)
      it = std::next(slot_of(after)->macro_pos);
    else
      it = chain.macros.lower_bound(name);
    if (it != chain.macros.end() && it->first == name) return it->second;
    return nullptr;
  }
  auto found = chain.folded.find(fold(name));
  if (found == chain.folded.end()) return nullptr;
  const std::vector<Slot*>& slots = found->second;
  if (!after) return slots.front();
  uint64_t order = slot_of(after)->order;
  auto it = std::upper_bound(slots.begin(), slots.end(), order,
                             [](uint64_t o, const Slot* s) { return o < s->order; });
  return it == slots.end() ? nullptr : *it;
}

Symbol* sym_next(SymbolTable& symbols, uint16_t kind, const Symbol* after) {
  if (!after) return chain_of(*symbols.data, kind).head;
  return after->next;
}

Symbol* sym_insert(SymbolTable& symbols, std::string_view name, uint16_t kind) {
  Chain& chain = chain_of(*symbols.data, kind);
  Table& t = *symbols.data;
  Slot* slot = take_slot(*symbols.data);
  slot->name.assign(name);
  slot->kind_word = kind;
  slot->order = ++t.next_order;
  slot->in_use = true;
  if (is_macro_chain(chain)) {
    auto hint = chain.macros.lower_bound(name);
    Slot* before = hint == chain.macros.end() ? nullptr : hint->second;
    slot->macro_pos = chain.macros.emplace_hint(hint, slot->name, slot);
    link_before(chain, slot, before);
  } else {
    link_before(chain, slot, nullptr);
    chain.folded[fold(name)].push_back(slot);
  }
  changed(*symbols.data, kind);
  return slot;
}

Symbol* sym_find_or_insert(SymbolTable& symbols, std::string_view name, uint16_t kind) {
  Symbol* entry = sym_lookup(symbols, name, kind);
  if (!entry) return sym_insert(symbols, name, kind);
  // The caller usually changes the value next.
  changed(*symbols.data, kind);
  return entry;
}

Symbol* sym_set_string(SymbolTable& symbols, std::string_view name, std::string_view value, uint16_t kind) {
  Symbol* entry = sym_lookup(symbols, name, kind);
  if (!entry) entry = sym_insert(symbols, name, kind);
  entry->text = std::string(value);
  changed(*symbols.data, kind);
  return entry;
}

void sym_set_word(SymbolTable& symbols, std::string_view name, uint16_t number, uint16_t kind) {
  Symbol* entry = sym_find_or_insert(symbols, name, kind);
  entry->number = number;
  changed(*symbols.data, kind);
}

void sym_add_pattern(SymbolTable& symbols, std::string_view name, std::string_view pattern, uint16_t kind,
                     bool append) {
  Symbol* entry = sym_lookup(symbols, name, kind);
  if (!entry) entry = sym_insert(symbols, name, kind);
  if (!append) entry->patterns.clear();
  std::string error;
  regex::PatternPtr compiled = regex::regex_compile(pattern, &error);
  if (!compiled)
    diag::report_fatal(symbols.reporter, 1, diag::Msg::SymPatternError, diag::kProgramName, error, pattern);
  entry->patterns.push_back(std::shared_ptr<const regex::Pattern>(std::move(compiled)));
  changed(*symbols.data, kind);
}

void sym_delete(SymbolTable& symbols, Symbol* entry) {
  if (!entry) return;
  Slot* slot = slot_of(entry);
  if (!slot->in_use) return;
  Chain& chain = chain_of(*symbols.data, slot->kind_word);
  unlink(chain, slot);
  if (is_macro_chain(chain)) {
    chain.macros.erase(slot->macro_pos);
  } else {
    auto found = chain.folded.find(fold(slot->name));
    std::vector<Slot*>& slots = found->second;
    slots.erase(std::find(slots.begin(), slots.end(), slot));
    if (slots.empty()) chain.folded.erase(found);
  }
  uint16_t kind = slot->kind_word;
  release_slot(*symbols.data, slot);
  changed(*symbols.data, kind);
}

uint64_t attribute_generation(const SymbolTable& symbols) { return symbols.data->generation; }

void note_attribute_change(SymbolTable& symbols) { ++symbols.data->generation; }

SymtabStats symtab_stats(const SymbolTable& symbols) {
  const Table& t = *symbols.data;
  return SymtabStats{t.blocks.size(), t.free_count};
}

}  // namespace ardvex::core
