// The style decision points where they are more than a constant.
#include "platform/style.h"

#include <gtest/gtest.h>

namespace ardvex::platform {
namespace {

// Puts each name through both styles. Under dos a letter and a colon make a drive, and a drive
// alone makes the name rooted: "c:x" is rooted, "1:x" is not, since "1" is no letter. Native
// expects no drive in any row.
TEST(StyleTraits, RootedNamesAndDrives) {
  struct Case {
    const char* name;
    bool dos_rooted, dos_drive, native_rooted;
  } cases[] = {
      {"", true, false, true},  // an empty name counts as rooted
      {"\\x", true, false, true},
      {"/x", true, false, true},
      {"C:", true, true, false},  // native style: ":" means nothing
      {"c:x", true, true, false},
      {"1:x", false, false, false},
      {"x", false, false, false},
      {"x:", true, true, false},
  };
  const StyleTraits& dos = traits_for(Style::dos);
  const StyleTraits& native = traits_for(Style::native);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dos.is_rooted(c.name), c.dos_rooted);
    EXPECT_EQ(dos.has_drive(c.name), c.dos_drive);
    EXPECT_EQ(native.is_rooted(c.name), c.native_rooted);
    EXPECT_FALSE(native.has_drive(c.name));
  }
}

TEST(StyleTraits, NamesCompareAndMatchByTheStyle) {
  const StyleTraits& dos = traits_for(Style::dos);
  const StyleTraits& native = traits_for(Style::native);
  EXPECT_TRUE(dos.names_equal("Main.C", "MAIN.c"));
  EXPECT_FALSE(native.names_equal("Main.C", "MAIN.c"));
  EXPECT_TRUE(dos.component_match("*.c", "MAIN.C"));
  // The name has an extension, and under dos a lone "*" does not reach over its dot. Native lets
  // "*" take the dot like any character.
  EXPECT_FALSE(dos.component_match("*", "MAIN.C"));
  EXPECT_TRUE(native.component_match("*", "main.c"));
  EXPECT_FALSE(native.component_match("*.c", "MAIN.C"));
  // Base and extension are cut apart: "VeryLongName" to eight characters, "html" to three.
  EXPECT_EQ(dos.cut_component("VeryLongName.html"), "VeryLong.htm");
  EXPECT_EQ(native.cut_component("VeryLongName.html"), "VeryLongName.html");
}

}  // namespace
}  // namespace ardvex::platform
