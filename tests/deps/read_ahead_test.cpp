// Files asked for are handed to the workers a batch at a time: every file asked for and
// announced comes back once, in the state it was asked in; one withdrawn before it was
// announced is never read; a file asked for again after that is read.
#include "deps/read_ahead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/init.h"
#include "platform/posix_host.h"

namespace ardvex::deps {
namespace {

class ReadAheadOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ardvex-read-ahead-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    for (uint32_t k = 0; k < kFiles; ++k) std::ofstream(path(k)) << "file " << k << "\n";
    os_ = platform::make_services(platform::Style::native, std::make_shared<platform::PosixHost>());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(uint32_t k) const { return dir_ + "/f" + std::to_string(k) + ".h"; }

  // Takes what the workers finish in stamp until every file of want came back (or a
  // minute passed), each once.
  std::set<uint32_t> collect(ReadAhead& ahead, ReadAhead::Stamp stamp, const std::set<uint32_t>& want) {
    std::set<uint32_t> got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (got.size() < want.size() && std::chrono::steady_clock::now() < end) {
      for (ReadAhead::Finished& done : ahead.take_finished(stamp)) {
        EXPECT_TRUE(done.lines.opened);
        EXPECT_TRUE(got.insert(done.path).second) << "twice: " << done.path;
      }
      std::this_thread::yield();
    }
    return got;
  }

  static constexpr uint32_t kFiles = 400;
  std::string dir_;
  std::unique_ptr<platform::Services> os_;
  std::shared_ptr<const JobPatterns> patterns_ = std::make_shared<JobPatterns>();
};

TEST_F(ReadAheadOnDisk, EveryFileAnnouncedComesBackOnceInBatches) {
  for (unsigned threads : {2u, 8u}) {
    SCOPED_TRACE(threads);
    ReadAhead ahead;
    ahead.set_threads(threads, *os_);
    const ReadAhead::Stamp stamp{1, 7};
    std::set<uint32_t> want;
    // Batches of growing size while the workers are busy with the ones before; asking
    // twice for one file asks once.
    for (uint32_t k = 0, batch = 1; k < kFiles; batch *= 2) {
      for (uint32_t end = std::min(kFiles, k + batch); k < end; ++k) {
        ahead.request(k, stamp, path(k), patterns_, k % 3 == 0);
        ahead.request(k, stamp, path(k), patterns_, false);
        EXPECT_TRUE(ahead.asked(k));
        want.insert(k);
      }
      ahead.announce();
    }
    EXPECT_EQ(collect(ahead, stamp, want), want);
    for (uint32_t k : want) EXPECT_FALSE(ahead.asked(k));
    ahead.stop();
  }
}

TEST_F(ReadAheadOnDisk, AFileTakenBeforeItWasAnnouncedIsNotReadAndCanBeAskedAgain) {
  ReadAhead ahead;
  ahead.set_threads(4, *os_);
  const ReadAhead::Stamp stamp{2, 9};
  for (uint32_t k = 0; k < 10; ++k) ahead.request(k, stamp, path(k), patterns_, true);
  // The scan gets to file 3 before it was handed on: it reads the file itself.
  EXPECT_FALSE(ahead.take(3, stamp).has_value());
  EXPECT_FALSE(ahead.asked(3));
  ahead.announce();
  std::set<uint32_t> want;
  for (uint32_t k = 0; k < 10; ++k)
    if (k != 3) want.insert(k);
  EXPECT_EQ(collect(ahead, stamp, want), want);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(ahead.take_finished(stamp).empty());  // file 3 never went out
  // Asked for again, it is read.
  ahead.request(3, stamp, path(3), patterns_, false);
  ahead.announce();
  EXPECT_EQ(collect(ahead, stamp, {3}), std::set<uint32_t>{3});
}

}  // namespace
}  // namespace ardvex::deps
