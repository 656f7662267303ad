// What SIGINT, SIGTERM and SIGHUP do to the run.
//
// While no child runs, any of the three ends the run at once: the handler unlinks every
// registered temporary file, then the signal is raised again with its default action, so the
// process ends by that signal (no message, no further cleanup). A makefile is replaced by
// rename, or written in place with the signals held back (DeferredSignals), so that it holds
// its old or its new content at any moment.
// While a child runs (Services::run_child), SIGINT is not passed on (the terminal delivers it
// to the child already), SIGTERM and SIGHUP are passed on to the child; Ardvex waits for the
// child and reports ChildResult::interrupted, and the caller takes its Ctrl-Break path.
//
// Use: the driver calls install_signal_cleanup() once at start-up. Whoever creates a
// temporary file registers it right after creating it and unregisters it right before
// deleting it (or after renaming it into place):
//   int slot = platform::register_temp_file(os.host_path(name));
//   ...
//   platform::unregister_temp_file(slot);
// The paths are host paths on the real disk (the handler calls unlink directly); a relative
// path is made absolute against the working directory at registration.
#pragma once

#include <string>

namespace ardvex::platform {

// Installs the handlers for SIGINT, SIGTERM and SIGHUP. A signal that the process was started
// with ignored stays ignored. Calling it again changes nothing.
void install_signal_cleanup();

// Registers a temporary file for removal by the handler. Returns its slot, or -1 when the
// table (64 slots) is full or the path is empty.
int register_temp_file(const std::string& host_path);

// Forgets a slot; -1 and slots not in use are ignored. The file itself is not touched.
void unregister_temp_file(int slot);

// Unlinks every registered file now and empties the table (the Ctrl-Break path).
void remove_registered_temp_files();

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime, for a step that a signal must not
// cut in two: creating a temporary file and registering it, a write in place up to its cut
// and sync, a rename and the unregistering of the renamed name. A signal that comes
// meanwhile is delivered when the scope ends, and the run then ends by it as above; one that
// another thread receives waits too, for the end of the last scope open on any thread. Scopes
// nest: only the outermost one lets the signals through again.
class DeferredSignals {
 public:
  DeferredSignals();
  ~DeferredSignals();
  DeferredSignals(const DeferredSignals&) = delete;
  DeferredSignals& operator=(const DeferredSignals&) = delete;

 private:
  unsigned held_before_ = 0;  // bit i: the ith of the three was blocked already
};

}  // namespace ardvex::platform
