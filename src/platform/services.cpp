// Stand-in until the POSIX services land: nothing is installed.
#include "platform/services.h"

#include <cstdlib>

namespace ardvex::platform {

namespace {
std::unique_ptr<Services>& current() {
  static std::unique_ptr<Services> instance;
  return instance;
}
}  // namespace

Services& services() {
  if (!current()) std::abort();
  return *current();
}

std::unique_ptr<Services> set_services(std::unique_ptr<Services> replacement) {
  std::unique_ptr<Services> previous = std::move(current());
  current() = std::move(replacement);
  return previous;
}

}  // namespace ardvex::platform
