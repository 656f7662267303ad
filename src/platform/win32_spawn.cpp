// Starting a child on Windows: CreateProcessW with the current environment, then a wait.
// Only the three standard handles are passed on (our own handles are never inheritable).
// The status is the low byte of the exit code, as MS-DOS keeps it.
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/win32_console.h"
#include "platform/win32_host.h"

namespace ardvex::platform {

namespace {

// One argument as the C runtime's parser reads it back: quoted when it holds a blank or a
// quote (or is empty), backslashes doubled only where they come before a quote.
void append_quoted(std::wstring* line, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    *line += arg;
    return;
  }
  *line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') *line += std::wstring(backslashes * 2 + 1, L'\\');
    else *line += std::wstring(backslashes, L'\\');
    backslashes = 0;
    *line += c;
  }
  *line += std::wstring(backslashes * 2, L'\\');
  *line += L'"';
}

int launch_errno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_BAD_FORMAT:
      return ENOEXEC;
    case ERROR_FILENAME_EXCED_RANGE:
      return E2BIG;
    default:
      return EINVAL;
  }
}

// A standard handle the child may inherit; null when the process has none.
HANDLE inheritable(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return nullptr;
  SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

}  // namespace

std::wstring windows_command_line(const std::vector<std::string>& argv) {
  std::wstring line;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i > 0) line += L' ';
    // The interpreter's form {program, "/c", line}: cmd.exe takes the rest of its command
    // line as the line, and reads it back unchanged from between one pair of quotes.
    if (i == 2 && argv.size() == 3 && argv[1] == "/c") {
      line += L'"' + to_wide(argv[2]) + L'"';
      break;
    }
    append_quoted(&line, i == 0 ? to_windows_path(argv[0]) : to_wide(argv[i]));
  }
  return line;
}

ChildResult WindowsHost::spawn(const std::string& program, const std::vector<std::string>& argv) {
  ChildResult result;
  std::wstring application = to_windows_path(program);
  std::wstring line = windows_command_line(argv.empty() ? std::vector<std::string>{program} : argv);

  // What we printed must come before what the child prints.
  std::fflush(stdout);
  std::fflush(stderr);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable(STD_INPUT_HANDLE);
  startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
  startup.hStdError = inheritable(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};

  ConsoleChildScope console;
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    result.launch_error = launch_errno(GetLastError());
    result.status = 1;
    result.interrupted = console.finish();
    return result;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  if (!GetExitCodeProcess(process.hProcess, &code)) code = 1;
  CloseHandle(process.hProcess);
  result.status = static_cast<int>(code & 0xFF);
  result.interrupted = console.finish();
  return result;
}

}  // namespace ardvex::platform
