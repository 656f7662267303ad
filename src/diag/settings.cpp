/*
 * Holds the process-wide run flags and answers output questions from their current value.
 */
#include "diag/settings.h"

namespace ardvex {

Settings& settings() {
  static Settings instance;
  return instance;
}

bool messages_on() { return settings().run_flags & RUN_MESSAGES; }
bool progress_on() {
  // Both bits are required: the default 0x0290 lacks 0x0008, giving false.
  return (settings().run_flags & (RUN_DIAGNOSTICS | RUN_MESSAGES)) == (RUN_DIAGNOSTICS | RUN_MESSAGES);
}
bool warnings_on() {
  return (settings().run_flags & (RUN_WARNINGS | RUN_MESSAGES)) == (RUN_WARNINGS | RUN_MESSAGES);
}

}  // namespace ardvex
