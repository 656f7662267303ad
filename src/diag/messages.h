// Every message text of the program, byte-exact, in one table labelled by id.
// The rows live in messages_<subsystem>.def files in this folder (one per subsystem,
// so that each subsystem's texts stay together): MSG(Id, "text").
#pragma once

namespace ardvex::diag {

enum class Msg {
#define MSG(id, text) id,
#include "diag/messages_diag.def"
#include "diag/messages_driver.def"
#include "diag/messages_core.def"
#include "diag/messages_describe.def"
#include "diag/messages_deps.def"
#include "diag/messages_exec.def"
#include "diag/messages_vm.def"
#include "diag/messages_rqs.def"
#include "diag/messages_regex.def"
#include "diag/messages_platform.def"
#include "diag/messages_conditions.def"
#include "diag/messages_deps_paths.def"
#include "diag/messages_deps_scan.def"
#include "diag/messages_linker.def"
#include "diag/messages_pathfunc.def"
#undef MSG
  Count
};

// The format text of a message.
const char* text(Msg id);

}  // namespace ardvex::diag
