// The configuration database. The installed block is compile-time data: the non-Network
// edition, both names empty, a login source list of five codes that are all "none".
#include "rqs/database.h"

#include "diag/messages.h"
#include "rqs/state.h"

namespace ardvex::rqs {

namespace {

// Copies an installation block into the run's state and answers questions about it from that copy.
// Loading stores the block whole and unscrambles both names once, so later name lookups do no
// decoding. The edition functions test the stored edition word, and they reflect a block only
// after it has been loaded.
const ConfigurationDatabase kInstalled{
    0,                   // edition word clear
    empty_name_field(),  // master configuration file name
    empty_name_field(),  // second name
    5,                   // login source count
    {LOGIN_NONE, LOGIN_NONE, LOGIN_NONE, LOGIN_NONE, LOGIN_NONE},
};

}  // namespace

const ConfigurationDatabase& installed_database() { return kInstalled; }

void load_configuration_database(RqsState& rqs, const ConfigurationDatabase& database) {
  Loaded& state = rqs.loaded;
  state.database = database;
  state.master_name = unscramble_name(database.master_name);
  state.second_name = unscramble_name(database.second_name);
}

void load_configuration_database(RqsState& rqs) { load_configuration_database(rqs, kInstalled); }

std::string unscramble_name(const NameField& field) {
  std::string name;
  uint8_t previous = kUnscrambleStart;
  bool ended = false;
  // The key for each byte is the plain byte before it: stored 0x1B, 0x03, 0x42 gives 0x41, 0x42,
  // 0, which is "AB". Bytes after the first zero are still walked but add nothing.
  for (uint8_t stored : field) {
    previous = static_cast<uint8_t>(stored ^ previous);
    if (previous == 0) ended = true;
    if (!ended) name += static_cast<char>(previous);
  }
  return name;
}

NameField scramble_name(std::string_view name) {
  NameField field{};
  uint8_t previous = kUnscrambleStart;
  for (size_t i = 0; i < field.size(); ++i) {
    // The last byte is kept plain zero, so at most 79 characters of a name fit and unscrambling
    // finds an end. Past the name plain is 0, which makes the stored byte equal the last character
    // once and zero from then on.
    uint8_t plain = i < name.size() && i + 1 < field.size() ? static_cast<uint8_t>(name[i]) : 0;
    field[i] = static_cast<uint8_t>(plain ^ previous);
    previous = plain;
  }
  return field;
}

bool network_edition(const RqsState& rqs) {
  return (rqs.loaded.database.edition & EDITION_NETWORK) != 0;
}
uint16_t edition_mask(const RqsState& rqs) {
  return network_edition(rqs) ? EDITION_KEYWORDS_NETWORK : EDITION_KEYWORDS_NON_NETWORK;
}
const char* edition_name(const RqsState& rqs) {
  return diag::text(network_edition(rqs) ? diag::Msg::RqsEditionNetwork
                                         : diag::Msg::RqsEditionNonNetwork);
}
const std::string& master_file_name(const RqsState& rqs) { return rqs.loaded.master_name; }
const ConfigurationDatabase& loaded_database(const RqsState& rqs) { return rqs.loaded.database; }

}  // namespace ardvex::rqs
