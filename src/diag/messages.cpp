/*
 * Builds the text table from the same rows that form the message enumeration, so an id's value is
 * the index of its text.
 */
#include "diag/messages.h"

namespace ardvex::diag {

namespace {
const char* const kTexts[] = {
#define MSG(id, text) text,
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
};
// Catches rows present on one side only; a different include order would pass and pair ids with
// wrong texts.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<int>(Msg::Count));
}  // namespace

const char* text(Msg id) { return kTexts[static_cast<int>(id)]; }

}  // namespace ardvex::diag
