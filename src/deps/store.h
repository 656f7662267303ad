// The dependency store in the virtual file: dependency lists (segments of name numbers),
// target records and the target chain of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "deps/scan_list.h"

namespace ardvex::vm {
class Pool;
}

namespace ardvex::deps {

struct StoreState;  // deps/store.cpp

// The dependency store of a run (see deps/store.cpp): its name table, its chains and the
// window of the virtual file it reads through.
class Store {
 public:
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  StoreState& state() { return *state_; }

 private:
  std::unique_ptr<StoreState> state_;
};

// Walks the target chain in order: each target's name and its dependency names.
void for_each_target(Store& store,
    const std::function<void(const std::string& target, const std::vector<std::string>& deps)>& visit);
// The same walk with the dependency names as name numbers (name_text gives each text): a
// writer that formats each distinct name once, and keeps the result by number, need not
// copy or scan the same text again for every target that lists it.
void for_each_target_ids(Store& store,
    const std::function<void(const std::string& target, const std::vector<uint32_t>& deps)>& visit);

// Position value that means "none".
constexpr uint32_t STORE_NONE = 0xFFFFFFFFu;

// Where a list stands in the store: its first and last segment, and the position just after
// its first segment when that holds all of it (STORE_NONE when it goes on into the
// segments of another stored list, store_list_onto).
struct ListRef {
  uint32_t head = STORE_NONE;
  uint32_t tail = STORE_NONE;
  uint32_t end = STORE_NONE;
  bool empty() const { return head == STORE_NONE; }
};

// A chain of dependency records, held as its first and last record.
struct RecordChain {
  uint32_t head = STORE_NONE;
  uint32_t tail = STORE_NONE;
};

// The run's names: every distinct name (dependency name or scanned path) gets a number,
// compared exactly. The numbers live as long as the store, and so do the texts name_text
// gives (they never move).
uint32_t name_id(Store& store, std::string_view name);
std::string_view name_text(Store& store, uint32_t id);
size_t name_count(Store& store);

// Writes list into the store as one segment and returns where it stands (an empty list
// writes nothing). A failure of the virtual file ends the run.
ListRef store_list(Store& store, const NameList& list);
// Writes the first count names of list into the store, the last of them leading on to the
// stored list tail, which holds the rest of list: a list that ends with the whole list of
// another costs the store only its own first names.
ListRef store_list_onto(Store& store, const NameList& list, size_t count, const ListRef& tail);
// Appends to into every name of the stored list that into does not hold yet, in order.
void read_list(Store& store, const ListRef& list, NameList& into);
// Appends a dependency record (name and list) at the end of chain; returns its position.
uint32_t record_append(Store& store, RecordChain& chain, std::string_view name, const ListRef& list);
// Stores list and appends a record naming target to the target chain of the run.
void target_append(Store& store, std::string_view target, const NameList& list);
// Every name that the lists of the target chain hold, once, in the order of first
// appearance along the chain: what a writer must be able to write (checked once per name,
// not once per listing) and the order .PHONY_HEADERS rules are written in.
const std::vector<uint32_t>& listed_names(Store& store);
// For each of listed_names(), the ordinal in listed_targets() of the first target listing it.
const std::vector<uint32_t>& listed_first_target(Store& store);
// The targets of the chain whose list is not empty, by name number, in chain order.
const std::vector<uint32_t>& listed_targets(Store& store);

// The target chain of the run and the chain of scan-cache records.
RecordChain& target_chain(Store& store);
RecordChain& scan_cache_chain(Store& store);

// A dependency record as read back from the store.
struct StoredRecord {
  uint32_t next = STORE_NONE;
  uint32_t head = STORE_NONE;
  uint32_t tail = STORE_NONE;
  std::string name;
};
// Reads the record at position (for walks over a chain).
StoredRecord read_record(Store& store, uint32_t position);
// The names of the list whose first segment is at head, following the next fields.
std::vector<std::string> read_names(Store& store, uint32_t head);

// Forgets every name, list and chain: the store starts afresh in the virtual file that
// store_use_file named (written from its current end on). The scan cache refers
// to the store: once files have been scanned, reset both with scan_reset (deps/scan.h), or
// start with a new deps::Engine.
void store_reset(Store& store);

// The run's virtual file, in pool; set before the first store call.
void store_use_file(Store& store, vm::Pool& pool, int handle);

}  // namespace ardvex::deps
