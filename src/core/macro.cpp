// Macro definition and expansion.
//
// Expansion scans the text from its last character to its first. Everything right of the
// scan position has been passed and is kept in a ScanBuffer; the scan edits only its front
// (a reference replaced by a value, a "$" dropped), so text inserted there is never looked
// at again except as the rest of a reference name or of a call to its left: $(A$(B)) looks
// up A followed by the value of B. Every position of the input is visited once, so an
// expansion always ends; what it may insert is bounded by kMaxInsertedText.
#include "core/macro.h"

#include "core/scan_buffer.h"
#include "core/symtab.h"
#include "diag/report.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::core {

using platform::is_white;
using platform::trim;
using platform::trim_right;

namespace {

// Runs of blanks become one space (a run at the very start keeps its first character);
// trailing blanks are removed.
std::string collapse_blanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (!is_white(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    out.push_back(i == 0 ? text[0] : ' ');
    while (i < text.size() && is_white(text[i])) ++i;
  }
  return std::string(trim_right(out));
}

class Expansion {
 public:
  Expansion(const ExpansionState& state, std::string_view text, const char* at_value,
            const char* lt_value, const char* star_value)
      : state_(state), text_(text), at_(at_value), lt_(lt_value), star_(star_value) {}

  // The expanded text; clears collapse when the text holds a "$[".
  std::string run(bool& collapse) {
    bool section = state_.mode == ExpandMode::section_command;
    for (size_t pos = text_.size(); pos-- > 0;) {
      char c = text_[pos];
      if (c != '$') {
        rest_.push_front(c);
        continue;
      }
      if (pos > 0 && text_[pos - 1] == '$') {
        // $$: one "$" stays, and it is not examined.
        rest_.push_front('$');
        --pos;
        continue;
      }
      char next = rest_.size() > 0 ? rest_.at(0) : '\0';
      if (rest_.size() == 0) {
        rest_.push_front('$');
      } else if (next == '(' || next == '{') {
        reference(next == '(' ? ')' : '}', section);
      } else if (next == '$') {
        if (!section) rest_.push_front('$');
      } else if (next == '@' || next == '<' || next == '*') {
        if (section) {
          const char* value = next == '@' ? at_ : next == '<' ? lt_ : star_;
          rest_.pop_front(1);
          insert(value ? value : "");
        } else {
          rest_.push_front('$');
        }
      } else if (next == '[') {
        collapse = false;
        call();
      } else {
        rest_.push_front('$');
      }
    }
    return rest_.take();
  }

 private:
  // A "$" whose rest starts with "(" or "{".
  void reference(char close, bool section) {
    size_t end = rest_.find_close(close, 1);
    if (end == ScanBuffer::npos) {
      rest_.push_front('$');
      return;
    }
    if (end == 1) {
      // $() or ${}: removed, except before a "." in normal mode.
      if (!section && rest_.size() > 2 && rest_.at(2) == '.')
        rest_.push_front('$');
      else
        rest_.pop_front(2);
      return;
    }
    std::string name = rest_.substr(1, end - 1);
    rest_.pop_front(end + 1);
    const Symbol* macro = sym_lookup(state_.symbols, name, KIND_MACRO);
    if (macro && macro->text) insert(*macro->text);
  }

  // A "$" whose rest starts with "[": the call $[X,...] goes to the hook.
  void call() {
    size_t end = ScanBuffer::npos;
    if (state_.hook && rest_.size() >= 3 && rest_.at(2) == ',') end = rest_.find_call_end(3);
    if (end == ScanBuffer::npos) {
      rest_.push_front('$');
      return;
    }
    size_t length = end == rest_.size() ? end : end + 1;
    std::string call_text(1, '$');
    call_text += rest_.substr(0, length);
    rest_.pop_front(length);
    insert(state_.hook(call_text));
  }

  void insert(std::string_view value) {
    inserted_ += value.size();
    if (inserted_ > kMaxInsertedText)
      diag::fatal_exit(5, diag::Msg::MacroExpansionTooLarge,
                       static_cast<unsigned long>(kMaxInsertedText), text_);
    rest_.push_front(value);
  }

  const ExpansionState& state_;
  std::string_view text_;
  const char* at_;
  const char* lt_;
  const char* star_;
  ScanBuffer rest_;
  size_t inserted_ = 0;
};

}  // namespace

void macro_define(SymbolTable& symbols, std::string_view name, std::string value, uint16_t flags) {
  Symbol* macro = sym_lookup(symbols, name, KIND_MACRO);
  if (macro) {
    if (macro->kind_word & SYM_LOCKED) return;
    macro->kind_word &= static_cast<uint16_t>(~SYM_FROM_ENV);
  } else {
    macro = sym_insert(symbols, name, KIND_MACRO);
  }
  macro->text = std::move(value);
  macro->kind_word |= static_cast<uint16_t>(flags & ~KIND_MASK);
}

void macro_import_environment(SymbolTable& symbols, platform::Services& os) {
  for (const std::string& entry : os.environment()) {
    if (entry.empty()) break;
    std::string_view rest(entry);
    while (!rest.empty() && is_white(rest.front())) rest.remove_prefix(1);
    size_t equals = rest.find('=');
    if (equals == std::string_view::npos) {
      macro_define(symbols, rest, std::string(), SYM_FROM_ENV);
      continue;
    }
    std::string_view name = trim_right(rest.substr(0, equals));
    std::string_view value = trim(rest.substr(equals + 1));
    macro_define(symbols, name, std::string(value), SYM_FROM_ENV);
  }
}

std::string macro_expand(const ExpansionState& expansion, std::string_view text, bool collapse,
                         const char* at_value, const char* lt_value, const char* star_value) {
  std::string result;
  if (expansion.mode == ExpandMode::verbatim)
    result.assign(text);
  else
    result = Expansion(expansion, text, at_value, lt_value, star_value).run(collapse);
  return collapse ? collapse_blanks(result) : result;
}

}  // namespace ardvex::core
