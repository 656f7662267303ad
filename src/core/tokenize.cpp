// The word splitter: a two-state walk (outside or inside a quoted part) over each word.
#include "core/tokenize.h"

namespace ardvex::core {

bool is_word_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

namespace {

bool is_quote(char c) { return c == '"' || c == '\''; }

}  // namespace

std::vector<std::string> split_quoted_words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  const size_t n = line.size();
  while (true) {
    while (i < n && is_word_space(line[i])) ++i;
    if (i >= n) break;
    std::string word;
    char quote = 0;  // the opening quote character while inside a quoted part
    while (i < n) {
      char c = line[i];
      if (quote == 0) {
        if (is_quote(c)) {
          quote = c;
          ++i;
        } else if (c == '\\' && i + 1 < n && is_quote(line[i + 1])) {
          word += line[i + 1];
          i += 2;
        } else if (is_word_space(c)) {
          break;
        } else {
          word += c;
          ++i;
        }
      } else {
        if (c == '\\' && i + 1 < n && (line[i + 1] == '\\' || line[i + 1] == quote)) {
          word += line[i + 1];
          i += 2;
        } else if (c == quote) {
          quote = 0;
          ++i;
        } else {
          word += c;
          ++i;
        }
      }
    }
    words.push_back(std::move(word));
    // The character that ended the word (white space) is consumed with it.
    if (i < n) ++i;
  }
  return words;
}

}  // namespace ardvex::core
