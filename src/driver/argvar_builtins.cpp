#include "driver/argvar_builtins.h"

#include <string>

#include "core/argvars.h"
#include "diag/report.h"
#include "driver/host_info.h"
#include "driver/identity.h"
#include "rqs/rqs_config.h"

namespace ardvex::driver {

namespace {

std::string identity() { return rqs::user_identity(); }
std::string source() { return rqs::login_source(); }
std::string command() { return std::string(diag::kProgramName); }
std::string version() { return std::string(version_text()); }

const core::ArgvarBuiltin kBuiltins[] = {
    {"RQSID", identity},  {"LOGINSOURCE", source}, {"CWD", current_directory_text},
    {"SYSTEM", system_name}, {"COMMAND", command},  {"ORVEKVER", version},
};

}  // namespace

void install_argvar_builtins() { core::argvar_set_builtins(kBuiltins); }

}  // namespace ardvex::driver
