/*
 * Checks ScanBuffer against a std::string that gets the same random edits at its front. The string
 * is the reference: each step compares the contents, then the searches from every offset with
 * plain scans.
 */
#include "core/scan_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ardvex::core {
namespace {

// The searches as plain scans of the text.
size_t naive_close(const std::string& text, char close, size_t from) {
  size_t found = from < text.size() ? text.find(close, from) : std::string::npos;
  return found;
}

// Finds the "]" that has no "[" of its own after from. "x[a]]" from 0 gives 4, as the "]" at 3
// closes the "[" at 1. Without such a "]" the result is the text's size, or npos if a "[" is still
// open.
size_t naive_call_end(const std::string& text, size_t from) {
  int count = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '[') ++count;
    if (text[i] == ']') {
      if (count == 0) return i;
      --count;
    }
  }
  return count == 0 ? text.size() : ScanBuffer::npos;
}

// Random pushes and pops at the front; after each, every search from every offset equals
// the plain scan of the same text.
TEST(ScanBufferTest, SearchesEqualPlainScans) {
  std::mt19937 random(7);
  const std::string alphabet = "[]()}{x,";
  ScanBuffer buffer;
  std::string text;
  for (int step = 0; step < 3000; ++step) {
    unsigned choice = random() % 10;
    // Popping above 30 characters keeps the check of every offset cheap.
    if ((choice < 3 || text.size() > 30) && !text.empty()) {
      size_t n = 1 + random() % std::min<size_t>(text.size(), 4);
      buffer.pop_front(n);
      text.erase(0, n);
    } else if (choice < 4) {
      std::string piece;
      for (unsigned i = random() % 5; i > 0; --i) piece += alphabet[random() % alphabet.size()];
      buffer.push_front(piece);
      text.insert(0, piece);
    } else {
      char c = alphabet[random() % alphabet.size()];
      buffer.push_front(c);
      text.insert(text.begin(), c);
    }
    ASSERT_EQ(buffer.size(), text.size());
    ASSERT_EQ(buffer.substr(0, text.size()), text);
    // The offset equal to the size is checked too, where nothing is left to scan.
    for (size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(buffer.find_close(')', from), naive_close(text, ')', from)) << text << " " << from;
      ASSERT_EQ(buffer.find_close('}', from), naive_close(text, '}', from)) << text << " " << from;
      ASSERT_EQ(buffer.find_call_end(from), naive_call_end(text, from)) << text << " " << from;
    }
  }
  EXPECT_EQ(buffer.take(), text);
}

}  // namespace
}  // namespace ardvex::core
