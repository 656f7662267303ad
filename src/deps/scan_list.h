// A dependency list while it is being built: name numbers in order of first appearance,
// each held once, with an in-memory index so that the "already listed?" test is one load
// and one bit test however long the list grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

// A dependency list: names (by number) in order, each once. A list of a few names is
// searched name by name and keeps no index: a bitset takes a bit for every name known,
// which a deep chain of includes would pay for at every level.
class NameList {
 public:
  // Appends id unless the list holds it; true when appended.
  bool add(uint32_t id) {
    if (ids_.size() < kSmall) return add_small(id);
    if (!index_.insert(id)) return false;
    ids_.push_back(id);
    return true;
  }
  bool contains(uint32_t id) const {
    if (ids_.size() < kSmall) {
      for (uint32_t held : ids_)
        if (held == id) return true;
      return false;
    }
    return index_.contains(id);
  }
  // Appends every name of ids that this list does not hold, in their order.
  void add_all(const std::vector<uint32_t>& ids);
  // The same for a list made depth first whose names from heads[j] up to heads[j + 1] (the
  // last up to the end) were first met below the name at heads[j], for a caller who knows
  // that this list holds everything below each name it holds: a span whose first name is
  // held adds nothing and is passed over whole.
  void add_all_spans(std::span<const uint32_t> ids, std::span<const uint32_t> heads);
  void add_all(const NameList& other) { add_all(other.ids_); }
  // The same as add_all(other), leaving other with unspecified contents: a short list
  // that other's names all follow takes over other's room, and its own few names go in
  // front, so that a chain of includes is not copied again at every level.
  void take_all(NameList& other);
  void clear() {
    if (ids_.size() >= kSmall) index_.clear(ids_);
    ids_.clear();
  }
  // Empties the list and gives its room back.
  void release() {
    std::vector<uint32_t>().swap(ids_);
    IdSet().swap(index_);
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
  static constexpr size_t kSmall = 8;  // lists shorter than this keep no index
  // add() for a list without an index; the index is made when the list reaches kSmall.
  bool add_small(uint32_t id);
  // add_all() of the names [from, to) of merged, for a list that keeps its index.
  void add_range(const uint32_t* merged, size_t from, size_t to);

  std::vector<uint32_t> ids_;
  IdSet index_;
};

}  // namespace ardvex::deps
