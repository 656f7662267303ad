// Conditional expressions: a tokenizer and an operator-precedence evaluator on two stacks
// of 100 entries; the functions come from the caller's table.
//
// Each token has an in-precedence (when it arrives) and operators a stacked precedence
// (while they wait). An arriving token is shifted when the top operator's stacked
// precedence is lower, reduces the top operator while it is higher, and meets its partner
// when they are equal: ")" pops its "(", the end meets the bottom marker. Values are
// 16-bit unsigned numbers or strings; every result of an operator is the number 0 or 1.
#include "core/expression.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::core {

using platform::equal_ignoring_case;
using platform::is_digit;
using platform::is_letter;
using platform::is_white;

namespace {

constexpr size_t kStackEntries = 100;
constexpr size_t kMaxArguments = 10;

enum class Tok {
  end,
  operand,
  open,
  not_,
  less,
  greater,
  greater_equal,
  less_equal,
  equal,
  not_equal,
  and_,
  xor_,
  or_,
  close,
  unrecognized,
};

struct Precedence {
  int in;
  int stacked;
};

Precedence precedence(Tok tok) {
  switch (tok) {
    case Tok::open: return {15, 1};
    case Tok::not_: return {14, 12};
    case Tok::operand: return {13, 13};
    case Tok::less:
    case Tok::greater:
    case Tok::greater_equal:
    case Tok::less_equal: return {10, 11};
    case Tok::equal:
    case Tok::not_equal: return {8, 9};
    case Tok::and_: return {6, 7};
    case Tok::xor_: return {4, 5};
    case Tok::or_: return {2, 3};
    case Tok::close: return {1, 1};
    default: return {0, 0};
  }
}

struct Value {
  bool is_number = true;
  uint16_t number = 0;
  std::string text;
};

Value number_value(unsigned n) { return Value{true, static_cast<uint16_t>(n), {}}; }

struct Token {
  Tok kind = Tok::end;
  Value value;  // Tok::operand
};

bool is_operator_char(char c) { return std::strchr("()&|!=><^", c) != nullptr && c != '\0'; }

// A word as an operand: a number when every character is a digit (decimal, modulo 65536).
Value word_value(std::string_view word) {
  for (char c : word)
    if (!is_digit(c)) return Value{false, 0, std::string(word)};
  unsigned n = 0;
  for (char c : word) n = (n * 10 + static_cast<unsigned>(c - '0')) & 0xFFFF;
  return number_value(n);
}

unsigned truth(const Value& v) { return v.is_number ? v.number : (v.text.empty() ? 0 : 1); }

std::string as_text(const Value& v) {
  return v.is_number ? std::to_string(static_cast<int16_t>(v.number)) : v.text;
}

// <0, 0, >0: numbers unsigned, otherwise as C strings (a number turned into "%d").
int compare(const Value& a, const Value& b) {
  if (a.is_number && b.is_number) return a.number < b.number ? -1 : a.number > b.number;
  return std::strcmp(as_text(a).c_str(), as_text(b).c_str());
}

Value apply(Tok op, const Value& left, const Value& right) {
  unsigned l = truth(left), r = truth(right);
  switch (op) {
    case Tok::and_: return number_value(l && r);
    case Tok::or_: return number_value(l || r);
    case Tok::xor_: return number_value((l != 0) != (r != 0));
    case Tok::equal: return number_value(compare(left, right) == 0);
    case Tok::not_equal: return number_value(compare(left, right) != 0);
    case Tok::less: return number_value(compare(left, right) < 0);
    case Tok::greater_equal: return number_value(compare(left, right) >= 0);
    case Tok::greater: return number_value(compare(left, right) > 0);
    case Tok::less_equal: return number_value(compare(left, right) <= 0);
    default: return number_value(0);
  }
}

class Evaluator {
 public:
  Evaluator(std::string_view text, const ExprRules& rules) : text_(text), rules_(rules) {}

  bool evaluate() {
    std::vector<Tok> operators{Tok::end};  // the bottom marker
    std::vector<Value> values;
    std::optional<Token> current;
    for (;;) {
      if (current && current->kind == Tok::end && operators.size() == 1) break;
      if (!current) {
        current = next_token();
        if (current->kind == Tok::unrecognized) fail(ExprError::unrecognized_operator);
      }
      int stacked = precedence(operators.back()).stacked;
      int in = precedence(current->kind).in;
      if (stacked < in) {
        if (current->kind == Tok::operand) {
          if (values.size() >= kStackEntries) fail(ExprError::too_complex);
          values.push_back(std::move(current->value));
        } else {
          if (operators.size() >= kStackEntries) fail(ExprError::too_complex);
          operators.push_back(current->kind);
        }
        current.reset();
      } else if (stacked == in) {
        if (current->kind == Tok::end) break;
        // A ")" meets the "(" it closes; a ")" still waiting on the stack closes nothing.
        if (operators.back() != Tok::open) fail(ExprError::unbalanced);
        operators.pop_back();
        current.reset();
      } else {
        reduce(operators, values);
      }
    }
    if (values.size() > 1) fail(ExprError::missing_operator);
    if (values.empty()) fail(ExprError::missing_operand);
    return truth(values.front()) != 0;
  }

 private:
  [[noreturn]] void fail(ExprError error, std::string_view function = {},
                         std::string_view shown = {}) {
    rules_.fail(rules_.context, error, function, shown);
    std::abort();  // the report ends the run
  }

  void reduce(std::vector<Tok>& operators, std::vector<Value>& values) {
    Tok op = operators.back();
    operators.pop_back();
    if (op == Tok::open || op == Tok::close) fail(ExprError::unbalanced);
    if (op == Tok::not_) {
      if (values.empty()) fail(ExprError::missing_operand);
      values.back() = number_value(truth(values.back()) == 0);
      return;
    }
    if (values.size() < 2) fail(ExprError::missing_operand);
    Value right = std::move(values.back());
    values.pop_back();
    values.back() = apply(op, values.back(), right);
  }

  void skip_white() {
    while (pos_ < text_.size() && is_white(text_[pos_])) ++pos_;
  }

  Token operand(Value v) { return Token{Tok::operand, std::move(v)}; }

  Token next_token() {
    skip_white();
    if (pos_ >= text_.size()) return Token{Tok::end, {}};
    char c = text_[pos_++];
    char next = pos_ < text_.size() ? text_[pos_] : '\0';
    // The second character of a two-character spelling is absorbed.
    auto two = [&](char second, Tok both, Tok one) {
      if (next != second) return Token{one, {}};
      ++pos_;
      return Token{both, {}};
    };
    switch (c) {
      case '(': return Token{Tok::open, {}};
      case ')': return Token{Tok::close, {}};
      case '=': return two('=', Tok::equal, Tok::equal);
      case '&': return two('&', Tok::and_, Tok::and_);
      case '^': return two('^', Tok::xor_, Tok::xor_);
      case '|': return two('|', Tok::or_, Tok::or_);
      case '!': return two('=', Tok::not_equal, Tok::not_);
      case '>': return two('=', Tok::greater_equal, Tok::greater);
      case '<':
        if (next == '>') return two('>', Tok::not_equal, Tok::less);
        return two('=', Tok::less_equal, Tok::less);
      case '%': return function_token();
      case '"':
      case '\'': {
        size_t close = text_.find(c, pos_);
        std::string_view word = text_.substr(pos_, close == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : close - pos_);
        pos_ = close == std::string_view::npos ? text_.size() : close + 1;
        return operand(word_value(word));
      }
      default: break;
    }
    if (is_letter(c) || is_digit(c) || c == '_') {
      size_t start = pos_ - 1;
      while (pos_ < text_.size() && !is_white(text_[pos_]) && !is_operator_char(text_[pos_]))
        ++pos_;
      return operand(word_value(text_.substr(start, pos_ - start)));
    }
    return Token{Tok::unrecognized, {}};
  }

  // After a "%": a known function is called at once and gives a number operand.
  Token function_token() {
    size_t start = pos_;
    while (pos_ < text_.size() && (is_letter(text_[pos_]) || is_digit(text_[pos_]))) ++pos_;
    std::string_view name = text_.substr(start, pos_ - start);
    for (const ExprFunction& row : rules_.functions)
      if (equal_ignoring_case(name, row.name)) return operand(number_value(call_function(row)));
    return Token{Tok::unrecognized, {}};
  }

  // The cursor stands at the end of the function name; moves it past the call.
  unsigned call_function(const ExprFunction& row) {
    std::string_view shown = text_.substr(pos_);  // from the end of the name on
    std::vector<std::string_view> arguments;
    skip_white();
    if (pos_ < text_.size() && text_[pos_] == '(') {
      ++pos_;
      while (arguments.size() < kMaxArguments) {
        skip_white();
        size_t stop = text_.find_first_of(",)", pos_);
        if (stop == std::string_view::npos)
          fail(ExprError::badly_formed_call, row.name, shown);
        arguments.push_back(text_.substr(pos_, stop - pos_));
        pos_ = stop + 1;
        if (text_[stop] == ')') break;
      }
    }
    if (arguments.size() != row.arguments) fail(ExprError::argument_count, row.name, shown);
    return row.call(rules_, arguments);
  }

  std::string_view text_;
  const ExprRules& rules_;
  size_t pos_ = 0;
};

}  // namespace

bool evaluate_expression(std::string_view text, const ExprRules& rules) {
  return Evaluator(text, rules).evaluate();
}

unsigned expr_exists(const ExprRules& rules, const std::vector<std::string_view>& arguments) {
  return rules.services.get_attributes(arguments[0]) ? 65535 : 0;
}

unsigned expr_file(const ExprRules& rules, const std::vector<std::string_view>& arguments) {
  std::optional<unsigned> a = rules.services.get_attributes(arguments[0]);
  return a && !(*a & platform::ATTR_DIRECTORY) ? 1 : 0;
}

unsigned expr_dir(const ExprRules& rules, const std::vector<std::string_view>& arguments) {
  return platform::is_directory_name(rules.services, arguments[0]) ? 65535 : 0;
}

}  // namespace ardvex::core
