// Stand-in; replaced by the rqs.cfg reader.
#include "rqs/rqs_config.h"
namespace ardvex::rqs {
namespace {
const std::string kEmpty;
}
void load_configuration_database() {}
void identify_user() {}
const std::string& user_identity() { return kEmpty; }
const std::string& login_source() { return kEmpty; }
void read_rqs_config(const std::optional<std::string>&) {}
}  // namespace ardvex::rqs
