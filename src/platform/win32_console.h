// Platform-internal: the console control state while WindowsHost::spawn waits for a child.
// Ctrl-C and Ctrl-Break reach every process of the console, the child included; while the
// scope lives the handler of win32_console.cpp only notes that one came.
#pragma once

namespace ardvex::platform {

class ConsoleChildScope {
 public:
  ConsoleChildScope();
  ~ConsoleChildScope();
  ConsoleChildScope(const ConsoleChildScope&) = delete;
  ConsoleChildScope& operator=(const ConsoleChildScope&) = delete;

  // Ends the scope; true when Ctrl-C, Ctrl-Break or a close of the console came meanwhile.
  bool finish();

 private:
  bool finished_ = false;
  bool interrupted_ = false;
};

}  // namespace ardvex::platform
