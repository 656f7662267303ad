// The dependency store.
//
// Everything the scans find is kept in the run's virtual file, in records appended at its
// end and linked by their 32-bit positions (STORE_NONE for "none"):
//
//   list segment:       next | size | numbers (size bytes)
//   dependency record:  next | list head | list tail | length | name bytes
//
// The fixed fields are 32 bits wide. A segment holds name numbers of the run's name table,
// which keeps every distinct name once (in memory, as the index that gives the numbers
// needs it anyway): a reader that merges a stored list into another skips every string
// comparison, and the makefile writer takes each name's text from the table. A list is
// written in one piece when it is complete, as one segment whose next field names the
// segment of another stored list that holds its rest (store_list_onto), or none. The
// numbers of a segment are written as the difference to the one before (the first to
// zero), folded to an unsigned value and cut into groups of seven bits, low first, with
// the top bit set on every group but the last: the names of a list were mostly numbered
// together, when the scan first met them, so most take one or two bytes instead of four.
// Records keep their names in full, of any length.
//
// I/O goes through the virtual file in whole records or segments, never field by field;
// the only field rewritten later is the next field of a chain's last record. Reads go
// through a window of the file: a whole segment is brought in with one read, a record with
// a little read-ahead; the window is dropped at every write. Every seek, read and write is
// checked (the checked forms of vm/vfs.h): a failure ends the run before anything reaches
// the makefile.
#include "deps/store.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "deps/scan_index.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "vm/vfs.h"

namespace ardvex::deps {

namespace {

constexpr uint32_t kSegmentHeader = 8;  // next, size
constexpr size_t kMaxNumberBytes = 5;   // a 32-bit number in groups of seven bits
constexpr uint32_t kRecordHeader = 16;  // next, head, tail, length
// Bytes read at a record or segment whose size is not known yet: most headers and names fit.
constexpr uint32_t kReadAhead = 512;

// The texts of the names by number, one after the other in chunks that never move: each
// text costs its bytes and its length, and one pointer in pages of pointers, where a string
// object apiece costs its own size and, for most paths, an allocation of its own.
class NameTexts {
 public:
  size_t size() const { return count_; }
  std::string_view operator[](uint32_t id) const {
    const char* at = pages_[id / kPage][id % kPage];
    uint32_t length;
    std::memcpy(&length, at, sizeof length);
    return {at + sizeof length, length};
  }
  void push_back(std::string_view text) {
    const size_t need = sizeof(uint32_t) + text.size();
    if (room_ < need) {
      const size_t size = std::max(need, kChunk);
      chunks_.push_back(std::make_unique<char[]>(size));
      next_ = chunks_.back().get();
      room_ = size;
    }
    const uint32_t length = static_cast<uint32_t>(text.size());
    std::memcpy(next_, &length, sizeof length);
    if (!text.empty()) std::memcpy(next_ + sizeof length, text.data(), text.size());
    if (count_ % kPage == 0) pages_.push_back(std::make_unique<const char*[]>(kPage));
    pages_.back()[count_ % kPage] = next_;
    ++count_;
    next_ += need;
    room_ -= need;
  }
  void clear() {
    chunks_.clear();
    pages_.clear();
    count_ = room_ = 0;
    next_ = nullptr;
  }

 private:
  static constexpr size_t kChunk = 64 * 1024;
  static constexpr size_t kPage = 4096;
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::vector<std::unique_ptr<const char*[]>> pages_;
  size_t count_ = 0;
  char* next_ = nullptr;
  size_t room_ = 0;
};

// The names by number, and an index from text to number: open addressing in one array
// whose slots hold the low half of the text's hash and its number, so that a lookup
// touches the slot and, where the halves agree, the text. At most three quarters of the
// slots are used: with over a hundred thousand names the index stays two megabytes.
struct NameTable {
  struct Slot {
    uint32_t hash = 0;
    uint32_t number = kFree;
  };
  static constexpr uint32_t kFree = 0xFFFFFFFFu;
  NameTexts texts;          // the names by number
  std::vector<Slot> slots;  // a power of two in size

  size_t slot_of(std::string_view name, uint32_t hash) const {
    const size_t mask = slots.size() - 1;
    size_t i = hash & mask;
    while (slots[i].number != kFree &&
           !(slots[i].hash == hash && texts[slots[i].number] == name))
      i = (i + 1) & mask;
    return i;
  }
  bool full() const { return (texts.size() + 1) * 4 > slots.size() * 3; }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots);
    slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kFree) continue;
      size_t i = slot.hash & mask;
      while (slots[i].number != kFree) i = (i + 1) & mask;  // the names differ
      slots[i] = slot;
    }
  }
};

// The window of the virtual file that reads are served from.
struct Window {
  uint32_t start = 0;
  std::vector<char> data;
  bool valid = false;
};

}  // namespace

// Everything the store keeps between calls.
struct StoreState {
  vm::Pool* pool = nullptr;  // the run's pool, which holds the virtual file
  int handle = -1;           // the virtual file
  NameTable names;
  RecordChain targets;
  RecordChain cache;
  // The names the target chain lists: a flag by name number, and the names in the order
  // they were first listed.
  std::vector<uint8_t> listed;
  std::vector<uint32_t> listed_order;
  std::vector<uint32_t> listed_first;
  std::vector<uint32_t> listed_targets;
  Window window;
  std::vector<char> scratch;  // serialised records and lists on their way out
};

Store::Store() : state_(std::make_unique<StoreState>()) {}

Store::~Store() = default;

namespace {

// A read that finds fewer bytes than a record or list needs: the store is damaged.
[[noreturn]] void store_damaged(StoreState& st) {
  diag::report_fatal(st.pool->reporter, 1, diag::Msg::VfsFailed, diag::kProgramName,
                     vm::vfs_file_name(*st.pool, st.handle), vm::vfs_errno(*st.pool));
}

void put32(char* at, uint32_t value) { std::memcpy(at, &value, 4); }
uint32_t get32(const char* at) {
  uint32_t value;
  std::memcpy(&value, at, 4);
  return value;
}

// Appends size bytes at the end of the file; returns their position.
uint32_t append_bytes(StoreState& st, const char* data, size_t size) {
  st.window.valid = false;
  return vm::vfs_append(*st.pool, st.handle, data, static_cast<unsigned>(size));
}

// Makes the window cover [position, position + size): reads size bytes there, or
// read_ahead bytes when that is more (and the file has them).
void fill_window(StoreState& st, uint32_t position, size_t size, size_t read_ahead) {
  size_t want = size > read_ahead ? size : read_ahead;
  st.window.valid = false;
  st.window.data.resize(want);
  unsigned got = vm::vfs_read_at(*st.pool, st.handle, position, st.window.data.data(), static_cast<unsigned>(want));
  if (got < size) store_damaged(st);
  st.window.data.resize(got);
  st.window.start = position;
  st.window.valid = true;
}

// The bytes [position, position + size) of the file, valid until the next store call.
// A record or segment header is read with a little read-ahead; a segment's numbers are
// read as a whole, so that walking them needs no further read.
const char* bytes_at(StoreState& st, uint32_t position, size_t size, size_t read_ahead = kReadAhead) {
  if (position == STORE_NONE || size > STORE_NONE - position) store_damaged(st);
  if (!st.window.valid || position < st.window.start ||
      position - st.window.start + size > st.window.data.size())
    fill_window(st, position, size, read_ahead);
  return st.window.data.data() + (position - st.window.start);
}

// Calls visit(number) for each name of the list that starts at the segment head. A number
// outside the name table, or a segment that ends inside a number, means the store does not
// hold what was written: the run ends.
template <typename Visit>
void walk_list(StoreState& st, uint32_t head, Visit visit) {
  const size_t count = st.names.texts.size();
  for (uint32_t position = head; position != STORE_NONE;) {
    const char* header = bytes_at(st, position, kSegmentHeader);
    const uint32_t next = get32(header);
    const uint32_t size = get32(header + 4);
    if (size > STORE_NONE - position - kSegmentHeader) store_damaged(st);
    const unsigned char* at =
        reinterpret_cast<const unsigned char*>(bytes_at(st, position + kSegmentHeader, size));
    const unsigned char* const end = at + size;
    uint32_t number = 0;
    while (at < end) {
      // Most steps take one byte.
      uint32_t folded = *at++;
      if (folded & 0x80) {
        folded &= 0x7F;
        for (unsigned shift = 7;; shift += 7) {
          if (at == end || shift > 28) store_damaged(st);
          const unsigned char byte = *at++;
          folded |= static_cast<uint32_t>(byte & 0x7F) << shift;
          if (!(byte & 0x80)) break;
        }
      }
      // Unfolded: even values are steps up, odd ones steps down.
      number += (folded & 1) ? ~(folded >> 1) : (folded >> 1);
      if (number >= count) store_damaged(st);
      visit(number);
    }
    position = next;
  }
}

// Appends number, as the step from previous, to out (see the top of the file).
char* put_number(char* out, uint32_t previous, uint32_t number) {
  const uint32_t step = number - previous;
  uint32_t folded = (step & 0x80000000u) ? ((~step) << 1) | 1 : step << 1;
  while (folded >= 0x80) {
    *out++ = static_cast<char>((folded & 0x7F) | 0x80);
    folded >>= 7;
  }
  *out++ = static_cast<char>(folded);
  return out;
}

}  // namespace

uint32_t name_id(Store& store, std::string_view name) {
  StoreState& st = store.state();
  NameTable& table = st.names;
  if (table.full()) table.grow();
  const uint32_t hash = static_cast<uint32_t>(mix64(std::hash<std::string_view>{}(name)));
  NameTable::Slot& slot = table.slots[table.slot_of(name, hash)];
  if (slot.number != NameTable::kFree) return slot.number;
  const uint32_t id = static_cast<uint32_t>(table.texts.size());
  if (id == NameTable::kFree) store_damaged(st);
  table.texts.push_back(name);
  slot.hash = hash;
  slot.number = id;
  return id;
}

std::string_view name_text(Store& store, uint32_t id) { return store.state().names.texts[id]; }

size_t name_count(Store& store) { return store.state().names.texts.size(); }

ListRef store_list(Store& store, const NameList& list) { return store_list_onto(store, list, list.size(), ListRef{}); }

ListRef store_list_onto(Store& store, const NameList& list, size_t count, const ListRef& tail) {
  StoreState& st = store.state();
  if (count == 0) return tail;
  const size_t most = kSegmentHeader + count * kMaxNumberBytes;
  if (st.scratch.size() < most) st.scratch.resize(most);
  char* const segment = st.scratch.data();
  char* out = segment + kSegmentHeader;
  uint32_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    out = put_number(out, previous, list.ids()[i]);
    previous = list.ids()[i];
  }
  const size_t size = static_cast<size_t>(out - segment);
  if (size > STORE_NONE) store_damaged(st);
  put32(segment, tail.head);
  put32(segment + 4, static_cast<uint32_t>(size - kSegmentHeader));
  const uint32_t position = static_cast<uint32_t>(vm::vfs_seek(*st.pool, st.handle, 0, 2));
  if (append_bytes(st, segment, size) != position) store_damaged(st);
  ListRef ref;
  ref.head = position;
  if (tail.empty()) {
    ref.tail = position;
    ref.end = position + static_cast<uint32_t>(size);
  } else {
    ref.tail = tail.tail;
  }
  return ref;
}

void read_list(Store& store, const ListRef& list, NameList& into) {
  StoreState& st = store.state();
  if (list.empty()) return;
  // A list in one segment comes into the window with one read.
  if (list.end != STORE_NONE && list.end > list.head) bytes_at(st, list.head, list.end - list.head, 0);
  walk_list(st, list.head, [&](uint32_t number) { into.add(number); });
}

uint32_t record_append(Store& store, RecordChain& chain, std::string_view name, const ListRef& list) {
  StoreState& st = store.state();
  size_t size = kRecordHeader + name.size();
  if (st.scratch.size() < size) st.scratch.resize(size);
  char* record = st.scratch.data();
  put32(record, STORE_NONE);
  put32(record + 4, list.head);
  put32(record + 8, list.tail);
  put32(record + 12, static_cast<uint32_t>(name.size()));
  std::memcpy(record + kRecordHeader, name.data(), name.size());
  uint32_t position = append_bytes(st, st.scratch.data(), size);
  if (chain.tail != STORE_NONE) {
    char next[4];
    put32(next, position);
    st.window.valid = false;
    vm::vfs_write_at(*st.pool, st.handle, chain.tail, next, 4);
  } else {
    chain.head = position;
  }
  chain.tail = position;
  return position;
}

void target_append(Store& store, std::string_view target, const NameList& list) {
  StoreState& st = store.state();
  ListRef ref = store_list(store, list);
  record_append(store, st.targets, target, ref);
  if (list.empty()) return;
  const uint32_t ordinal = static_cast<uint32_t>(st.listed_targets.size());
  st.listed_targets.push_back(name_id(store, target));
  for (uint32_t id : list.ids()) {
    if (id >= st.listed.size()) st.listed.resize(std::max<size_t>(name_count(store), id + 1), 0);
    if (st.listed[id]) continue;
    st.listed[id] = 1;
    st.listed_order.push_back(id);
    st.listed_first.push_back(ordinal);
  }
}

const std::vector<uint32_t>& listed_names(Store& store) { return store.state().listed_order; }
const std::vector<uint32_t>& listed_first_target(Store& store) { return store.state().listed_first; }
const std::vector<uint32_t>& listed_targets(Store& store) { return store.state().listed_targets; }

RecordChain& target_chain(Store& store) { return store.state().targets; }
RecordChain& scan_cache_chain(Store& store) { return store.state().cache; }

StoredRecord read_record(Store& store, uint32_t position) {
  StoreState& st = store.state();
  StoredRecord record;
  const char* header = bytes_at(st, position, kRecordHeader);
  record.next = get32(header);
  record.head = get32(header + 4);
  record.tail = get32(header + 8);
  uint32_t length = get32(header + 12);
  const char* text = bytes_at(st, position + kRecordHeader, length);
  record.name.assign(text, length);
  return record;
}

std::vector<std::string> read_names(Store& store, uint32_t head) {
  StoreState& st = store.state();
  std::vector<std::string> result;
  // Segment by segment, each read with a little read-ahead.
  walk_list(st, head, [&](uint32_t number) { result.emplace_back(name_text(store, number)); });
  return result;
}

void for_each_target_ids(Store& store,
    const std::function<void(const std::string& target, const std::vector<uint32_t>& deps)>& visit) {
  StoreState& st = store.state();
  std::vector<uint32_t> deps;
  for (uint32_t position = st.targets.head; position != STORE_NONE;) {
    StoredRecord record = read_record(store, position);
    deps.clear();
    walk_list(st, record.head, [&](uint32_t number) { deps.push_back(number); });
    visit(record.name, deps);
    position = record.next;
  }
}

void for_each_target(Store& store,
    const std::function<void(const std::string& target, const std::vector<std::string>& deps)>& visit) {
  StoreState& st = store.state();
  std::vector<std::string> deps;
  for (uint32_t position = st.targets.head; position != STORE_NONE;) {
    StoredRecord record = read_record(store, position);
    size_t count = 0;
    walk_list(st, record.head, [&](uint32_t number) {
      const std::string_view text = name_text(store, number);
      if (count < deps.size())
        deps[count].assign(text);
      else
        deps.emplace_back(text);
      ++count;
    });
    deps.resize(count);
    visit(record.name, deps);
    position = record.next;
  }
}

void store_use_file(Store& store, vm::Pool& pool, int handle) {
  store.state().pool = &pool;
  store.state().handle = handle;
}

void store_reset(Store& store) {
  StoreState& st = store.state();
  NameTable& table = st.names;
  table.slots.clear();
  table.texts.clear();
  st.targets = RecordChain{};
  st.listed.clear();
  st.listed_order.clear();
  st.listed_first.clear();
  st.listed_targets.clear();
  st.cache = RecordChain{};
  st.window.valid = false;
}

}  // namespace ardvex::deps
