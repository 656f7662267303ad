// The workers that read ahead of the scan: files asked for are handed to them a batch at a
// time and come back in the state asked for; one withdrawn before it went out is not read;
// given rules, they go on from a file to the files its includes name, found where the scan
// would most likely find them.
#include "deps/read_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/init.h"
#include "platform/posix_host.h"
#include "regex/regex.h"

namespace ardvex::deps {
namespace {

class ReadAheadOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ardvex-looking-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    os_ = platform::make_services(platform::Style::native, std::make_shared<platform::PosixHost>());
    auto job = std::make_shared<JobPatterns>();
    for (const char* text : {"^[ \t]*#[ \t]*include[ \t]*\"@[^\"]*@\"", "^[ \t]*#[ \t]*include[ \t]*<@[^>]*@>"}) {
      std::string error;
      regex::PatternPtr compiled = regex::regex_compile(text, &error);
      ASSERT_TRUE(compiled) << error;
      (job->user.empty() ? job->user : job->system).emplace_back(std::move(compiled));
    }
    job->has_user = job->has_system = true;
    c_patterns_ = std::move(job);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
    return path;
  }

  // Waits (a minute at most) until a worker has finished each of paths in stamp.
  static bool wait_ready(ReadAhead& ahead, const std::vector<std::string>& paths, ReadAhead::Stamp stamp) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (const std::string& path : paths)
      while (!ahead.ready(path, stamp))
        if (std::chrono::steady_clock::now() > end) return false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }

  std::string dir_;
  std::unique_ptr<platform::Services> os_;
  std::shared_ptr<const JobPatterns> plain_ = std::make_shared<JobPatterns>();
  std::shared_ptr<const JobPatterns> c_patterns_;
};

TEST_F(ReadAheadOnDisk, FilesAnnouncedInBatchesComeBackInTheirStateAndPatterns) {
  std::vector<std::string> paths;
  for (int k = 0; k < 300; ++k) paths.push_back(write("f" + std::to_string(k) + ".h", "text\n"));
  for (unsigned threads : {2u, 8u}) {
    SCOPED_TRACE(threads);
    ReadAhead ahead;
    ahead.set_threads(threads, *os_);
    const ReadAhead::Stamp stamp{1, 7};
    // Batches of growing size while the workers are on the ones before; asking twice for
    // a file asks once.
    for (size_t k = 0, batch = 1; k < paths.size(); batch *= 2) {
      for (const size_t end = std::min(paths.size(), k + batch); k < end; ++k) {
        ahead.request(paths[k], stamp, plain_, k % 3 == 0);
        ahead.request(paths[k], stamp, plain_, false);
      }
      ahead.announce();
    }
    ASSERT_TRUE(wait_ready(ahead, paths, stamp));
    EXPECT_FALSE(ahead.take(paths[0], stamp, c_patterns_.get()));  // other patterns: read again
    EXPECT_FALSE(ahead.take(paths[1], {2, 7}, plain_.get()));      // another state
    for (size_t k = 2; k < paths.size(); ++k) {
      std::optional<MatchedLines> lines = ahead.take(paths[k], stamp, plain_.get());
      ASSERT_TRUE(lines);
      EXPECT_TRUE(lines->opened);
      EXPECT_FALSE(ahead.take(paths[k], stamp, plain_.get()));  // taken once
    }
  }
}

TEST_F(ReadAheadOnDisk, AFileTakenBeforeItWentOutIsNotReadAndCanBeAskedForAgain) {
  const std::string path = write("a.h", "text\n"), other = write("b.h", "text\n");
  ReadAhead ahead;
  ahead.set_threads(4, *os_);
  const ReadAhead::Stamp stamp{2, 9};
  ahead.request(path, stamp, plain_, true);
  ahead.request(other, stamp, plain_, true);
  EXPECT_FALSE(ahead.take(path, stamp, plain_.get()));  // the scan got there first
  ahead.announce();
  ASSERT_TRUE(wait_ready(ahead, {other}, stamp));
  ahead.drain();  // every job the workers were given is over
  EXPECT_FALSE(ahead.ready(path, stamp));
  ahead.request(path, stamp, plain_, false);
  ahead.announce();
  ASSERT_TRUE(wait_ready(ahead, {path}, stamp));
  EXPECT_TRUE(ahead.take(path, stamp, plain_.get()));
}

TEST_F(ReadAheadOnDisk, IncludesAreFollowedBesideThenAlongTheSearchListFirstFoundOnly) {
  const std::string top = write("src/top.c",
                                "#include \"near.h\"\n#include \"far.h\"\n#include <sys.h>\n"
                                "#include <both.h>\n#include \"gone.h\"\n#include <x.txt>\n");
  const std::string near = write("src/near.h", "#include <deep.h>\n");
  const std::string far = write("inc2/far.h", "");
  const std::string sys = write("inc1/sys.h", "");
  const std::string both1 = write("inc1/both.h", ""), both2 = write("inc2/both.h", "");
  const std::string deep = write("inc2/deep.h", "");
  const std::string text = write("inc1/x.txt", "");
  auto rules = std::make_shared<FollowRules>();
  rules->by_key[".h"] = {c_patterns_, {dir_ + "/inc1", dir_ + "/inc2"}};
  ReadAhead ahead;
  ahead.set_threads(3, *os_);
  const ReadAhead::Stamp stamp{3, 1};
  ahead.follow(stamp, rules);
  ahead.request(top, stamp, c_patterns_, false);
  ahead.announce();
  // One worker follows top's includes in their order, then near's: deep.h comes last.
  ASSERT_TRUE(wait_ready(ahead, {top, near, far, sys, both1, deep}, stamp));
  // The first of the list only; no file of a key the rules lack, which is asked for.
  EXPECT_FALSE(ahead.ready(both2, stamp));
  EXPECT_FALSE(ahead.ready(text, stamp));
  EXPECT_TRUE(ahead.keys_wanted());
  EXPECT_EQ(ahead.take_wanted_keys(), std::vector<std::string>{".txt"});
  EXPECT_FALSE(ahead.keys_wanted());
  std::optional<MatchedLines> lines = ahead.take(near, stamp, c_patterns_.get());
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->names, std::string("deep.h") + '\0');
}

// Thousands of paths looked for in one stamp (each shard's table grows many times): every
// file found is read, the ones missing before it on the list are passed over, and a new
// stamp forgets them all, so the same files are read again.
TEST_F(ReadAheadOnDisk, ManyPathsLookedForAreEachKeptAndForgottenWithTheirStamp) {
  std::string includes;
  std::vector<std::string> found;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "h" + std::to_string(i) + ".h";
    includes += "#include <" + name + ">\n";
    found.push_back(write("inc2/" + name, ""));
  }
  const std::string top = write("src/top.c", includes);
  auto rules = std::make_shared<FollowRules>();
  rules->by_key[".h"] = {c_patterns_, {dir_ + "/inc1", dir_ + "/inc2"}};
  ReadAhead ahead;
  ahead.set_threads(3, *os_);
  for (const ReadAhead::Stamp stamp : {ReadAhead::Stamp{1, 1}, ReadAhead::Stamp{1, 2}}) {
    ahead.follow(stamp, rules);
    ahead.request(top, stamp, c_patterns_, false);
    ahead.announce();
    std::vector<std::string> all = found;
    all.push_back(top);
    ASSERT_TRUE(wait_ready(ahead, all, stamp));
    for (const std::string& path : all) ASSERT_TRUE(ahead.take(path, stamp, c_patterns_.get()));
  }
}

}  // namespace
}  // namespace ardvex::deps
