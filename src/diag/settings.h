// The run flags and the diagnostic mask: written by the flags and the directives, read by
// the reporters and by the scans, the line echo, the rqs.cfg trace and the inline file.
// Still process-wide (reset by driver::start_fresh); the other settings of a run are
// members of the objects of the folders that read them (ARCHITECTURE.md).
#pragma once

#include <cstdint>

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

struct Settings {
  uint16_t run_flags = RUN_WARNINGS | RUN_NESTING | RUN_MESSAGES;  // 0x0290
  uint32_t diag_mask = 0;
};

// The one Settings instance of the process.
Settings& settings();

// True when a progress message may be printed (diagnostics and messages on).
bool progress_on();
// True when a warning may be printed (warnings and messages on).
bool warnings_on();
// True when messages are on at all.
bool messages_on();

}  // namespace ardvex
