/*
 * Feeds single keyword lines to the configuration reader and checks what they store, which
 * directories they accept and which warnings they cause. run writes the text as rqs.cfg and reads
 * it with a fresh reader; the tests then look at the exit status, at err_ and at
 * rqs_.reader.stored. The edition comes from the loaded database, which run leaves alone, so a
 * test that needs the Network edition loads it once before its runs.
 */
#include "rqs/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rqs/rqs_fixture.h"
#include "rqs/state.h"

namespace ardvex::rqs {
namespace {

using testing::RqsTest;

// /tree holds the directories src, ref and lib.
class KeywordsTest : public RqsTest {
 protected:
  // The base makes /tree the current directory, which lets the configuration lines name these
  // directories as plain src, ref and lib.
  void SetUp() override {
    RqsTest::SetUp();
    for (const char* dir : {"/tree/src", "/tree/ref", "/tree/lib"}) system_.host().add_dir(dir);
  }
  // Reads text as rqs.cfg; returns the exit status.
  int run(const std::string& text) {
    // Drops the settings stored by an earlier run; without this, a list or flag from the previous
    // text could pass for a result of this one.
    rqs_.reader = ReaderState{};
    add("rqs.cfg", text);
    return read();
  }
};

TEST_F(KeywordsTest, DirectoriesThatExist) {
  const char* lines[] = {
      "RQSDIR = src",
      "RQSDIR src\\; lib/ , ref",
      "RQSDIR = src*(ref)",
      "RQSDIR = src\\*(*anything) ; lib()",
      "RQSDIR = \\ ; c:\\ ; c:",
      "REFERENCEDIR = TRUNKONLY, all\twriteprotect NoWriteProtect ref",
      "REFERENCEDIR = ALL *missing",
      "REFERENCEDIR = ref missing",  // only the first other word is a directory
      "DISALLOW anything at all",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // A missing directory is fatal, so status 0 with nothing on standard error shows that the
    // names in the line were accepted.
    EXPECT_EQ(run(std::string(line) + "\n"), 0);
    EXPECT_EQ(err_, "");
  }
}

TEST_F(KeywordsTest, DirectoryThatIsMissing) {
  struct Case {
    const char* name;
    const char* line;
    const char* missing;
  } cases[] = {
      {"plain", "RQSDIR = src;nodir", "nodir"},
      {"star and separators removed", "RQSDIR = nodir\\*", "nodir"},
      {"in parentheses", "RQSDIR = src*(noref\\)", "noref"},
      {"a file is not a directory", "RQSDIR = rqs.cfg", "rqs.cfg"},
      {"reference directory", "REFERENCEDIR = TRUNKONLY noref", "noref"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(std::string(c.line) + "\n"), 1);
    // The message echoes the configuration line as written but quotes the directory as it was
    // looked up: for nodir\* the line keeps its ending while the quoted name is nodir.
    EXPECT_EQ(err_, "<rqs.cfg> " + std::string(c.line) + "\nArdvex: error, \"" + c.missing +
                        "\" is not a directory.\n");
  }
}

TEST_F(KeywordsTest, DirectoryListExtendedByALeadingSemicolon) {
  EXPECT_EQ(run("RQSDIR src\nRQSDIR ;lib\n"), 0);
  EXPECT_EQ(rqs_.reader.stored.rqs_dirs, (std::vector<std::string>{"src", "lib"}));
  // Without the leading semicolon the second line replaces the list, so src is gone; in the run
  // above, ;lib was appended behind it.
  EXPECT_EQ(run("RQSDIR src\nRQSDIR lib,ref\n"), 0);
  EXPECT_EQ(rqs_.reader.stored.rqs_dirs, (std::vector<std::string>{"lib", "ref"}));
}

TEST_F(KeywordsTest, StoringKeywords) {
  // The semaphore keywords store nothing in the non-Network edition, so their values can be
  // checked only with this database loaded.
  ConfigurationDatabase network;
  network.edition = EDITION_NETWORK;
  load_configuration_database(rqs_, network);
  EXPECT_EQ(
      run("firstmatch\nNOSEMAPHORE\nSEMAPHORERETRY = -12\nSEMAPHOREDELAY 7x\n"
          "LOGSUFFIX ab?123456\nSEMAPHORE\nDEFAULTVERSION = \"1.\\\"2\\\"\\\\\\0x41\\t\" rest\n"),
      0);
  EXPECT_EQ(err_, "");
  const StoredSettings& stored = rqs_.reader.stored;
  EXPECT_TRUE(stored.first_match);
  EXPECT_TRUE(stored.no_semaphore);
  EXPECT_EQ(stored.semaphore_retry, -12);
  // The number ends at the first character that is not a digit, so 7x counts as 7.
  EXPECT_EQ(stored.semaphore_delay, 7);
  // The suffix is cut to six characters: ab?123456 keeps ab?123.
  EXPECT_EQ(stored.log_suffix, "ab?123");
  // The value taken when SEMAPHORE stands alone on its line.
  EXPECT_EQ(stored.semaphore, "??$___");
  EXPECT_EQ(stored.default_version, "1.\"2\"\\A\t");
  EXPECT_EQ(run("SEMAPHORE x1-\nDEFAULTVERSION 'a\\'b'\n"), 0);
  // The dash does not become part of the value.
  EXPECT_EQ(rqs_.reader.stored.semaphore, "x1");
  EXPECT_EQ(rqs_.reader.stored.default_version, "a'b");
}

TEST_F(KeywordsTest, EditionSupport) {
  // The non-Network edition warns about the three semaphore keywords only.
  EXPECT_EQ(run("SEMAPHORE\nSEMAPHORERETRY 3\nsemaphoredelay 4\nCHECKLOCK\nRQSID\nJOURNAL\n"), 0);
  const std::string warning = "   in non-Network Orvek - ignored.\n";
  EXPECT_EQ(err_, "Ardvex: warning, SEMAPHORE configuration parameter not supported\n" + warning +
                      "Ardvex: warning, SEMAPHORERETRY configuration parameter not supported\n" +
                      warning +
                      "Ardvex: warning, SEMAPHOREDELAY configuration parameter not supported\n" +
                      warning);
  EXPECT_EQ(rqs_.reader.stored.semaphore_retry, 0);  // an unsupported keyword does nothing

  ConfigurationDatabase network;
  network.edition = EDITION_NETWORK;
  load_configuration_database(rqs_, network);
  EXPECT_EQ(run("SEMAPHORE\nSEMAPHORERETRY 3\nCHECKLOCK\nRQSID\n"), 0);
  EXPECT_EQ(err_, "");
  EXPECT_EQ(rqs_.reader.stored.semaphore_retry, 3);
}

TEST_F(KeywordsTest, KeywordsMatchWholeWords) {
  // Exactly the table's length: a prefix or a longer word is unknown.
  EXPECT_EQ(run("QUIE\nQUIETX\nQUIET_1\nquiet=1\nNOMEMSWAP\nNEWLINE=\n"), 0);
  // The warning quotes the line directly behind the arrow, so the expected text is this prefix
  // followed by the line.
  const std::string unknown =
      "Ardvex: warning, unknown configuration parameter in file \"rqs.cfg\" - ignored.\n-->";
  // quiet=1 and NEWLINE= cause no warning because the equals sign ends the keyword, whereas the
  // underscore in QUIET_1 still belongs to the word.
  EXPECT_EQ(err_, unknown + "QUIE\n" + unknown + "QUIETX\n" + unknown + "QUIET_1\n");
}

}  // namespace
}  // namespace ardvex::rqs
