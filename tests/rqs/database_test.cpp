/*
 * Checks the configuration database: its installed content, the scrambling of names, the edition
 * switch and the search for the user's identity. load_configuration_database places a database in
 * RqsState and the query functions read it from there, so loading has to come first. For the
 * identity, identify_user must also run after the load and before the results are read.
 */
#include "rqs/database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rqs/rqs_fixture.h"
#include "support/symbols.h"

namespace ardvex::rqs {
namespace {

using testing::RqsTest;

TEST(DatabaseTest, InstalledData) {
  platform::System system_;
  core::ArgVars vars_{ardvex::test::reporter()};
  RqsState rqs_(system_, vars_);
  load_configuration_database(rqs_);
  EXPECT_FALSE(network_edition(rqs_));
  EXPECT_EQ(edition_mask(rqs_), 0x42);
  EXPECT_STREQ(edition_name(rqs_), "non-Network");
  EXPECT_EQ(master_file_name(rqs_), "");
  const ConfigurationDatabase& database = loaded_database(rqs_);
  EXPECT_EQ(database.login_source_count, 5);
  EXPECT_EQ(database.login_sources, (std::array<uint16_t, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(unscramble_name(database.second_name), "");
}

TEST(DatabaseTest, Unscrambling) {
  // Each byte is combined with the previous resulting byte, the first with 0x5A.
  NameField stored{};
  // With numbers: 'm' is 0x6D and is stored as 0x6D ^ 0x5A = 0x37; 'k' is 0x6B and is stored as
  // 0x6B ^ 0x6D = 0x06. Reading back, the third byte gives 0x6B ^ 0x6B = 0, which ends the name.
  stored[0] = 'm' ^ 0x5A;
  stored[1] = 'k' ^ 'm';
  stored[2] = '\0' ^ 'k';
  stored[3] = 'x';  // after the end: not part of the name
  EXPECT_EQ(unscramble_name(stored), "mk");
  EXPECT_EQ(scramble_name("mk")[0], stored[0]);
  EXPECT_EQ(unscramble_name(scramble_name("c:\\orvek\\master.cfg")), "c:\\orvek\\master.cfg");
  // A name too long for the field is cut, not refused: of 100 characters, 79 come back.
  EXPECT_EQ(unscramble_name(scramble_name(std::string(100, 'a'))), std::string(79, 'a'));
}

TEST(DatabaseTest, NetworkEdition) {
  platform::System system_;
  core::ArgVars vars_{ardvex::test::reporter()};
  RqsState rqs_(system_, vars_);
  ConfigurationDatabase database;
  database.edition = EDITION_NETWORK;
  load_configuration_database(rqs_, database);
  EXPECT_TRUE(network_edition(rqs_));
  // The installed edition has 0x42, so the Network edition differs by the added bit 0x04.
  EXPECT_EQ(edition_mask(rqs_), 0x46);
  EXPECT_STREQ(edition_name(rqs_), "Network");
  load_configuration_database(rqs_);
}

TEST_F(RqsTest, UserIdentification) {
  struct Case {
    const char* name;
    std::vector<uint16_t> sources;
    std::optional<std::string> rqsid;  // the environment variable
    std::string identity, source;
  } cases[] = {
      {"installed list: all none", {0, 0, 0, 0, 0}, "jo smith", "", ""},
      {"first word", {1}, "jo smith", "jo", "RQSID"},
      {"first word before a tab", {1}, "jo\tsmith", "jo", "RQSID"},
      {"whole value", {2}, "jo smith", "jo smith", "Host"},
      {"unset variable gives nothing", {1, 2}, std::nullopt, "", ""},
      {"give up", {1, 5}, std::nullopt, "unknown", "<none>"},
      {"giving up ends the walk", {5, 2}, "jo", "unknown", "<none>"},
      {"resident program and NetWare find nothing", {3, 4, 2}, "jo smith", "jo smith", "Host"},
      {"first step that yields wins", {0, 2, 1}, "jo smith", "jo smith", "Host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigurationDatabase database;
    database.edition = EDITION_NETWORK;
    // login_sources has five slots, so a row may list at most five sources; the count is the row's
    // own length.
    database.login_source_count = static_cast<uint16_t>(c.sources.size());
    for (size_t i = 0; i < c.sources.size(); ++i) database.login_sources[i] = c.sources[i];
    load_configuration_database(rqs_, database);
    // The fake host outlives the loop pass, so a row without a value has to remove the one the row
    // before it set.
    if (c.rqsid)
      system_.host().set_env("RQSID", *c.rqsid);
    else
      system_.host().unset_env("RQSID");
    // The sources are tried in order until one yields. For {0, 2, 1}, source 0 gives nothing,
    // source 2 gives the whole value as "Host", and source 1 is not reached. Source 5 yields
    // "unknown", which ends the walk in {5, 2} even though source 2 would have found "jo".
    identify_user(rqs_);
    EXPECT_EQ(user_identity(rqs_), c.identity);
    EXPECT_EQ(login_source(rqs_), c.source);
    // The argument variables offer the same.
    EXPECT_EQ(core::argvar_get(vars_, "RQSID"), c.identity);
    EXPECT_EQ(core::argvar_get(vars_, "loginsource"), c.source);
  }
  load_configuration_database(rqs_);
  // TearDown reloads the database but does not identify the user again, so the last row's identity
  // is replaced here.
  identify_user(rqs_);
}

}  // namespace
}  // namespace ardvex::rqs
