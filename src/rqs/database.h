// The configuration database: the installation data block of the program (edition, the
// master configuration file name, a second name, the login source list), its unscrambling,
// and the edition it selects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ardvex::rqs {

constexpr uint16_t EDITION_NETWORK = 0x0001;  // bit of the edition word
// The keyword edition bits each edition accepts (the network edition adds 0x04).
constexpr uint16_t EDITION_KEYWORDS_NON_NETWORK = 0x42;
constexpr uint16_t EDITION_KEYWORDS_NETWORK = 0x46;
constexpr size_t kNameFieldSize = 80;
constexpr size_t kLoginSourceSlots = 5;
// The value the first byte of a name field is combined with when unscrambled.
constexpr uint8_t kUnscrambleStart = 0x5A;

// Login source codes.
constexpr uint16_t LOGIN_NONE = 0, LOGIN_RQSID_WORD = 1, LOGIN_RQSID_WHOLE = 2, LOGIN_RESIDENT = 3,
                   LOGIN_NETWARE = 4, LOGIN_GIVE_UP = 5;

using NameField = std::array<uint8_t, kNameFieldSize>;

// The stored form of an empty name: its first byte unscrambles to zero.
constexpr NameField empty_name_field() {
  NameField field{};
  field[0] = kUnscrambleStart;
  return field;
}

// A default-made database is the non-Network edition with empty names and no login source.
struct ConfigurationDatabase {
  uint16_t edition = 0;                        // EDITION_NETWORK set: the Network edition
  NameField master_name = empty_name_field();  // scrambled
  NameField second_name = empty_name_field();  // scrambled; not used by this program
  uint16_t login_source_count = 0;
  std::array<uint16_t, kLoginSourceSlots> login_sources{};
};

// The installation data as delivered.
const ConfigurationDatabase& installed_database();
struct RqsState;

// Loads the given data instead of the installed one (tests install other editions).
void load_configuration_database(RqsState& rqs, const ConfigurationDatabase& database);

// Unscrambling: each byte combined by exclusive-or with the previous resulting byte, the
// first with kUnscrambleStart; the name ends at its first zero byte.
std::string unscramble_name(const NameField& field);
// The stored form of name, as the installer writes it (longer names are cut to fit).
NameField scramble_name(std::string_view name);

// What load_configuration_database copied.
bool network_edition(const RqsState& rqs);
// 0x46 in the Network edition, 0x42 otherwise; a keyword is supported when its mask shares
// a bit with it.
uint16_t edition_mask(const RqsState& rqs);
// "Network" or "non-Network".
const char* edition_name(const RqsState& rqs);
const std::string& master_file_name(const RqsState& rqs);
const ConfigurationDatabase& loaded_database(const RqsState& rqs);

}  // namespace ardvex::rqs
