// The version-control settings: installation data, user identification, rqs.cfg.
#pragma once

#include <optional>
#include <string>

namespace ardvex::rqs {

struct RqsState;

// Start-up: copies the installation data into working storage and unscrambles its names.
void load_configuration_database(RqsState& rqs);
// Start-up, after load_configuration_database: walks the login source list and fixes the
// user identity and its source for the rest of the run.
void identify_user(RqsState& rqs);
// The user identity and the source it came from (argument variables RQSID, LOGINSOURCE).
const std::string& user_identity(const RqsState& rqs);
const std::string& login_source(const RqsState& rqs);
// Reads rqs.cfg (none: searched in the current directory, then through RQSCFG; nothing is
// read when neither names a file) with its includes, conditionals and ALIAS lines. Before
// the first file of the run the master configuration file is read, when one is installed.
// Errors end the run with status 1; warnings let reading go on.
void read_rqs_config(RqsState& rqs, const std::optional<std::string>& name);

}  // namespace ardvex::rqs
