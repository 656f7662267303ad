// Helpers for the command-execution tests: a fake command runner that records what would
// have run, and a fixture with a fresh run over the in-memory file system.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/macro.h"
#include "core/symtab.h"
#include "describe/directives.h"
#include "describe/filter.h"
#include "describe/line_reader.h"
#include "describe/reader.h"
#include "describe/state.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "exec/runner.h"
#include "exec/sections.h"
#include "platform/fake_host.h"
#include "platform/style.h"
#include "platform/services.h"
#include "support/symbols.h"

namespace ardvex::exec::testing {

// One program start the fake runner saw.
struct ChildStart {
  std::string program;
  std::vector<std::string> argv;
};

// Records every start; the handler decides how the child ends (default: status 0).
class FakeRunner : public CommandRunner {
 public:
  using Handler = std::function<platform::ChildResult(const ChildStart&)>;
  platform::ChildResult run(const std::string& host_program,
                            const std::vector<std::string>& argv) override {
    runs.push_back({host_program, argv});
    return handler ? handler(runs.back()) : platform::ChildResult{};
  }
  std::vector<ChildStart> runs;
  Handler handler;
};

// A child that ran and ended with status.
inline platform::ChildResult exited(int status) {
  platform::ChildResult r;
  r.status = status;
  return r;
}

// A child that could not be started (host errno error).
inline platform::ChildResult not_started(int error) {
  platform::ChildResult r;
  r.launch_error = error;
  r.status = 1;
  return r;
}

// What a call printed and how it ended.
struct Outcome {
  int status = 0;  // the exit status of a fatal end, 0 when the call returned
  std::string out, err;
};

// Every test starts a fresh run in DOS style (the native tests switch): empty symbol
// table, initial settings, .INIT not run, /tree as the current directory, COMSPEC set to
// an existing /bin/sh of the fake, and the fake runner installed.
class ExecTest : public ::testing::Test {
 protected:
  explicit ExecTest(platform::Style style = platform::Style::dos) : system_(style) {}

  void SetUp() override {
    system_.set_cwd("/tree");
    system_.host().add_file("/bin/sh", "", 0755);
    fake_runner_ = std::make_unique<FakeRunner>();
    runner_ = fake_runner_.get();
    fresh_run();
  }
  void TearDown() override {}

  // Starts a new run over the same file system (for the rows of a table).
  void fresh_run() {
    system_.host().set_env("COMSPEC", system_.traits().style == platform::Style::native ? "/bin/sh" : "C:\\BIN\\SH");
    core::symtab_init(ardvex::test::symbols());
    ardvex::test::reporter() = diag::Reporter{};
    rqs_.emplace(system_, vars_);
    exec_.reset();
    expansion_.mode = core::ExpandMode::normal;
    expansion_.hook = nullptr;
    exec_.emplace(system_, expansion_);
    exec_->inline_file_name = "lis_tmp.bat";
    exec_->runner = runner_;
    engine_.emplace(*exec_);
    description_.emplace(*engine_, *rqs_);
    runner_->runs.clear();
    runner_->handler = nullptr;
  }

  // Reads description text (sections, macros, directives) as a file of the fake.
  void describe(const std::string& text) {
    system_.host().add_file("/tree/test.gen", text);
    system_.services().invalidate_cache();
    describe::read_description_file(*description_, "file", std::string("test.gen"));
  }

  // Runs body with standard output and standard error captured; a fatal end is caught.
  Outcome capture(const std::function<void()>& body) {
    Outcome outcome;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    try {
      body();
    } catch (const diag::ExitRequest& request) {
      outcome.status = request.status;
    }
    outcome.out = ::testing::internal::GetCapturedStdout();
    outcome.err = ::testing::internal::GetCapturedStderr();
    return outcome;
  }

  // Runs the .PROCESS.c section for main.c (output main.i) in section-command mode, as
  // source processing does.
  Outcome process_main() {
    return capture([this] {
      expansion_.mode = core::ExpandMode::section_command;
      const core::Symbol* section = core::sym_lookup(ardvex::test::symbols(), ".PROCESS.c", core::KIND_SECTION);
      ASSERT_NE(section, nullptr);
      run_process_section(*exec_, *section, "main.c", "main.i", "main");
      expansion_.mode = core::ExpandMode::normal;
    });
  }

  void add_file(const std::string& path, const std::string& content = "", unsigned mode = 0644) {
    system_.host().add_file(path, content, mode);
    system_.services().invalidate_cache();
  }

  // The argument vectors of the recorded starts, each joined with "|".
  std::vector<std::string> argvs() const {
    std::vector<std::string> all;
    for (const ChildStart& start : runner_->runs) {
      std::string joined;
      for (size_t i = 0; i < start.argv.size(); ++i) joined += (i ? "|" : "") + start.argv[i];
      all.push_back(joined);
    }
    return all;
  }

  platform::FakeSystem system_;
  core::ArgVars vars_{ardvex::test::reporter()};
  std::optional<rqs::RqsState> rqs_;
  core::ExpansionState expansion_{ardvex::test::symbols()};
  std::optional<exec::ExecState> exec_;
  std::optional<deps::Engine> engine_;
  std::optional<describe::DescribeState> description_;
  FakeRunner* runner_ = nullptr;
  std::unique_ptr<FakeRunner> fake_runner_;
};

class NativeExecTest : public ExecTest {
 protected:
  NativeExecTest() : ExecTest(platform::Style::native) {}
};

}  // namespace ardvex::exec::testing
