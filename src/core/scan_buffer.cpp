/*
 * Keeps text reversed, so work at its front happens at the back of the vectors, and keeps sorted
 * position lists beside it. Pushing a character records closers and brackets, and popping removes
 * the same records in step. Each bracket record is derived from the records already below it, so
 * the searches need one binary search and no text scan. Offsets from the front become stored
 * indexes, and back, through size() - 1 - x.
 */
#include "core/scan_buffer.h"

#include <algorithm>

namespace ardvex::core {

void ScanBuffer::push_front(char c) {
  size_t index = reversed_.size();
  reversed_.push_back(c);
  if (c == ')') parens_.push_back(index);
  if (c == '}') braces_.push_back(index);
  if (c == ']') {
    brackets_.push_back({index, static_cast<std::ptrdiff_t>(brackets_.size()), 0});
  } else if (c == '[') {
    // The count started here meets the "]" that the rest's count met first: that one
    // closes this "[", and the count goes on with what a count started after it meets.
    Bracket rest = brackets_.empty() ? Bracket{0, -1, 0} : brackets_.back();
    if (rest.first_unmatched < 0) {
      brackets_.push_back({index, -1, rest.open + 1});
    } else {
      // In "[a]b]" the "[" skips the "]" after a, takes over the state behind it and so records
      // the last "]" as its first unmatched one.
      size_t closing = static_cast<size_t>(rest.first_unmatched);
      Bracket after = closing == 0 ? Bracket{0, -1, 0} : brackets_[closing - 1];
      size_t open = after.first_unmatched < 0 ? after.open : 0;
      brackets_.push_back({index, after.first_unmatched, open});
    }
  }
}

void ScanBuffer::push_front(std::string_view text) {
  // Goes from last to first so that the text reads in its own order afterwards.
  for (size_t i = text.size(); i-- > 0;) push_front(text[i]);
}

void ScanBuffer::pop_front(size_t count) {
  for (; count > 0 && !reversed_.empty(); --count) {
    size_t index = reversed_.size() - 1;
    if (!parens_.empty() && parens_.back() == index) parens_.pop_back();
    if (!braces_.empty() && braces_.back() == index) braces_.pop_back();
    // A record refers to no later entry than itself, so dropping the last one leaves the others
    // valid.
    if (!brackets_.empty() && brackets_.back().index == index) brackets_.pop_back();
    reversed_.pop_back();
  }
}

std::string ScanBuffer::substr(size_t offset, size_t count) const {
  std::string out;
  out.reserve(count);
  // at() does no range check, so offset + count must not exceed size().
  for (size_t i = 0; i < count; ++i) out.push_back(at(offset + i));
  return out;
}

std::string ScanBuffer::take() {
  std::string out(reversed_.rbegin(), reversed_.rend());
  reversed_.clear();
  parens_.clear();
  braces_.clear();
  brackets_.clear();
  return out;
}

size_t ScanBuffer::find_close(char close, size_t from) const {
  // Also keeps the unsigned subtraction below from wrapping, for instance on an empty buffer.
  if (from >= size()) return npos;
  const std::vector<size_t>& where = close == ')' ? parens_ : braces_;
  size_t limit = size() - 1 - from;  // index of the character at offset from
  auto it = std::upper_bound(where.begin(), where.end(), limit);
  // Later text has smaller indexes, so the nearest closer is the largest index not above limit. In
  // "a)b)" with from 2, limit is 1, the entry found is 0 and the result is 3.
  if (it == where.begin()) return npos;
  return size() - 1 - *(it - 1);
}

size_t ScanBuffer::find_call_end(size_t from) const {
  if (from >= size()) return size();
  size_t limit = size() - 1 - from;
  auto it = std::upper_bound(brackets_.begin(), brackets_.end(), limit,
                             [](size_t i, const Bracket& b) { return i < b.index; });
  if (it == brackets_.begin()) return size();  // no bracket from there on
  const Bracket& state = *(it - 1);
  if (state.first_unmatched >= 0)
    return size() - 1 - brackets_[static_cast<size_t>(state.first_unmatched)].index;
  return state.open == 0 ? size() : npos;
}

}  // namespace ardvex::core
