// The process-wide command runner.
#include "exec/runner.h"

namespace ardvex::exec {

namespace {
std::unique_ptr<CommandRunner>& current() {
  static std::unique_ptr<CommandRunner> instance;
  return instance;
}
}  // namespace

platform::ChildResult SystemRunner::run(const std::string& host_program,
                                        const std::vector<std::string>& argv) {
  return platform::services().run_child(host_program, argv);
}

CommandRunner& command_runner() {
  if (!current()) current() = std::make_unique<SystemRunner>();
  return *current();
}

std::unique_ptr<CommandRunner> set_command_runner(std::unique_ptr<CommandRunner> runner) {
  std::unique_ptr<CommandRunner> previous = std::move(current());
  current() = std::move(runner);
  return previous;
}

}  // namespace ardvex::exec
