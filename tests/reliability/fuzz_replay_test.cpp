// Replays the seed corpora of the fuzz targets (fuzz/corpus/<target>/) through the same
// entry functions the libFuzzer build runs, so that every input that once found a fault
// keeps being run by the ordinary test build. A broken invariant is a test failure naming
// the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/targets/arguments_target.h"
#include "../../fuzz/targets/conditions_target.h"
#include "../../fuzz/targets/describe_target.h"
#include "../../fuzz/targets/makefile_rewrite_target.h"
#include "../../fuzz/targets/regex_target.h"

namespace ardvex::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"describe", fuzz_describe},
    {"conditions", fuzz_conditions},
    {"regex", fuzz_regex},
    {"arguments", fuzz_arguments},
    {"makefile_rewrite", fuzz_makefile_rewrite},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::string* g_input_name = nullptr;

void record_failure(const std::string& what) {
  ADD_FAILURE() << (g_input_name ? *g_input_name : std::string("?")) << ": " << what;
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, SeedCorpus) {
  const Target& target = GetParam();
  const fs::path dir = fs::path(ARDVEX_SOURCE_DIR) / "fuzz" / "corpus" / target.name;
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << "no seeds in " << dir;

  failure_hook() = record_failure;
  for (const fs::path& input : inputs) {
    std::string name = input.filename().string();
    g_input_name = &name;
    std::ifstream in(input, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    // What the program prints for hostile input is not the subject here.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    target.entry(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
  }
  g_input_name = nullptr;
  failure_hook() = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ardvex::fuzz
