#include "deps/scan_list.h"

namespace ardvex::deps {

namespace {
// Spreads consecutive numbers over the table (Fibonacci hashing).
inline size_t mix(uint32_t id) { return static_cast<size_t>(id * 2654435769u); }
}  // namespace

size_t IdSet::slot_of(uint32_t id) const {
  size_t mask = slots_.size() - 1;
  size_t i = mix(id) & mask;
  while (slots_[i].generation == generation_ && slots_[i].id != id) i = (i + 1) & mask;
  return i;
}

bool IdSet::contains(uint32_t id) const {
  if (slots_.empty()) return false;
  const Slot& slot = slots_[slot_of(id)];
  return slot.generation == generation_;
}

bool IdSet::insert(uint32_t id) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  Slot& slot = slots_[slot_of(id)];
  if (slot.generation == generation_) return false;
  slot.id = id;
  slot.generation = generation_;
  ++used_;
  return true;
}

void IdSet::clear() {
  used_ = 0;
  if (++generation_ == 0) {
    // The generation counter wrapped: old stamps could look current again.
    for (Slot& slot : slots_) slot.generation = 0;
    generation_ = 1;
  }
}

void IdSet::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  uint32_t old_generation = generation_;
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  generation_ = 1;
  used_ = 0;
  for (const Slot& slot : old) {
    if (slot.generation != old_generation) continue;
    Slot& target = slots_[slot_of(slot.id)];
    target.id = slot.id;
    target.generation = generation_;
    ++used_;
  }
}

}  // namespace ardvex::deps
