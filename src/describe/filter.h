// The filter language of description files: %if, %elseif, %else, %end, %endif,
// %foreach, %endfor and %echo lines. Each file being read has its own filter context;
// lines read while the filter is inactive are dropped by the reader.
#pragma once

#include <string>
#include <string_view>

#include "describe/stream.h"

namespace ardvex::describe {

// Pushes a fresh context for a file (every file starts active). file_name is the name
// used in messages ("<default config>", "<standard input>" or the path).
void filter_begin_file(std::string_view file_name);
// Carries out one filter line (its first character is "%"). stream is the stream the
// line came from (null for the built-in configuration); %foreach records its position
// and %endfor repositions it. Every error is fatal (status 5).
void filter_line(InputStream* stream, const std::string& line);
// Pops the current context; fatal when constructs are still open in it.
void filter_end_file();
// True while the lines being read are active.
bool filter_active();
// Drops every context but the permanent bottom one (a fresh run; used by tests).
void filter_reset();

}  // namespace ardvex::describe
