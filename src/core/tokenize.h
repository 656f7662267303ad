// The quote-aware word splitter of argument files, also used to split a directly launched
// command into its arguments: white space separates words, quotes group, and a backslash
// before a quote makes the quote an ordinary character. The plain splitter that knows no
// quotes is platform::split_plain_words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ardvex::core {

// True for the characters that separate words: space, tab, line feed, vertical tab,
// form feed and carriage return.
bool is_word_space(char c);

// Splits line into its words. A double or single quote opens a quoted part closed by the
// same character (quotes are removed; the quoted part joins the text around it; an
// unclosed quote runs to the end). Outside quotes \" and \' stand for the quote itself;
// inside quotes a backslash before a backslash or the opening quote stands for that
// character. Every other character, a lone backslash included, is kept. An empty quoted
// word ("") is a word of its own.
std::vector<std::string> split_quoted_words(std::string_view line);

}  // namespace ardvex::core
