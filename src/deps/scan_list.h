// A dependency list while it is being built: name numbers in order of first appearance,
// each held once, with an in-memory index so that the "already listed?" test is constant
// time however long the list grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ardvex::deps {

// A set of name numbers: open addressing with linear probing. Clearing is constant time
// (a new generation makes every slot empty), so one set serves many lists in turn.
class IdSet {
 public:
  // True when id was not in the set (it is now).
  bool insert(uint32_t id);
  bool contains(uint32_t id) const;
  void clear();
  void swap(IdSet& other) {
    slots_.swap(other.slots_);
    std::swap(used_, other.used_);
    std::swap(generation_, other.generation_);
  }

 private:
  struct Slot {
    uint32_t id = 0;
    uint32_t generation = 0;  // the slot is used when it equals the set's generation
  };
  void grow();
  size_t slot_of(uint32_t id) const;

  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t generation_ = 1;
};

// A dependency list: names (by number) in order, each once.
class NameList {
 public:
  // Appends id unless the list holds it; true when appended.
  bool add(uint32_t id) {
    if (!index_.insert(id)) return false;
    ids_.push_back(id);
    return true;
  }
  bool contains(uint32_t id) const { return index_.contains(id); }
  // Appends every name of other that this list does not hold, in other's order.
  void add_all(const NameList& other) {
    for (uint32_t id : other.ids_) add(id);
  }
  void clear() {
    ids_.clear();
    index_.clear();
  }
  // Exchanges the contents (and the allocated room) of two lists.
  void swap(NameList& other) {
    ids_.swap(other.ids_);
    index_.swap(other.index_);
  }
  bool empty() const { return ids_.empty(); }
  size_t size() const { return ids_.size(); }
  const std::vector<uint32_t>& ids() const { return ids_; }

 private:
  std::vector<uint32_t> ids_;
  IdSet index_;
};

}  // namespace ardvex::deps
