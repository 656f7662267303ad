// The reporters: every message of the program goes out through these.
// Fatal reporters end the run by throwing ExitRequest, which the program's entry catches
// (so that tests can observe a fatal end and the exit cleanup runs on every path).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diag/format.h"
#include "diag/messages.h"
#include "diag/reporter.h"

namespace ardvex::diag {

// Thrown to end the run with an exit status.
struct ExitRequest {
  int status;
};

constexpr const char* kProgramName = "Ardvex";

// The reporter's sign-on, when it has one.
void call_sign_on(const Reporter& reporter);

// Raw output to the standard streams (standard error writes flush standard output first).
// A write or flush that standard output does not take is reported on standard error
// ("cannot write to standard output") and ends the run with status 1.
void write_stdout(std::string_view text);
void write_stderr(std::string_view text);
void flush_stdout();
// The end of the run: flushes standard output; returns status, or 1 in place of 0 when
// standard output has failed (reported). finish_stdout keeps the stream open (tests run
// more than one run in one process); close_stdout, for the program's own end, closes it.
int finish_stdout(int status);
int close_stdout(int status);

// Ends the run with status: throws ExitRequest.
[[noreturn]] void exit_run(int status);

// Flush stdout, sign-on, print on stderr. Returns.
void report_message_text(const Reporter& reporter, const std::string& text);
// Flush stdout, sign-on, print on stderr, the errno line under -#2, end with status.
[[noreturn]] void report_fatal_text(const Reporter& reporter, int status, const std::string& text);
// "Ardvex: " + text + ".\n" on stdout, end with level (5, or 9 for internal errors).
[[noreturn]] void fatal_exit_text(int level, const std::string& text);
// The out-of-memory report, status 1.
[[noreturn]] void out_of_memory_exit();
// Prints catalogue message code with class word cls; returns the effective class (low 15
// bits) or ends the run for the class error.
int report_catalogued_text(const Reporter& reporter, int cls, int code, const std::vector<FormatArg>& args);

template <typename... Args>
void report_message(const Reporter& reporter, Msg id, const Args&... args) {
  report_message_text(reporter, format(text(id), args...));
}
template <typename... Args>
[[noreturn]] void report_fatal(const Reporter& reporter, int status, Msg id, const Args&... args) {
  report_fatal_text(reporter, status, format(text(id), args...));
}
template <typename... Args>
[[noreturn]] void fatal_exit(int level, Msg id, const Args&... args) {
  fatal_exit_text(level, format(text(id), args...));
}
// The parts of a catalogued code and of a report class: the class bits (warning or error),
// the internal bit, the number.
constexpr int CAT_WARNING = 0x1000;
constexpr int CAT_ERROR = 0x2000;
constexpr int CAT_CLASS_BITS = 0x7000;
constexpr int CAT_INTERNAL = 0x8000;
constexpr int CAT_NUMBER = 0x0FFF;
template <typename... Args>
int report_catalogued(const Reporter& reporter, int cls, int code, const Args&... args) {
  return report_catalogued_text(reporter, cls, code, std::vector<FormatArg>{FormatArg(args)...});
}

// A progress message on stdout, printed only when diagnostics and messages are on.
template <typename... Args>
void progress(const Reporter& reporter, Msg id, const Args&... args) {
  if (!reporter.progress_on()) return;
  ++reporter.printed;
  write_stdout(format(text(id), args...));
}
// A warning on stderr, printed only when warnings and messages are on.
template <typename... Args>
void warning(const Reporter& reporter, Msg id, const Args&... args) {
  if (!reporter.warnings_on()) return;
  ++reporter.printed;
  write_stderr(format(text(id), args...));
}

}  // namespace ardvex::diag
