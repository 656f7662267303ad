// The filter language of description files: %if, %elseif, %else, %end, %endif,
// %foreach, %endfor and %echo lines. Each file being read has its own filter context;
// lines read while the filter is inactive are dropped by the reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/macro.h"
#include "describe/stream.h"

namespace ardvex::describe {

struct ForeachRecord {
  long long body_position = -1;  // start of the line after the %foreach line
  std::string variable;
  std::vector<std::string> words;
  size_t next_word = 0;  // words.size(): the current pass is the last
  size_t depth = 0;      // the level the loop opened
};

// The filter context of one file being read.
struct Context {
  std::string file_name;
  std::vector<ForeachRecord> loops;  // innermost loop last
  std::vector<uint8_t> levels;       // levels[0]: the file; the last one is the top
  size_t depth() const { return levels.size() - 1; }
};

// The contexts of the files being read, the newest last.
struct FilterState {
  FilterState();
  // The bottom context is permanent: it is never popped.
  std::vector<Context> contexts;
  bool active = true;  // the lines read now are taken
};

// Pushes a fresh context for a file (every file starts active). file_name is the name
// used in messages ("<default config>", "<standard input>" or the path).
void filter_begin_file(FilterState& f, std::string_view file_name);
// Carries out one filter line (its first character is "%"). stream is the stream the
// line came from (null for the built-in configuration); %foreach records its position
// and %endfor repositions it. Conditions ask os about files. Every error is fatal (status 5).
void filter_line(FilterState& f, const core::ExpansionState& expansion, platform::Services& os,
                 InputStream* stream, const std::string& line);
// Pops the current context; fatal when constructs are still open in it.
void filter_end_file(FilterState& f);
// True while the lines being read are active.
bool filter_active(const FilterState& f);

}  // namespace ardvex::describe
