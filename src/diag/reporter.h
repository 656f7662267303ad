// The reporter of a run: the run flags and the diagnostic mask, which the flags and the
// directives write and the reporters, the scans, the line echo, the rqs.cfg trace and the
// inline file read, and the two callables a report needs from higher folders (the
// sign-on, the last virtual-file code). The driver's Run owns it and builds it first;
// every object of a folder that reports holds a reference to it, and every reporter that
// depends on the run takes it first.
#pragma once

#include <cstdint>
#include <functional>

namespace ardvex {

// Bits of the run flags.
constexpr uint16_t RUN_DIAGNOSTICS = 0x0008;
constexpr uint16_t RUN_WARNINGS = 0x0010;
constexpr uint16_t RUN_SYSTEM_HEADERS = 0x0040;
constexpr uint16_t RUN_NESTING = 0x0080;
constexpr uint16_t RUN_PREPROCESS = 0x0100;
constexpr uint16_t RUN_MESSAGES = 0x0200;

// Path modes.
constexpr uint16_t PATH_ABSOLUTE = 1;
constexpr uint16_t PATH_RELATIVE = 2;
constexpr uint16_t PATH_AS_SUPPLIED = 4;

// Bits of the diagnostic mask that the program tests.
constexpr uint32_t DIAG_DIAGNOSTICS = 0x0001;
constexpr uint32_t DIAG_ERRNO = 0x0002;
constexpr uint32_t DIAG_ECHO_LINES = 0x0004;
constexpr uint32_t DIAG_NO_SIGN_ON = 0x0008;
constexpr uint32_t DIAG_KEEP_INLINE = 0x0400;
constexpr uint32_t DIAG_EXPLAIN = 0x1000;

namespace diag {

struct Reporter {
  uint16_t run_flags = RUN_WARNINGS | RUN_NESTING | RUN_MESSAGES;  // 0x0290
  uint32_t diag_mask = 0;
  // Prints the sign-on before the first message on standard error (none: nothing).
  std::function<void()> sign_on;
  // The last virtual-file code, for the errno line under -#2 (none: 0).
  std::function<int()> v_errno;
  // Reports printed so far (warnings, progress, messages): a part of the run that printed
  // nothing shows it by the count.
  mutable uint64_t printed = 0;

  // True when messages are on at all.
  bool messages_on() const { return run_flags & RUN_MESSAGES; }
  // True when a progress message may be printed (diagnostics and messages on).
  bool progress_on() const {
    return (run_flags & (RUN_DIAGNOSTICS | RUN_MESSAGES)) == (RUN_DIAGNOSTICS | RUN_MESSAGES);
  }
  // True when a warning may be printed (warnings and messages on).
  bool warnings_on() const {
    return (run_flags & (RUN_WARNINGS | RUN_MESSAGES)) == (RUN_WARNINGS | RUN_MESSAGES);
  }
};

}  // namespace diag
}  // namespace ardvex
