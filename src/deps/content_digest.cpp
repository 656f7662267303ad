// Four independent multiply-rotate lanes over the bytes taken as little-endian 8-byte words,
// a 32-byte stripe at a time: the lanes do not wait for one another, so the digest keeps up
// with reading a makefile of hundreds of megabytes, and 256 bits of state are wide enough
// that a different content with the same digest does not happen by accident.
#include "deps/content_digest.h"

#include <algorithm>
#include <cstring>

namespace ardvex::deps {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

inline uint64_t word_at(const unsigned char* p) {
  uint64_t word = 0;
  for (int k = 7; k >= 0; --k) word = (word << 8) | p[k];  // one load on little-endian hosts
  return word;
}

inline uint64_t lane_round(uint64_t lane, uint64_t word) {
  return rotl(lane + word * kPrime2, 31) * kPrime1;
}

}  // namespace

void ContentDigest::mix(const unsigned char* stripe) {
  for (int k = 0; k < kLanes; ++k) lanes_[k] = lane_round(lanes_[k], word_at(stripe + 8 * k));
}

void ContentDigest::add(std::string_view bytes) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  size_ += n;
  if (pending_bytes_ != 0) {
    const size_t take = std::min(n, kStripe - pending_bytes_);
    std::memcpy(pending_ + pending_bytes_, p, take);
    pending_bytes_ += take;
    p += take;
    n -= take;
    if (pending_bytes_ < kStripe) return;
    mix(pending_);
    pending_bytes_ = 0;
  }
  for (; n >= kStripe; p += kStripe, n -= kStripe) mix(p);
  if (n > 0) std::memcpy(pending_, p, n);
  pending_bytes_ = n;
}

bool ContentDigest::operator==(const ContentDigest& other) const {
  if (size_ != other.size_ || pending_bytes_ != other.pending_bytes_) return false;
  for (int k = 0; k < kLanes; ++k)
    if (lanes_[k] != other.lanes_[k]) return false;
  return std::memcmp(pending_, other.pending_, pending_bytes_) == 0;
}

std::string ContentDigest::value() const {
  std::string out(reinterpret_cast<const char*>(lanes_), sizeof lanes_);
  out.append(reinterpret_cast<const char*>(&size_), sizeof size_);
  out.append(reinterpret_cast<const char*>(pending_), pending_bytes_);
  return out;
}

}  // namespace ardvex::deps
