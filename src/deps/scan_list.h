// A dependency list while it is being built: name numbers in order of first appearance,
// each held once, with an in-memory index so that the "already listed?" test is one load
// and one bit test however long the list grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ardvex::deps {

// A set of name numbers as a bitset indexed by number. Name numbers are dense (0 up to the
// number of names), so the set takes one bit per name known, whatever its size: 12.5 KB
// for 100,000 names. It grows on demand to hold the largest number inserted.
class IdSet {
 public:
  // True when id was not in the set (it is now).
  bool insert(uint32_t id) {
    const size_t word = id >> 6;
    const uint64_t bit = uint64_t{1} << (id & 63);
    if (word >= words_.size()) grow(word);
    uint64_t& w = words_[word];
    if (w & bit) return false;
    w |= bit;
    return true;
  }
  bool contains(uint32_t id) const {
    const size_t word = id >> 6;
    return word < words_.size() && (words_[word] >> (id & 63) & 1) != 0;
  }
  // Empties the set, which holds exactly members: their words are cleared one by one
  // when they are few, the whole bitset at once when they are many.
  void clear(const std::vector<uint32_t>& members);
  void swap(IdSet& other) { words_.swap(other.words_); }

 private:
  friend class NameList;
  void grow(size_t word);

  std::vector<uint64_t> words_;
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
  // Appends every name of ids that this list does not hold, in their order.
  void add_all(const std::vector<uint32_t>& ids);
  void add_all(const NameList& other) { add_all(other.ids_); }
  void clear() {
    index_.clear(ids_);
    ids_.clear();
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
