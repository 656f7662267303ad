// The reporters. Each fixes a stream, a prefix and an exit status; every reporter that
// writes to standard error flushes standard output first, so the two streams stay ordered.
//
// Standard output is checked at every write and flush and at its close: a full disk, a
// closed descriptor or a reader that went away must not pass for success. Its state lives in
// stdio itself: a failed call sets the stream's error flag, which stays set, so the call
// that meets the failure reports it on standard error and the later ones, finding the flag
// set already, say nothing more and fail as well.
#include "diag/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ardvex::diag {

namespace {

struct CatalogueEntry {
  int code;
  Msg text;
};

// The catalogue of numbered messages (raised by the rqs.cfg reader).
const CatalogueEntry kCatalogue[] = {
    {0x1003, Msg::CatOpenFile},
    {0x1008, Msg::CatUnknownParameter},
    {0x1009, Msg::CatNotDirectory},
    {0x200A, Msg::CatNesting},
};

void report_stdout_failure(int error) {
  const std::string line =
      format(text(Msg::StdoutFailed), kProgramName, std::strerror(error != 0 ? error : EIO));
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Runs one call on standard output (true when it went through); false when it, or an
// earlier one, failed. A new failure is reported here.
template <typename Call>
bool checked_stdout(Call call) {
  if (std::ferror(stdout)) return false;
  errno = 0;
  const bool done = call();
  if (done && !std::ferror(stdout)) return true;
  report_stdout_failure(errno);
  return false;
}

bool put_stdout(std::string_view text) {
  if (text.empty()) return !std::ferror(stdout);
  return checked_stdout(
      [&] { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); });
}

bool flush_stdout_checked() {
  return checked_stdout([] { return std::fflush(stdout) == 0; });
}

}  // namespace

void call_sign_on(const Reporter& reporter) {
  if (reporter.sign_on) reporter.sign_on();
}

void write_stdout(std::string_view text) {
  if (!put_stdout(text)) exit_run(1);
}

// A failed flush of standard output here is reported, and ends the run at the next write
// or flush of it, or at its close: the text meant for standard error goes out first.
void write_stderr(std::string_view text) {
  flush_stdout_checked();
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void flush_stdout() {
  if (!flush_stdout_checked()) exit_run(1);
}

int finish_stdout(int status) {
  if (flush_stdout_checked()) return status;
  return status != 0 ? status : 1;
}

int close_stdout(int status) {
  status = finish_stdout(status);
  const bool failed_before = std::ferror(stdout) != 0;
  errno = 0;
  if (std::fclose(stdout) == 0 || failed_before) return status;
  report_stdout_failure(errno);
  return status != 0 ? status : 1;
}

void exit_run(int status) { throw ExitRequest{status}; }

void report_message_text(const Reporter& reporter, const std::string& text) {
  ++reporter.printed;
  flush_stdout_checked();
  call_sign_on(reporter);
  write_stderr(text);
}

void report_fatal_text(const Reporter& reporter, int status, const std::string& text) {
  int saved_errno = errno;
  ++reporter.printed;
  flush_stdout_checked();
  call_sign_on(reporter);
  flush_stdout_checked();
  std::fwrite(text.data(), 1, text.size(), stderr);
  if (reporter.diag_mask & DIAG_ERRNO)
    write_stderr(format(diag::text(Msg::ErrnoLine), reporter.v_errno ? reporter.v_errno() : 0, saved_errno));
  std::fflush(stderr);
  exit_run(status);
}

// A failure of standard output is reported; the run still ends with level.
void fatal_exit_text(int level, const std::string& text) {
  if (put_stdout(diag::text(Msg::FatalPrefix)) && put_stdout(text) &&
      put_stdout(diag::text(Msg::FatalSuffix)))
    flush_stdout_checked();
  exit_run(level);
}

void out_of_memory_exit() {
  write_stderr(format(text(Msg::OutOfMemory), kProgramName));
  exit_run(1);
}

int report_catalogued_text(const Reporter& reporter, int cls, int code, const std::vector<FormatArg>& args) {
  ++reporter.printed;
  flush_stdout_checked();
  Msg entry_text = Msg::CatUnknownCode;
  std::vector<FormatArg> entry_args = args;
  bool found = false;
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.code == code) {
      entry_text = entry.text;
      found = true;
      break;
    }
  }
  int number = code & CAT_NUMBER;
  if (!found) {
    cls = CAT_INTERNAL | CAT_ERROR;
    entry_args = {FormatArg(code)};
    number = CAT_NUMBER;
  }
  if ((cls & (CAT_CLASS_BITS | CAT_NUMBER)) == 0)
    cls = (cls & CAT_INTERNAL) | (code & (CAT_INTERNAL | CAT_CLASS_BITS));
  int plain = cls & CAT_CLASS_BITS;
  const char* label = plain == CAT_WARNING ? "warning," : plain == CAT_ERROR ? "error," : "????";
  bool internal = (cls & CAT_INTERNAL) != 0;
  if (internal && !(reporter.diag_mask & DIAG_ERRNO)) {
    write_stderr(format(text(Msg::CatInternalShort), kProgramName, label, number));
  } else {
    std::string line = format(text(Msg::CatPrefix), kProgramName, internal ? "internal " : "", label);
    line += vformat(text(entry_text), entry_args);
    write_stderr(line);
  }
  if (plain == CAT_ERROR) report_fatal_text(reporter, 1, "");
  return cls & (CAT_CLASS_BITS | CAT_NUMBER);
}

}  // namespace ardvex::diag
