// Fuzz target: the description-file reader with its directives, definitions, sections, file
// lists and the filter language, over an in-memory file system; a makefile named with
// .OUTPUT is then updated as at the end of a run.
//
// Input: the text of the description file "fuzz.gen". A line "==> <name>" starts another
// file of that name (in /tree), so that an input can bring the files it includes, scans or
// reads. A few fixture files are always there: main.c and defs.h, a makefile with a block,
// a linker file.
#pragma once

#include <cctype>
#include <vector>

#include "deps/makefile.h"
#include "fuzz_support.h"

namespace ardvex::fuzz {

// Nested %foreach loops multiply: an input of a few kilobytes could ask for 10^12 rounds.
// That is the language's own power, not a fault, so such inputs are not run.
inline bool too_loopy(const std::string& text) {
  int loops = 0;
  for (size_t at = 0; (at = text.find('%', at)) != std::string::npos; ++at) {
    size_t k = at + 1;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
    if (k < text.size() && (text[k] == 'f' || text[k] == 'F')) ++loops;
  }
  return loops > 2;
}

inline int fuzz_describe(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const std::string input = as_text(data, size);
  if (too_loopy(input)) return 0;

  FreshRun run;
  run.add_file("main.c", "#include \"defs.h\"\n#include <stdio.h>\n");
  run.add_file("defs.h", "#include \"more.h\"\n");
  run.add_file("more.h", "");
  run.add_file("makefile", "all:\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n");
  run.add_file("project.lnk", "main.obj\nmain\n\n\n");

  // Split the input into its files.
  std::string name = "fuzz.gen";
  std::string text;
  size_t pos = 0;
  while (pos <= input.size()) {
    size_t end = input.find('\n', pos);
    std::string line = input.substr(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
    if (line.rfind("==> ", 0) == 0) {
      run.add_file(name, text);
      name = line.substr(4);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      if (name.empty() || name.find('/') != std::string::npos) name = "unnamed";
      text.clear();
    } else {
      text += line;
    }
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  run.add_file(name, text);

  run_guarded([&run] {
    describe::read_description_file(run.describe, "configuration", std::nullopt);
    describe::read_description_file(run.describe, "file", std::string("fuzz.gen"));
    if (run.deps.makefile_name) deps::update_makefile(run.deps);
  });
  return 0;
}

}  // namespace ardvex::fuzz
