// The makefile commit of ardvex.exe on Windows, seen from outside: a read-only makefile is
// refused, a lock file present stops the run, and a run ended at any moment of its update
// leaves the makefile with its old or its new content, never a mixture.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ardvex::reliability {
namespace {

namespace fs = std::filesystem;

const std::string kSignOn = "Ardvex V1.3 for MSDOS\nWrites the include dependencies of sources into makefiles.\n";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string lf_lines(std::string text) {
  size_t at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
  return text;
}

// ardvex.exe, built beside the test program's own folder.
fs::path program() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return fs::path(self).parent_path().parent_path() / "src" / "ardvex.exe";
}

class WindowsCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::path base = fs::temp_directory_path();
    for (unsigned n = 0;; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "ac%06x",
                    static_cast<unsigned>((GetCurrentProcessId() * 64 + n) & 0xffffff));
      if (CreateDirectoryW((base / name).wstring().c_str(), nullptr)) {
        work_ = base / name;
        break;
      }
      ASSERT_LT(n, 100u);
    }
    write_file(work_ / "main.c", "#include \"defs.h\"\n");
    write_file(work_ / "defs.h", "");
  }

  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work_, ec))
      SetFileAttributesW(entry.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(work_, ec);
  }

  // Starts ardvex.exe -Fmakefile main.c in the scratch folder, standard output and error
  // into files there.
  PROCESS_INFORMATION start() {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW((work_ / "out.txt").wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::wstring line = L"ardvex.exe -Fmakefile main.c";
    PROCESS_INFORMATION process = {};
    // Under Wine on a busy machine a start now and then fails for a moment: try again a few
    // times before calling it a failure.
    bool started = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      if (attempt > 0) Sleep(200);
      started = CreateProcessW(program().wstring().c_str(), line.data(), nullptr, nullptr, TRUE,
                               0, nullptr, work_.wstring().c_str(), &startup, &process);
      if (!started) error = GetLastError();
    }
    CloseHandle(out);
    EXPECT_TRUE(started) << "cannot start " << program().string() << " (error " << error << ")";
    return process;
  }

  // Waits for the run; its exit status and what it printed (CR LF read as LF). A run that
  // did not start has status 255 and printed nothing.
  std::pair<DWORD, std::string> finish(PROCESS_INFORMATION process) {
    if (!process.hProcess) return {255u, std::string()};
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {status, lf_lines(read_file(work_ / "out.txt"))};
  }

  std::pair<DWORD, std::string> run() { return finish(start()); }

  fs::path work_;
};

const std::string kOld = "all: main.exe\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n";
const std::string kNew = "all: main.exe\r\n#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\nclean:\r\n";

TEST_F(WindowsCommit, TheBlockIsUpdated) {
  write_file(work_ / "makefile", kOld);
  auto [status, out] = run();
  EXPECT_EQ(status, 0u) << out;
  EXPECT_EQ(read_file(work_ / "makefile"), kNew);
  EXPECT_FALSE(fs::exists(work_ / "_ardvex_.tmp"));
}

TEST_F(WindowsCommit, AReadOnlyMakefileIsRefused) {
  write_file(work_ / "makefile", kOld);
  ASSERT_TRUE(SetFileAttributesW((work_ / "makefile").wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  auto [status, out] = run();
  EXPECT_EQ(status, 5u);
  EXPECT_EQ(out, kSignOn + "Ardvex: Can't update makefile \"makefile\".\n");
  EXPECT_EQ(read_file(work_ / "makefile"), kOld);
  EXPECT_FALSE(fs::exists(work_ / "_ardvex_.tmp"));
}

TEST_F(WindowsCommit, ALockFilePresentStopsTheRun) {
  write_file(work_ / "makefile", kOld);
  write_file(work_ / "_ardvex_.tmp", "the other run's new makefile");
  auto [status, out] = run();
  EXPECT_EQ(status, 5u);
  EXPECT_EQ(out.rfind(kSignOn + "Ardvex: Can't open temp file \"_ardvex_.tmp\": File exists", 0), 0u)
      << out;
  EXPECT_EQ(read_file(work_ / "makefile"), kOld);
  EXPECT_EQ(read_file(work_ / "_ardvex_.tmp"), "the other run's new makefile");
}

// Runs ended by TerminateProcess at moments spread over a whole run: whatever the moment,
// the makefile is the old one or the new one. A lock left by an ended run stops the next
// run, which then changes nothing; once it is removed, the update goes through.
TEST_F(WindowsCommit, ARunEndedAtAnyMomentLeavesTheOldOrTheNewMakefile) {
  // A long tail after the block, so that writing the new file takes a while.
  std::string tail;
  for (int i = 0; i < 200000; ++i) tail += "\tcopy part" + std::to_string(i) + ".obj lib\r\n";
  const std::string old_text = kOld + tail, new_text = kNew + tail;
  write_file(work_ / "makefile", old_text);
  LARGE_INTEGER frequency, before, after;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  auto [status, out] = run();
  QueryPerformanceCounter(&after);
  ASSERT_EQ(status, 0u) << out;
  ASSERT_EQ(read_file(work_ / "makefile"), new_text);
  const DWORD whole_ms =
      static_cast<DWORD>((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart) + 1;

  int old_seen = 0, new_seen = 0;
  constexpr int kRuns = 24;
  for (int i = 0; i < kRuns; ++i) {
    SCOPED_TRACE(testing::Message() << "ended after " << whole_ms * i / kRuns << " of " << whole_ms << " ms");
    write_file(work_ / "makefile", old_text);
    PROCESS_INFORMATION process = start();
    Sleep(whole_ms * i / kRuns);
    if (process.hProcess) TerminateProcess(process.hProcess, 99);
    finish(process);
    std::string now = read_file(work_ / "makefile");
    ASSERT_TRUE(now == old_text || now == new_text) << "a makefile of " << now.size() << " bytes";
    (now == old_text ? old_seen : new_seen)++;
    if (fs::exists(work_ / "_ardvex_.tmp")) {
      auto [locked_status, locked_out] = run();
      EXPECT_EQ(locked_status, 5u) << locked_out;
      EXPECT_EQ(read_file(work_ / "makefile"), now);
      fs::remove(work_ / "_ardvex_.tmp");
    }
    auto [again_status, again_out] = run();
    EXPECT_EQ(again_status, 0u) << again_out;
    EXPECT_EQ(read_file(work_ / "makefile"), new_text);
  }
  EXPECT_GT(old_seen, 0);
  std::printf("ended runs: %d left the old makefile, %d the new one\n", old_seen, new_seen);
}

}  // namespace
}  // namespace ardvex::reliability
