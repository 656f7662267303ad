// Reading the old makefile and committing its new content so that the makefile holds its
// old or its new content at every moment, whatever stops the program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deps/content_digest.h"
#include "diag/reporter.h"
#include "deps/makefile_host.h"
#include "deps/makefile_text.h"
#include "platform/services.h"

namespace ardvex::deps {

// The makefile as it was read.
struct OldMakefile {
  bool existed = false;
  std::string content;      // every byte of it (read_old_makefile only)
  platform::FileStat stat;  // what it was when read (symbolic links followed)
  ContentDigest digest;     // of every byte: what the commit checks the makefile against
};

// Every file of the makefile update is read, made, renamed and removed through the services
// os it is given.

// Reads the makefile. It is absent only when reading fails with ENOENT; any other failure,
// a file that is not a regular file, and one that may not be written end the run with
// "Can't update makefile".
OldMakefile read_old_makefile(platform::Services& os, const std::string& name);
// The stat of the makefile when it exists as a regular file that may be written (the checks
// of a makefile read above), else none.
std::optional<platform::FileStat> updatable_makefile(platform::Services& os, const std::string& name);
// The same without holding the content: the makefile is read in pieces, and frame gets what
// stays of it around the new block (its lines after the block ending with line_end).
OldMakefile read_old_makefile_frame(platform::Services& os, const std::string& name,
                                    std::string_view line_end, MakefileFrame& frame);

// The temporary file that a new makefile is written into, from its creation to the rename
// over the makefile (see commit_makefile). Destroyed before finish, it removes the file.
class MakefileReplacement {
 public:
  virtual ~MakefileReplacement() = default;
  // Appends to the new content; a failure ends the run.
  virtual void write(std::string_view bytes) = 0;
  // Syncs the new content, checks that the makefile is still what was read, and renames
  // the new file over it; a failure ends the run, with the makefile as it was.
  virtual void finish() = 0;
};

// Creates the temporary file for a new content of name; null when the content must be
// written in place instead (the directory refuses new files, the makefile has more links,
// the file it finally stands for cannot be named, or the new file cannot get the old
// owner and group). Other failures end the run.
std::unique_ptr<MakefileReplacement> begin_replacement(platform::Services& os, const diag::Reporter& reporter,
                                                       const MakefileHostFacts& facts,
                                                       const std::string& name,
                                                       const OldMakefile& old, bool announce_temp);

// Reads the bytes [offset, offset + size) of the makefile as it was read (for a writer
// that has compared them and now copies them); a failure or a shorter file ends the run.
class OldMakefileReader {
 public:
  OldMakefileReader(platform::Services& os, const std::string& name) : os_(os), name_(name) {}
  // The next bytes from offset on (at most size), valid until the next call; empty at the
  // end of the file.
  std::string_view read(long long offset, size_t size);
  // Closes the file (the next read opens it again). Only read: a failed close loses nothing.
  void close();

 private:
  platform::Services& os_;
  std::string name_;
  std::unique_ptr<platform::File> file_;
  std::string buffer_;
  long long position_ = -1;  // where the file stands, -1 when not known
};

// Replaces the makefile's content with text. The new content goes into "_ardvex_.tmp" beside
// the file the name finally stands for (which is also the lock against a second run), with
// the old mode, group and owner, synced, and renamed over that file after a check that
// nobody changed the makefile since it was read and that the lock is still this run's. In
// place, in one pass, under the same lock, when the directory refuses new files, the
// makefile has more hard links, its link target cannot be named, or the owner or group
// cannot be kept.
// announce_temp prints "Creating temporary file" when the temporary file is made.
// Failures end the run (fatal_exit, status 5); the new file is then removed and the
// makefile keeps its old content.
void commit_makefile(platform::Services& os, const diag::Reporter& reporter, const MakefileHostFacts& facts,
                     const std::string& name, const OldMakefile& old, const std::string& text, bool announce_temp);
// The same with the new content given as pieces written one after the other.
void commit_makefile(platform::Services& os, const diag::Reporter& reporter, const MakefileHostFacts& facts,
                     const std::string& name, const OldMakefile& old, const std::vector<std::string_view>& pieces,
                     bool announce_temp);
// Where a new content comes from: it hands its pieces to put, one after the other.
using ContentPieces = std::function<void(const std::function<void(std::string_view)>& put)>;
// The same in place (for a content that begin_replacement found it cannot replace), the
// pieces written as they come: the new content is never held whole.
void commit_makefile_in_place(platform::Services& os, const MakefileHostFacts& facts,
                              const std::string& name, const OldMakefile& old,
                              const ContentPieces& pieces);

}  // namespace ardvex::deps
