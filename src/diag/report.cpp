// The reporters. Each fixes a stream, a prefix and an exit status; every reporter that
// writes to standard error flushes standard output first, so the two streams stay ordered.
#include "diag/report.h"

#include <cerrno>
#include <cstdio>

#include "diag/settings.h"

namespace ardvex::diag {

namespace {

void (*g_sign_on)() = nullptr;
int (*g_v_errno)() = nullptr;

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

}  // namespace

void set_sign_on_hook(void (*hook)()) { g_sign_on = hook; }
void set_v_errno_hook(int (*hook)()) { g_v_errno = hook; }
void call_sign_on() {
  if (g_sign_on) g_sign_on();
}

void write_stdout(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void write_stderr(std::string_view text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void flush_stdout() { std::fflush(stdout); }

void exit_run(int status) { throw ExitRequest{status}; }

bool progress_enabled() { return progress_on(); }
bool warnings_enabled() { return warnings_on(); }

void report_message_text(const std::string& text) {
  std::fflush(stdout);
  call_sign_on();
  write_stderr(text);
}

void report_fatal_text(int status, const std::string& text) {
  int saved_errno = errno;
  std::fflush(stdout);
  call_sign_on();
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  if (settings().diag_mask & DIAG_ERRNO)
    write_stderr(format(diag::text(Msg::ErrnoLine), g_v_errno ? g_v_errno() : 0, saved_errno));
  std::fflush(stderr);
  exit_run(status);
}

void fatal_exit_text(int level, const std::string& text) {
  write_stdout(diag::text(Msg::FatalPrefix));
  write_stdout(text);
  write_stdout(diag::text(Msg::FatalSuffix));
  std::fflush(stdout);
  exit_run(level);
}

void out_of_memory_exit() {
  write_stderr(format(text(Msg::OutOfMemory), kProgramName));
  exit_run(1);
}

int report_catalogued_text(int cls, int code, const std::vector<FormatArg>& args) {
  std::fflush(stdout);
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
  int number = code & 0x0FFF;
  if (!found) {
    cls = 0xA000;
    entry_args = {FormatArg(code)};
    number = 0xFFF;
  }
  if ((cls & 0x7FFF) == 0) cls = (cls & 0x8000) | (code & 0xF000);
  int plain = cls & 0x7000;
  const char* label = plain == 0x1000 ? "warning," : plain == 0x2000 ? "error," : "????";
  bool internal = (cls & 0x8000) != 0;
  if (internal && !(settings().diag_mask & DIAG_ERRNO)) {
    write_stderr(format(text(Msg::CatInternalShort), kProgramName, label, number));
  } else {
    std::string line = format(text(Msg::CatPrefix), kProgramName, internal ? "internal " : "", label);
    line += vformat(text(entry_text), entry_args);
    write_stderr(line);
  }
  if (plain == 0x2000) report_fatal_text(1, "");
  return cls & 0x7FFF;
}

}  // namespace ardvex::diag
