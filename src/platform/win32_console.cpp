// Ctrl-C, Ctrl-Break and the closing of the console on Windows: the counterpart of the
// POSIX signal handling (platform/signals.h). Windows runs the handler on a thread of its
// own, so the table of temporary files is kept under a lock.
// - No child running: the registered temporary files are deleted and the handler declines
//   the event, so the default handler ends the process (STATUS_CONTROL_C_EXIT).
// - A child running: the console gave the event to the child too; the handler notes it and
//   Ardvex goes on waiting, then takes its Ctrl-Break path.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/signals.h"
#include "platform/win32_console.h"
#include "platform/win32_host.h"

namespace ardvex::platform {

namespace {

constexpr int kSlots = 64;

struct TempFiles {
  std::mutex lock;
  std::vector<std::wstring> paths = std::vector<std::wstring>(kSlots);
};

TempFiles& temp_files() {
  static TempFiles files;
  return files;
}

std::atomic<bool> g_child_running{false};
std::atomic<bool> g_interrupted{false};
bool g_cleanup_installed = false;

// DeferredSignals: how many scopes are open, and whether an event came meanwhile. The
// handler and the end of the outermost scope decide under one lock, so that no event falls
// between them.
std::mutex g_defer_lock;
int g_deferred = 0;
bool g_deferred_event = false;

constexpr UINT kControlCExit = 0xC000013A;  // STATUS_CONTROL_C_EXIT, as the default handler

void delete_registered_files() {
  TempFiles& files = temp_files();
  std::lock_guard<std::mutex> hold(files.lock);
  for (std::wstring& path : files.paths) {
    if (!path.empty()) DeleteFileW(path.c_str());
    path.clear();
  }
}

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
    return FALSE;
  if (g_child_running) {
    g_interrupted = true;
    return TRUE;
  }
  {
    std::lock_guard<std::mutex> hold(g_defer_lock);
    if (g_deferred > 0) {
      g_deferred_event = true;
      return TRUE;
    }
  }
  delete_registered_files();
  return FALSE;
}

}  // namespace

void install_signal_cleanup() {
  if (g_cleanup_installed) return;
  g_cleanup_installed = true;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

int register_temp_file(const std::string& host_path) {
  if (host_path.empty()) return -1;
  std::string absolute;
  WindowsHost host;
  std::wstring path = host.realpath(host_path, &absolute) == 0 ? to_windows_path(absolute)
                                                               : to_windows_path(host_path);
  TempFiles& files = temp_files();
  std::lock_guard<std::mutex> hold(files.lock);
  for (int i = 0; i < kSlots; ++i) {
    if (files.paths[i].empty()) {
      files.paths[i] = std::move(path);
      return i;
    }
  }
  return -1;
}

void unregister_temp_file(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  TempFiles& files = temp_files();
  std::lock_guard<std::mutex> hold(files.lock);
  files.paths[slot].clear();
}

void remove_registered_temp_files() { delete_registered_files(); }

DeferredSignals::DeferredSignals() {
  std::lock_guard<std::mutex> hold(g_defer_lock);
  ++g_deferred;
}

DeferredSignals::~DeferredSignals() {
  bool end_run = false;
  {
    std::lock_guard<std::mutex> hold(g_defer_lock);
    end_run = --g_deferred == 0 && g_deferred_event;
    if (end_run) g_deferred_event = false;
  }
  // An event held back meanwhile ends the run now, as it would have at once.
  if (end_run) {
    delete_registered_files();
    ExitProcess(kControlCExit);
  }
}

ConsoleChildScope::ConsoleChildScope() {
  g_interrupted = false;
  g_child_running = true;
}

ConsoleChildScope::~ConsoleChildScope() { finish(); }

bool ConsoleChildScope::finish() {
  if (finished_) return interrupted_;
  finished_ = true;
  g_child_running = false;
  interrupted_ = g_interrupted.exchange(false);
  return interrupted_;
}

}  // namespace ardvex::platform
