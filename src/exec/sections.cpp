// Stand-in; replaced by the section runner.
#include "exec/sections.h"
namespace ardvex::exec {
void run_process_section(const core::Symbol&, const std::string&, const std::string&, const std::string&) {}
void run_deinit() {}
void run_named_section(const std::string&, const std::string&, const std::string&, const std::string&) {}
}  // namespace ardvex::exec
