// The process-wide services: set at start-up by init_from_environment, replaced by tests.
#include "platform/services.h"

#include "platform/host_services.h"
#include "platform/system.h"

namespace ardvex::platform {

namespace {
std::unique_ptr<Services>& current() {
  static std::unique_ptr<Services> instance;
  return instance;
}
}  // namespace

Services& services() {
  // Before start-up has chosen: the DOS style on the real machine, with its drives (on
  // POSIX, C: the host root).
  if (!current()) {
    std::shared_ptr<Host> host = make_system_host();
    DriveMap drives;
    std::string bad_item;
    if (!system_drives(*host, &drives, &bad_item)) drives = default_drives();
    current() = std::make_unique<DosServices>(host, drives);
  }
  return *current();
}

std::unique_ptr<Services> set_services(std::unique_ptr<Services> replacement) {
  std::unique_ptr<Services> previous = std::move(current());
  if (previous && replacement) replacement->follow_generations(*previous);
  current() = std::move(replacement);
  return previous;
}

}  // namespace ardvex::platform
