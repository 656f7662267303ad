/*
 * Settles which description file is to be read, then hands its name to
 * describe::read_description_file with a label for its kind. The configuration may end up without
 * a name, which is passed on as none; a project file always has one and must exist before it is
 * read.
 */
#include "driver/config.h"

#include "describe/reader.h"
#include "diag/report.h"
#include "driver/host_info.h"
#include "driver/startup.h"
#include "platform/services.h"

namespace ardvex::driver {

namespace {

const char* const kConfigurationName = "ardvex.cfg";
const char* const kProjectName = "project.gen";

bool exists(platform::Services& os, const std::string& name) { return os.get_attributes(name).has_value(); }

std::optional<std::string> find_configuration(platform::Services& os) {
  if (exists(os, kConfigurationName)) return std::string(kConfigurationName);
  std::optional<std::string> value = os.get_env("ARDVEXCFG");
  if (!value) return std::nullopt;
  // The joined name is returned without a test that the file exists, whereas a value that is no
  // directory and does not exist counts as no configuration.
  if (names_directory(os, *value)) return join_in_directory(os, *value, kConfigurationName);
  if (exists(os, *value)) return value;
  return std::nullopt;
}

}  // namespace

void read_configuration(describe::DescribeState& d, const std::optional<std::string>& name) {
  std::optional<std::string> file = name ? name : find_configuration(d.system.services());
  describe::read_description_file(d, "configuration", file);
}

void read_project_file(describe::DescribeState& d, const std::optional<std::string>& name) {
  std::string file = name.value_or(kProjectName);
  if (!exists(d.system.services(), file))
    diag::report_fatal(d.reporter, 1, diag::Msg::DrvProjectFileMissing, diag::kProgramName, file);
  describe::read_description_file(d, "file", file);
}

}  // namespace ardvex::driver
