// The makefile updater: the dependency lines of the target chain, the new makefile text
// around them, and its commit. Every name is checked while the lines are built, so that a
// name make could not read stops the run before the makefile is even read. Under --check
// the makefile is only read: the block it holds is compared with the one a run would
// write, and the run ends with status 1 when they differ.
#include "deps/makefile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "deps/makefile_commit.h"
#include "deps/makefile_text.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/settings.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::deps {

using diag::Msg;

namespace {

// One dependency line per record of the target chain, in chain order; with .PHONY_HEADERS
// then an empty rule for every dependency name that is not a target of the block, in the
// order of first appearance.
std::string dependency_lines(std::string_view line_end) {
  LineFormat format;
  format.brackets = settings().brackets != 0;
  format.escape_for_make = platform::style_traits().style == platform::Style::native;
  format.line_end = line_end;
  std::string lines;
  std::optional<std::string> unwritable;
  std::vector<std::string> headers;
  std::set<std::string> listed, targets;
  for_each_target([&](const std::string& target, const std::vector<std::string>& names) {
    if (!unwritable) unwritable = append_dependency_line(lines, target, names, format);
    if (!phony_headers() || names.empty()) return;
    targets.insert(target);
    for (const std::string& name : names)
      if (listed.insert(name).second) headers.push_back(name);
  });
  if (unwritable) diag::report_fatal(1, Msg::MkfUnwritableName, diag::kProgramName, *unwritable);
  if (phony_headers()) {
    std::erase_if(headers, [&](const std::string& name) { return targets.count(name) != 0; });
    append_phony_rules(lines, headers, format);
  }
  return lines;
}

// --check: the block of the makefile against lines. Prints the changes a run would make
// on standard output and sets exit status 1 when there are any; never writes.
void check_makefile(const std::string& name, const std::string& lines) {
  diag::progress(Msg::MkfChecking, name);
  platform::Services& os = platform::services();
  std::optional<platform::FileStat> stat = os.stat(name);
  // Not read at all when it is no regular file (a FIFO would block the read).
  if (stat && !stat->regular)
    diag::fatal_exit(5, Msg::MkfCheckCantRead, name, diag::text(Msg::MkfNotRegularFile));
  int error = 0;
  std::optional<std::string> content = os.read_file(name, &error);
  if (!content && error != ENOENT)
    diag::fatal_exit(5, Msg::MkfCheckCantRead, name, std::strerror(error != 0 ? error : EIO));
  const std::vector<BlockChange> changes = block_changes(
      content ? std::optional<std::string_view>(*content) : std::nullopt, lines);
  if (changes.empty()) return;
  std::string summary = diag::format(diag::text(Msg::MkfCheckOldLabel), name) +
                        diag::format(diag::text(Msg::MkfCheckNewLabel), name);
  for (const BlockChange& change : changes) {
    summary += change.sign;
    summary += change.line;
    summary += '\n';
  }
  diag::write_stdout(summary);
  settings().exit_status = 1;
}

}  // namespace

void update_makefile() {
  const std::optional<std::string>& makefile = settings().makefile_name;
  if (settings().check_mode && !makefile)
    diag::report_fatal(1, Msg::MkfCheckNoMakefile, diag::kProgramName);
  if (!makefile) {
    // Standard output always ends its lines with a line feed.
    diag::write_stdout(dependency_lines("\n"));
    return;
  }
  const std::string name = *makefile;
  const std::string_view line_end = platform::style_traits().line_end;
  const std::string lines = dependency_lines(line_end);
  if (settings().check_mode) {
    check_makefile(name, lines);
    return;
  }

  const OldMakefile old = read_old_makefile(name);
  diag::progress(Msg::MkfProgress, diag::text(old.existed ? Msg::MkfUpdating : Msg::MkfCreating),
                 name);
  const MakefileText next = rewrite_makefile(
      old.existed ? std::optional<std::string_view>(old.content) : std::nullopt, lines, line_end);
  // Unchanged content leaves the file untouched (same bytes, same modification time).
  if (!old.existed || next.text != old.content)
    commit_makefile(name, old, next.text, next.replaced_block);
  diag::progress(Msg::MkfDone,
                 diag::text(old.existed ? Msg::MkfDoneUpdating : Msg::MkfDoneCreating), name);
}

}  // namespace ardvex::deps
