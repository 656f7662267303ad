// The temporary-file cleanup.
#include "exec/cleanup.h"

#include "core/symtab.h"
#include "diag/reporter.h"
#include "platform/services.h"

namespace ardvex::exec {

void remove_temp_files(ExecState& x) {
  if (x.command_flags & CMDFLAG_PRECIOUS) return;
  // Each step hands the current entry back to sym_next to find the following one; the files go,
  // but the entries stay in the table.
  for (const core::Symbol* entry = core::sym_next(x.expansion.symbols, core::KIND_TEMP_FILE); entry;
       entry = core::sym_next(x.expansion.symbols, core::KIND_TEMP_FILE, entry))
    x.system.services().remove(entry->name);
}

}  // namespace ardvex::exec
