// The host facts of the makefile commit, asked of the host under the services: here the
// fake host, which answers lstat, readlink, realpath, the umask and the user id.
#include "deps/makefile_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake_host.h"

namespace ardvex::deps {
namespace {

TEST(MakefileHostFacts, AskTheHostUnderTheServices) {
  platform::FakeSystem sys(platform::Style::native);
  sys.host().add_file("/tree/real/project.mk", "all:\n");
  sys.host().add_symlink("/tree/link1", "real/project.mk");
  sys.host().add_symlink("/tree/makefile", "/tree/link1");
  sys.host().add_symlink("/tree/loop1", "loop2");
  sys.host().add_symlink("/tree/loop2", "loop1");
  sys.host().add_file("/tree/plain.mk", "");
  sys.set_cwd("/tree");
  const MakefileHostFacts facts = host_makefile_facts();
  struct Case {
    const char* name;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"plain.mk", "plain.mk"},                        // no link: the name itself
      {"absent.mk", "absent.mk"},                      // not there yet: the name itself
      {"makefile", "/tree/real/project.mk"},           // an absolute, then a relative link
      {"link1", "real/project.mk"},                    // relative to the link's directory
      {"loop1", std::nullopt},                         // a loop names no final file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(facts.final_target(sys.services(), c.name), c.want);
  }
  EXPECT_EQ(facts.creation_mode(sys.services()), 0644u);  // the fake's umask 022
  EXPECT_FALSE(facts.may_change_owner(sys.services()));
  sys.host().set_effective_uid(0);
  EXPECT_TRUE(facts.may_change_owner(sys.services()));
}

}  // namespace
}  // namespace ardvex::deps
