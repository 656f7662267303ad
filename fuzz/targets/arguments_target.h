// Fuzz target: the argument-file tokenizer, and the argument sources that read argument
// files (nested "@" files, argument variables, the 25-source limit) through an in-memory
// file system.
//
// Input: one argument file, also given as one line to the word splitter. Invariants: the
// words together are never longer than the line (quotes and escapes only remove
// characters); the sources deliver a bounded number of arguments and then end.
#pragma once

#include "core/tokenize.h"
#include "fuzz_support.h"

namespace ardvex::fuzz {

inline int fuzz_arguments(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const std::string text = as_text(data, size);

  size_t total = 0;
  const std::vector<std::string> words = core::split_quoted_words(text);
  for (const std::string& word : words) total += word.size();
  ARDVEX_FUZZ_CHECK(total <= text.size(), "the words are longer than the line");
  ARDVEX_FUZZ_CHECK(words.size() <= text.size() + 1, "more words than characters");

  FreshRun run;
  run.add_file("args.rsp", text);
  run.add_file("more.rsp", "-N\nmain.c\n");
  char program[] = "ardvex";
  char argument[] = "@args.rsp";
  char* argv[] = {program, argument, nullptr};
  long delivered = 0;
  driver::ArgSources sources(run.argvars, run.deps);
  run_guarded([&] {
    driver::arg_begin(sources, 2, argv);
    while (driver::arg_next(sources, true, false)) {
      driver::arg_take(sources);
      // Each line of each of at most 25 files gives finitely many words.
      ++delivered;
      ARDVEX_FUZZ_CHECK(delivered <= 25L * static_cast<long>(text.size() + 16),
                        "the argument sources do not end");
      if (delivered > 25L * static_cast<long>(text.size() + 16)) break;
    }
  });
  return 0;
}

}  // namespace ardvex::fuzz
