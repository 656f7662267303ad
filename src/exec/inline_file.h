// The inline file of an inline-file command: its name, its exact bytes, and its removal.
#pragma once

#include <string>
#include <string_view>
#include <vector>
#include "exec/state.h"
#include "platform/style.h"

namespace ardvex::exec {

// The name the next inline file gets: the fixed name of the settings (lis_tmp.bat in the
// temporary directory), deleted first; when it exists and cannot be deleted (another user's
// file in a shared directory), the first free name lis_tm01.bat, lis_tm02.bat, ... beside it.
std::string choose_inline_file_name(ExecState& x);

// The inline file's name as a command line holds it. The command is a host program, so it
// gets a name that the host opens as the file written under name: name itself when the
// host reads it as the same file (a name in the current directory, a host path already),
// else the host path that name resolves to (in DOS style, where the name may have a drive,
// "\" separators, 8.3 cuts or the letter case of the normal form). Name must not exist or
// be the inline file already, as choose_inline_file_name leaves it.
std::string inline_file_command_name(platform::Services& os, const std::string& name);

// The bytes of a local input script: every line (already expanded) followed by a line end,
// and a newline inside a line written as a line end too. The line end is a lone CR with
// cr_line_ends, else the style's (CR LF in DOS style, LF in native style). DOS style ends
// the file with a Ctrl-Z byte unless no_eof_mark.
std::string inline_file_bytes(const platform::StyleTraits& st, const std::vector<std::string>& lines,
                              bool cr_line_ends, bool no_eof_mark);

// One inline file for the time of one command. The file is removed when the object ends
// (on every way out of the command, a fatal end included) unless the reporter's diagnostic
// mask bit 0x400 keeps it; while it exists it is registered for removal by the signal handler.
// The file is made and removed through os.
class InlineFile {
 public:
  InlineFile(platform::Services& os, const diag::Reporter& reporter, std::string name)
      : os_(os), reporter_(reporter), name_(std::move(name)) {}
  ~InlineFile();
  InlineFile(const InlineFile&) = delete;
  InlineFile& operator=(const InlineFile&) = delete;

  const std::string& name() const { return name_; }
  // Deletes the name, creates it exclusively and writes bytes. Ends the run (status 5) with
  // "can't open %s" when it cannot be created, "error on closing %s" when writing or
  // closing fails.
  void write(std::string_view bytes);

 private:
  platform::Services& os_;
  const diag::Reporter& reporter_;
  std::string name_;
  bool created_ = false;
  bool kept_ = false;
  int slot_ = -1;
};

}  // namespace ardvex::exec
