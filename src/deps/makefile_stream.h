// The new makefile content as it is made, piece by piece, without holding it or the old
// content: it starts with the old makefile's own bytes before the block (frame.kept), so the
// rest is compared with the old makefile as it comes; at the first difference the temporary
// file is created, the bytes found equal so far are copied into it from the old makefile,
// and everything after goes straight into it. Content equal to the old leaves the makefile
// untouched and creates no file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "deps/makefile_commit.h"
#include "deps/makefile_text.h"

namespace ardvex::deps {

class MakefileStream {
 public:
  // os, reporter, facts, old and frame must outlive the stream; the makefile is read and
  // written through os.
  MakefileStream(platform::Services& os, const diag::Reporter& reporter, const MakefileHostFacts& facts,
                 const std::string& name, const OldMakefile& old, const MakefileFrame& frame);
  // The next bytes of the new content after frame.kept.
  void add(std::string_view bytes);

  enum class Outcome {
    unchanged,  // the content is the old one: nothing was written
    written,    // the new content has replaced the makefile
    in_place,   // the content differs but must be written in place: nothing was written
  };
  // Ends the content and commits it. Failures end the run (the makefile as it was).
  Outcome finish();

 private:
  void start_writing();

  platform::Services& os_;
  const diag::Reporter& reporter_;
  const MakefileHostFacts& facts_;
  std::string name_;
  const OldMakefile& old_;
  const MakefileFrame& frame_;
  long long offset_ = 0;  // bytes of the new content so far, frame.kept included
  bool comparing_ = false;
  bool in_place_ = false;
  std::unique_ptr<MakefileReplacement> out_;
  OldMakefileReader reader_;
};

}  // namespace ardvex::deps
