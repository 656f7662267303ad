// The services of one run: the DOS-style default until start-up replaces them.
#include "platform/services.h"

#include "platform/host_services.h"
#include "platform/style.h"
#include "platform/system.h"

namespace ardvex::platform {

namespace {

std::unique_ptr<Services> default_services() {
  std::shared_ptr<Host> host = make_system_host();
  DriveMap drives;
  std::string bad_item;
  // A failed parse is not fatal: the default drives replace its result.
  if (!system_drives(*host, &drives, &bad_item)) drives = default_drives();
  return std::make_unique<DosServices>(host, drives);
}

}  // namespace

System::System() : System(default_services()) {}

// current_ is declared before traits_, so it is already set when style_traits reads it.
System::System(std::unique_ptr<Services> services)
    : current_(std::move(services)), traits_(&style_traits(*current_)) {}

std::unique_ptr<Services> System::replace(std::unique_ptr<Services> replacement) {
  // Runs while current_ still holds the old services, whose generation the replacement must pass.
  replacement->follow_generations(*current_);
  std::unique_ptr<Services> previous = std::move(current_);
  current_ = std::move(replacement);
  // Without this, traits() would still describe the previous services' style.
  traits_ = &style_traits(*current_);
  return previous;
}

}  // namespace ardvex::platform
