/*
 * Ties the names of the built-in argument variables to functions that compute their values and
 * passes the whole table to core in one call. The entries are callables, so no value is worked out
 * here.
 */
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

void install_argvar_builtins(core::ArgVars& vars, const rqs::RqsState& rqs, platform::System& system) {
  // The lambdas copy these pointers, not the objects behind them, so rqs and system must outlive
  // every call of the built-ins.
  const rqs::RqsState* state = &rqs;
  platform::System* run_system = &system;
  core::argvar_set_builtins(
      vars, {
                {"RQSID", [state] { return rqs::user_identity(*state); }},
                {"LOGINSOURCE", [state] { return rqs::login_source(*state); }},
                {"CWD", [run_system] { return current_directory_text(run_system->services()); }},
                {"SYSTEM", [run_system] { return system_name(run_system->services()); }},
                {"COMMAND", command},
                {"ORVEKVER", version},
            });
}

}  // namespace ardvex::driver
