// The runner that hands children to the platform services.
#include "exec/runner.h"

namespace ardvex::exec {

platform::ChildResult SystemRunner::run(const std::string& host_program,
                                        const std::vector<std::string>& argv) {
  return system_.services().run_child(host_program, argv);
}

}  // namespace ardvex::exec
