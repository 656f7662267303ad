// A hash map from small fixed-size keys to 32-bit numbers, open addressing with linear
// probing in one array: a lookup costs one or two cache lines however large the map grows,
// where a node-based map chases a pointer per step. The scan makes a few such lookups per
// include line over hundreds of thousands of names, so this is where their cost is kept low.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ardvex::deps {

// Spreads the bits of a 64-bit number (the splitmix64 finaliser).
inline uint64_t mix64(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Key must be equality-comparable and cheap to copy; Hash gives a well-spread 64-bit value.
template <typename Key, typename Hash>
class FlatMap {
 public:
  // The number under key, or null. Valid until the next insert.
  const uint32_t* find(const Key& key) const {
    if (used_ == 0) return nullptr;
    const Slot& slot = slots_[slot_of(key)];
    return slot.used ? &slot.value : nullptr;
  }
  // The number under key, inserting value first when there is none; true when inserted.
  // The pointer is valid until the next insert.
  std::pair<uint32_t*, bool> insert(const Key& key, uint32_t value) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    Slot& slot = slots_[slot_of(key)];
    if (slot.used) return {&slot.value, false};
    slot.key = key;
    slot.value = value;
    slot.used = true;
    ++used_;
    return {&slot.value, true};
  }
  size_t size() const { return used_; }
  void clear() {
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    Key key{};
    uint32_t value = 0;
    bool used = false;
  };

  size_t slot_of(const Key& key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(Hash{}(key)) & mask;
    while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & mask;
    return i;
  }

  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old)
      if (slot.used) slots_[slot_of(slot.key)] = slot;
  }

  std::vector<Slot> slots_;  // a power of two in size, at most three quarters used
  size_t used_ = 0;
};

// The hash of a 64-bit key.
struct Hash64 {
  uint64_t operator()(uint64_t key) const { return mix64(key); }
};

}  // namespace ardvex::deps
