// Two independent multiply-rotate lanes over the bytes taken as little-endian 8-byte words:
// fast enough to be computed while a makefile of hundreds of megabytes is read, and wide
// enough that a different content with the same digest does not happen by accident.
#include "deps/content_digest.h"

#include <cstring>

namespace ardvex::deps {

namespace {
inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void ContentDigest::mix(uint64_t word) {
  a_ = rotl(a_ ^ (word * 0x87C37B91114253D5ull), 31) * 0x4CF5AD432745937Full;
  b_ = rotl(b_ + (word ^ (word >> 29)) * 0x9FB21C651E98DF25ull, 27) * 0xFF51AFD7ED558CCDull + a_;
}

void ContentDigest::add(std::string_view bytes) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  size_ += n;
  while (n > 0 && pending_bytes_ != 0) {
    pending_ |= uint64_t{*p++} << (8 * pending_bytes_);
    --n;
    if (++pending_bytes_ == 8) {
      mix(pending_);
      pending_ = 0;
      pending_bytes_ = 0;
    }
  }
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word = 0;
    for (int k = 7; k >= 0; --k) word = (word << 8) | p[k];
    mix(word);
  }
  for (; n > 0; --n) pending_ |= uint64_t{*p++} << (8 * pending_bytes_++);
}

bool ContentDigest::operator==(const ContentDigest& other) const {
  return size_ == other.size_ && a_ == other.a_ && b_ == other.b_ && pending_ == other.pending_;
}

}  // namespace ardvex::deps
