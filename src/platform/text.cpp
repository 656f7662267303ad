/*
 * Scans text once, skipping white space and cutting out each word as a view, so the text must
 * outlive the result.
 */
#include "platform/text.h"

namespace ardvex::platform {

std::vector<std::string_view> split_plain_words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_white(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !is_white(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace ardvex::platform
