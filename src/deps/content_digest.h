// A 128-bit digest of a file's bytes, fed in pieces of any size: the makefile commit keeps
// it instead of the old content, to tell whether the makefile is still what was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ardvex::deps {

class ContentDigest {
 public:
  // Adds bytes; the digest of the whole does not depend on how it was cut into pieces.
  void add(std::string_view bytes);
  // Bytes added so far.
  uint64_t size() const { return size_; }
  bool operator==(const ContentDigest& other) const;
  // The digest as bytes (equal digests, equal bytes), to be kept beyond the run.
  std::string value() const;

 private:
  static constexpr int kLanes = 4;
  static constexpr size_t kStripe = 8 * kLanes;
  void mix(const unsigned char* stripe);
  uint64_t lanes_[kLanes] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull};
  unsigned char pending_[kStripe] = {};  // the bytes of an unfinished stripe
  size_t pending_bytes_ = 0;
  uint64_t size_ = 0;
};

}  // namespace ardvex::deps
