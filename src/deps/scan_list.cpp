#include "deps/scan_list.h"

#include <algorithm>

namespace ardvex::deps {

void IdSet::clear(const std::vector<uint32_t>& members) {
  // Clearing a word per member costs a store each; clearing the whole bitset costs a
  // store per 64 names. Walk the members only when that is the fewer stores.
  if (members.size() < words_.size()) {
    for (uint32_t id : members) words_[id >> 6] = 0;
  } else {
    std::fill(words_.begin(), words_.end(), 0);
  }
}

void IdSet::grow(size_t word) {
  // At least doubled, so that a list met with ever larger numbers grows in a few steps.
  words_.resize(std::max(word + 1, words_.size() * 2), 0);
}

bool NameList::add_small(uint32_t id) {
  if (contains(id)) return false;
  ids_.push_back(id);
  if (ids_.size() == kSmall)
    for (uint32_t held : ids_) index_.insert(held);
  return true;
}

void NameList::take_all(NameList& other) {
  if (ids_.size() >= kSmall || other.ids_.size() < 4 * kSmall) {
    add_all(other.ids_);
    return;
  }
  for (uint32_t id : ids_) {
    if (other.contains(id)) {
      add_all(other.ids_);
      return;
    }
  }
  swap(other);
  ids_.insert(ids_.begin(), other.ids_.begin(), other.ids_.end());
  for (uint32_t id : other.ids_) index_.insert(id);
}

void NameList::add_all(const std::vector<uint32_t>& ids) {
  if (&ids == &ids_) return;  // a list holds its own names
  size_t from = 0;
  while (ids_.size() < kSmall && from < ids.size()) add_small(ids[from++]);
  if (from == ids.size()) return;
  add_range(ids.data(), from, ids.size());
}

void NameList::add_all_spans(std::span<const uint32_t> ids, std::span<const uint32_t> heads) {
  size_t from = 0;
  while (ids_.size() < kSmall && from < ids.size()) add_small(ids[from++]);
  size_t head = 0;
  while (head < heads.size() && heads[head] < from) ++head;
  // The names before the first span still due, then span by span.
  add_range(ids.data(), from, head < heads.size() ? heads[head] : ids.size());
  for (; head < heads.size(); ++head) {
    const size_t start = heads[head];
    const size_t end = head + 1 < heads.size() ? heads[head + 1] : ids.size();
    if (index_.contains(ids[start])) continue;
    add_range(ids.data(), start, end);
  }
}

void NameList::add_range(const uint32_t* merged, size_t from, size_t total) {
  if (from >= total) return;
  // Most names of a merged list are held already: the loop keeps the bitset in locals
  // (the appends cannot move it) so that each name costs one load and one bit test; the
  // merged names are kept in locals too, since the appends could change what ids refers to
  // as far as the compiler can tell, which would load its bounds again for every name.
  uint64_t* words = index_.words_.data();
  size_t count = index_.words_.size();
  auto add_one = [&](uint32_t id) {
    const size_t word = id >> 6;
    const uint64_t bit = uint64_t{1} << (id & 63);
    if (word >= count) {
      index_.grow(word);
      words = index_.words_.data();
      count = index_.words_.size();
    }
    if (words[word] & bit) return;
    words[word] |= bit;
    ids_.push_back(id);
  };
  auto held = [&](uint32_t id) { return words[id >> 6] >> (id & 63); };
  size_t i = from;
  // Four names at a time with one test for all of them: in a run of names held already
  // (the common case) that is one branch per four names instead of one per name.
  for (; i + 4 <= total; i += 4) {
    const uint32_t a = merged[i], b = merged[i + 1], c = merged[i + 2], d = merged[i + 3];
    if ((std::max(std::max(a, b), std::max(c, d)) >> 6) < count &&
        (held(a) & held(b) & held(c) & held(d) & 1) != 0)
      continue;
    add_one(a);
    add_one(b);
    add_one(c);
    add_one(d);
  }
  for (; i < total; ++i) add_one(merged[i]);
}

}  // namespace ardvex::deps
