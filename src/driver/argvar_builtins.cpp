#include "driver/argvar_builtins.h"

#include <string>

#include "core/argvars.h"
#include "diag/report.h"
#include "driver/host_info.h"
#include "driver/identity.h"
#include "rqs/rqs_config.h"

namespace ardvex::driver {

namespace {

std::string command() { return std::string(diag::kProgramName); }
std::string version() { return std::string(version_text()); }

}  // namespace

void install_argvar_builtins(core::ArgVars& vars, const rqs::RqsState& rqs) {
  const rqs::RqsState* state = &rqs;
  core::argvar_set_builtins(
      vars, {
                {"RQSID", [state] { return rqs::user_identity(*state); }},
                {"LOGINSOURCE", [state] { return rqs::login_source(*state); }},
                {"CWD", current_directory_text},
                {"SYSTEM", system_name},
                {"COMMAND", command},
                {"ORVEKVER", version},
            });
}

}  // namespace ardvex::driver
