// Helpers for the description-file tests: an in-memory file behind the input stream, a
// fresh run state, and running description text with the standard output captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/symtab.h"
#include "describe/directives.h"
#include "describe/filter.h"
#include "describe/line_reader.h"
#include "describe/reader.h"
#include "describe/state.h"
#include "describe/stream.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "platform/services.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {

// A file held in memory; a pipe-like one cannot seek.
class MemoryFile : public platform::File {
 public:
  explicit MemoryFile(std::string text, bool seekable = true)
      : text_(std::move(text)), seekable_(seekable) {}
  long read(void* buffer, size_t count) override {
    size_t n = std::min(count, text_.size() - std::min(position_, text_.size()));
    text_.copy(static_cast<char*>(buffer), n, position_);
    position_ += n;
    return static_cast<long>(n);
  }
  long write(const void*, size_t) override { return -1; }
  long long seek(long long offset, int origin) override {
    if (!seekable_) return -1;
    long long base = origin == 0   ? 0
                     : origin == 1 ? static_cast<long long>(position_)
                                   : static_cast<long long>(text_.size());
    position_ = static_cast<size_t>(base + offset);
    return static_cast<long long>(position_);
  }
  int truncate(long long) override { return -1; }
  int sync() override { return 0; }
  int close() override { return 0; }

 private:
  std::string text_;
  size_t position_ = 0;
  bool seekable_;
};

inline std::unique_ptr<InputStream> memory_stream(const std::string& text, bool seekable = true) {
  return std::make_unique<InputStream>(std::make_unique<MemoryFile>(text, seekable), kPieceLength);
}

// Every test starts a fresh run: empty symbol table, initial settings, no reader state,
// and an empty in-memory file system with /tree as the current directory.
class DescribeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_.set_cwd("/tree");
    core::symtab_init(ardvex::test::symbols());
    exec_ = std::make_unique<exec::ExecState>(system_, expansion_);
    engine_ = std::make_unique<deps::Engine>(*exec_);
    description_ = std::make_unique<DescribeState>(*engine_, rqs_);
  }

  // Reads text as a description file named name; returns what went to standard output.
  // status receives the exit status of a fatal end (0 when the text was read to its end).
  std::string run(const std::string& text, int* status = nullptr,
                  const std::string& name = "test.gen", bool seekable = true) {
    std::unique_ptr<InputStream> stream = memory_stream(text, seekable);
    ::testing::internal::CaptureStdout();
    int exit_status = 0;
    try {
      filter_begin_file(d().filter, name);
      process_description_lines(d(), stream.get(), name);
      filter_end_file(d().filter);
    } catch (const diag::ExitRequest& request) {
      exit_status = request.status;
    }
    std::string out = ::testing::internal::GetCapturedStdout();
    if (status)
      *status = exit_status;
    else
      EXPECT_EQ(exit_status, 0) << out;
    return out;
  }

  // Adds a file to the fake /tree directory.
  void add(const std::string& name, const std::string& text) {
    system_.host().add_file("/tree/" + name, text);
    system_.services().invalidate_cache();
  }

  // Starts afresh over a new fake system of style (the objects that hold the system first).
  void restart(platform::Style style) {
    description_.reset();
    engine_.reset();
    exec_.reset();
    fake_.emplace(style);
    SetUp();
  }

  std::optional<platform::FakeSystem> fake_{std::in_place, platform::Style::dos};
  platform::FakeSystem& system_ = *fake_;  // stays valid: restart makes the new one in place
  core::ArgVars vars_{ardvex::test::reporter()};
  rqs::RqsState rqs_{system_, vars_};
  core::ExpansionState expansion_{ardvex::test::symbols()};
  std::unique_ptr<exec::ExecState> exec_;
  std::unique_ptr<deps::Engine> engine_;
  std::unique_ptr<DescribeState> description_;
  DescribeState& d() { return *description_; }

  // The value of a macro, or "<none>".
  static std::string macro(const std::string& name) {
    const core::Symbol* symbol = core::sym_lookup(ardvex::test::symbols(), name, core::KIND_MACRO);
    if (!symbol) return "<none>";
    return symbol->text.value_or("");
  }
};

}  // namespace ardvex::describe::testing
