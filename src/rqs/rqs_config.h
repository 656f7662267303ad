// The version-control settings: installation data, user identification, rqs.cfg.
#pragma once

#include <optional>
#include <string>

namespace ardvex::rqs {

void load_configuration_database();
void identify_user();
// The user identity and the source it came from (argument variables RQSID, LOGINSOURCE).
const std::string& user_identity();
const std::string& login_source();
// Reads rqs.cfg (none: searched) with its includes, conditionals and ALIAS lines.
void read_rqs_config(const std::optional<std::string>& name);

}  // namespace ardvex::rqs
