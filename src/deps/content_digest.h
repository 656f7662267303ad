// A 128-bit digest of a file's bytes, fed in pieces of any size: the makefile commit keeps
// it instead of the old content, to tell whether the makefile is still what was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ardvex::deps {

class ContentDigest {
 public:
  // Adds bytes; the digest of the whole does not depend on how it was cut into pieces.
  void add(std::string_view bytes);
  // Bytes added so far.
  uint64_t size() const { return size_; }
  bool operator==(const ContentDigest& other) const;

 private:
  void mix(uint64_t word);
  uint64_t a_ = 0x9E3779B97F4A7C15ull;
  uint64_t b_ = 0xC2B2AE3D27D4EB4Full;
  uint64_t pending_ = 0;  // the bytes of an unfinished 8-byte word, lowest first
  unsigned pending_bytes_ = 0;
  uint64_t size_ = 0;
};

}  // namespace ardvex::deps
