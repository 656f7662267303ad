// Script sections: .PROCESS. sections, .INIT and .DEINIT, and the temporary-file cleanup.
#pragma once

#include <string>
#include <string_view>

#include "exec/state.h"

namespace ardvex::core {
struct Symbol;
}

namespace ardvex::exec {

// Runs .INIT first when it has not run, then every command of section with the three
// context names ($@, $<, $*).
void run_process_section(ExecState& x, const core::Symbol& section, const std::string& name1,
                         const std::string& name2, const std::string& name3);
// End of a normal run: .DEINIT when due, then the temporary-file cleanup.
void run_deinit(ExecState& x);
// Runs the section of that name, if any.
void run_named_section(ExecState& x, const std::string& name, const std::string& name1,
                       const std::string& name2, const std::string& name3);

// %do: runs the section named by the first word of arguments (the rest is ignored) with
// the calling command's context names; nothing when there is no such section. A %do that
// would nest deeper than 50 ends the run (status 5).
void run_do(ExecState& x, std::string_view arguments, const std::string& name1, const std::string& name2,
            const std::string& name3);

}  // namespace ardvex::exec
