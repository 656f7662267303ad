// Reading the old makefile and committing its new content so that the makefile holds its
// old or its new content at every moment, whatever stops the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace ardvex::deps {

// The makefile as it was read.
struct OldMakefile {
  bool existed = false;
  std::string content;      // every byte of it
  platform::FileStat stat;  // what it was when read (symbolic links followed)
};

// Reads the makefile. It is absent only when reading fails with ENOENT; any other failure,
// a file that is not a regular file, and one that may not be written end the run with
// "Can't update makefile".
OldMakefile read_old_makefile(const std::string& name);

// Replaces the makefile's content with text. The new content goes into "_ardvex_.tmp" beside
// the file the name finally stands for (which is also the lock against a second run), with
// the old mode (and owner, as root), synced, and renamed over that file after a check that
// nobody changed the makefile since it was read. In place, in one pass, when the directory
// refuses new files, the makefile has more hard links, or its link target cannot be named.
// announce_temp prints "Creating temporary file" when the temporary file is made.
// Failures end the run (fatal_exit, status 5); the new file is then removed and the
// makefile keeps its old content.
void commit_makefile(const std::string& name, const OldMakefile& old, const std::string& text,
                     bool announce_temp);
// The same with the new content given as pieces written one after the other.
void commit_makefile(const std::string& name, const OldMakefile& old,
                     const std::vector<std::string_view>& pieces, bool announce_temp);

}  // namespace ardvex::deps
