// The makefile updater: the dependency lines of the target chain, the new makefile text
// around them, and its commit. Every name is checked while the lines are built, so that a
// name make could not read stops the run before the makefile is even read.
#include "deps/makefile.h"

#include <optional>
#include <string>
#include <string_view>

#include "deps/makefile_commit.h"
#include "deps/makefile_text.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/settings.h"
#include "platform/style.h"

namespace ardvex::deps {

using diag::Msg;

namespace {

// One dependency line per record of the target chain, in chain order.
std::string dependency_lines(std::string_view line_end) {
  LineFormat format;
  format.brackets = settings().brackets != 0;
  format.escape_for_make = platform::style_traits().style == platform::Style::native;
  format.line_end = line_end;
  std::string lines;
  std::optional<std::string> unwritable;
  for_each_target([&](const std::string& target, const std::vector<std::string>& names) {
    if (!unwritable) unwritable = append_dependency_line(lines, target, names, format);
  });
  if (unwritable) diag::report_fatal(1, Msg::MkfUnwritableName, diag::kProgramName, *unwritable);
  return lines;
}

}  // namespace

void update_makefile() {
  const std::optional<std::string>& makefile = settings().makefile_name;
  if (!makefile) {
    // Standard output always ends its lines with a line feed.
    diag::write_stdout(dependency_lines("\n"));
    return;
  }
  const std::string name = *makefile;
  const std::string_view line_end = platform::style_traits().line_end;
  const std::string lines = dependency_lines(line_end);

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
