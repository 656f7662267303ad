// Script sections: .PROCESS. sections, .INIT and .DEINIT, and the temporary-file cleanup.
#pragma once

#include <string>

namespace ardvex::core {
struct Symbol;
}

namespace ardvex::exec {

// Runs .INIT first when it has not run, then every command of section with the three
// context names ($@, $<, $*).
void run_process_section(const core::Symbol& section, const std::string& name1,
                         const std::string& name2, const std::string& name3);
// End of a normal run: .DEINIT when due, then the temporary-file cleanup.
void run_deinit();
// Runs the section of that name, if any.
void run_named_section(const std::string& name, const std::string& name1,
                       const std::string& name2, const std::string& name3);

}  // namespace ardvex::exec
