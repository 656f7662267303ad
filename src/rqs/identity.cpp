// User identification: the login source list of the configuration database is walked in
// order and the first step that yields a name fixes the identity and its source.
// No resident login program and no NetWare connection exist on the hosts this program
// runs on: those two steps find nothing.
#include <optional>
#include <string>

#include "platform/services.h"
#include "rqs/database.h"
#include "rqs/rqs_config.h"
#include "rqs/state.h"

namespace ardvex::rqs {

namespace {

std::optional<std::string> rqsid_first_word(platform::Services& os) {
  std::optional<std::string> value = os.get_env("RQSID");
  if (!value) return std::nullopt;
  return value->substr(0, value->find_first_of(" \t\n\r"));
}

}  // namespace

void identify_user(RqsState& rqs) {
  Identity& id = rqs.identity;
  id = Identity{};
  const ConfigurationDatabase& database = loaded_database(rqs);
  size_t count = database.login_source_count;
  if (count > kLoginSourceSlots) count = kLoginSourceSlots;
  bool give_up = false;
  for (size_t i = 0; i < count && !give_up; ++i) {
    std::optional<std::string> name;
    const char* source = "";
    switch (database.login_sources[i]) {
      case LOGIN_RQSID_WORD:
        name = rqsid_first_word(rqs.system.services());
        source = "RQSID";
        break;
      case LOGIN_RQSID_WHOLE:
        name = rqs.system.services().get_env("RQSID");
        source = "Host";
        break;
      case LOGIN_RESIDENT:  // no resident login program to ask
      case LOGIN_NETWARE:   // no NetWare connection to ask
        break;
      case LOGIN_GIVE_UP:
        give_up = true;
        break;
      default:
        break;
    }
    if (name && !name->empty()) {
      id.name = *name;
      id.source = source;
      return;
    }
  }
  if (give_up) {
    id.name = "unknown";
    id.source = "<none>";
  }
}

const std::string& user_identity(const RqsState& rqs) { return rqs.identity.name; }
const std::string& login_source(const RqsState& rqs) { return rqs.identity.source; }

}  // namespace ardvex::rqs
