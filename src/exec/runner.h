// The seam through which section commands start programs: the real runner hands the child
// to the platform services, tests install a fake that records what would have run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ardvex::exec {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Starts host_program with argv (argv[0] included), waits for it and says how it ended.
  virtual platform::ChildResult run(const std::string& host_program,
                                    const std::vector<std::string>& argv) = 0;
};

// Runs children through the run_child of the system's services.
class SystemRunner : public CommandRunner {
 public:
  explicit SystemRunner(platform::System& system) : system_(system) {}
  platform::ChildResult run(const std::string& host_program,
                            const std::vector<std::string>& argv) override;

 private:
  platform::System& system_;
};


}  // namespace ardvex::exec
