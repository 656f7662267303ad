// The fixture of the rqs tests: a fake disk with /tree as the current directory, a fresh
// reader, no argument variables, the installed configuration database, and a way to run
// the reader with its standard streams captured.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/argvars.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/argvar_builtins.h"
#include "platform/fake_host.h"
#include "rqs/database.h"
#include "rqs/rqs_config.h"
#include "rqs/state.h"
#include "support/symbols.h"

namespace ardvex::rqs::testing {

class RqsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_.set_cwd("/tree");
    vars_.list.clear();
    driver::install_argvar_builtins(vars_, rqs_, system_);
    rqs_.reader = ReaderState{};
    load_configuration_database(rqs_);
  }
  void TearDown() override {
    vars_.list.clear();
    rqs_.reader = ReaderState{};
    load_configuration_database(rqs_);
  }

  void add(const std::string& name, const std::string& text) {
    system_.host().add_file("/tree/" + name, text);
    system_.services().invalidate_cache();
  }

  // Runs read_rqs_config(rqs_, name); returns the exit status of a fatal end (0 otherwise) and
  // keeps what went to the standard streams in out_ and err_.
  int read(const std::optional<std::string>& name = std::nullopt) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = 0;
    try {
      read_rqs_config(rqs_, name);
    } catch (const diag::ExitRequest& request) {
      status = request.status;
    }
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  // The value of an argument variable, or "<unset>".
  std::string var(const std::string& name) const {
    return core::argvar_get(vars_, name).value_or("<unset>");
  }

  platform::FakeSystem system_{platform::Style::dos};
  core::ArgVars vars_{ardvex::test::reporter()};
  RqsState rqs_{system_, vars_};
  std::string out_, err_;
};

}  // namespace ardvex::rqs::testing
