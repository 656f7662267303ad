// The part of a text that a right-to-left scan has already passed, with the two searches
// macro expansion makes in it (the closing character of a reference, the "]" of a call).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::core {

// Every edit of the scan happens at the front of the passed text, so the text is kept
// reversed: prepending and removing at the front are pushes and pops at the back of a
// string. Beside it the buffer keeps, for the closing characters and the brackets, just
// enough to answer the searches without reading the text: both cost no more than a
// binary search, so an expansion stays linear in what it reads and inserts.
class ScanBuffer {
 public:
  static constexpr size_t npos = std::string::npos;

  size_t size() const { return reversed_.size(); }
  // The character at offset from the front (offset < size()).
  char at(size_t offset) const { return reversed_[reversed_.size() - 1 - offset]; }
  void push_front(char c);
  void push_front(std::string_view text);
  void pop_front(size_t count);
  // count characters from offset on, in text order.
  std::string substr(size_t offset, size_t count) const;
  // The whole text, in order (the buffer is left empty).
  std::string take();

  // Offset of the first ")" (close is ')') or "}" (close is '}') at or after offset from;
  // npos when there is none.
  size_t find_close(char close, size_t from) const;
  // The end of a call whose arguments start at offset from: counting "[" up and "]" down
  // from there, the offset of the first "]" met at count zero; size() when the text ends
  // at count zero; npos when it ends with the count above zero.
  size_t find_call_end(size_t from) const;

 private:
  // A bracket of the text and what a count started at it meets: the first "]" met at
  // count zero (an index into brackets_, or -1) and, when there is none, the count left
  // at the end of the text.
  struct Bracket {
    size_t index;  // in reversed_
    std::ptrdiff_t first_unmatched;
    size_t open;
  };
  std::string reversed_;
  std::vector<size_t> parens_, braces_;  // indexes in reversed_ of ")" and "}", ascending
  std::vector<Bracket> brackets_;        // ascending by index
};

}  // namespace ardvex::core
