/*
 * Checks how command-line words, "$" expansions and "@" files merge into one stream of arguments.
 * The tests start a command line with arg_begin, then loop over arg_next and arg_take. An "@"
 * argument is pushed as a new source, whose words come out before the rest of the source that
 * named it. Files come from a fake DOS-style host with /tree as current directory, so relative
 * names resolve there. arg_source_count tells how many sources are still open, and a fatal end
 * arrives as diag::ExitRequest.
 */
#include "driver/arg_sources.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/argvars.h"
#include "diag/report.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::driver {
namespace {

using Words = std::vector<std::string>;

class ArgSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { sys_.set_cwd("/tree"); }

  void begin(const Words& args) {
    storage_ = args;
    storage_.insert(storage_.begin(), "ardvex");
    argv_.clear();
    // The pointers aim into storage_, so it must be complete before this loop: a later insert
    // could move the strings. Both vectors are members because the words are read after begin has
    // returned.
    for (std::string& a : storage_) argv_.push_back(a.data());
    arg_begin(args_, static_cast<int>(argv_.size()), argv_.data());
  }

  // Every argument of the command line, pushing "@" arguments as the driver does.
  Words drain(const Words& args, bool take_variables = false) {
    begin(args);
    Words out;
    while (arg_next(args_, true, take_variables)) {
      std::string arg = arg_take(args_);
      if (!arg.empty() && arg[0] == '@')
        arg_push_file(args_, std::string_view(arg).substr(1));
      else
        out.push_back(arg);
    }
    return out;
  }

  // Members are built in this order and destroyed in reverse, so each one stands after those it is
  // constructed from: exec_ after sys_ and expansion_, args_ after vars_ and engine_.
  platform::FakeSystem sys_{platform::Style::dos};
  core::ArgVars vars_{ardvex::test::reporter()};
  core::ExpansionState expansion_{ardvex::test::symbols()};
  exec::ExecState exec_{sys_, expansion_};
  deps::Engine engine_{exec_};
  ArgSources args_{vars_, engine_};
  Words storage_;
  std::vector<char*> argv_;
};

TEST_F(ArgSourcesTest, ArgumentFilesDeliverTheirWordsInPlace) {
  // a.rsp ends its lines with CR LF and b.rsp with LF alone; neither may leave a CR in a word.
  // Quotes keep "b 2" together.
  sys_.host().add_file("/tree/a.rsp", "-Q -#1\r\nx.c\r\n@b.rsp\r\ny.c\r\n");
  sys_.host().add_file("/tree/b.rsp", "b1 \"b 2\"\n");
  EXPECT_EQ(drain({"first", "@a.rsp", "last"}),
            (Words{"first", "-Q", "-#1", "x.c", "b1", "b 2", "y.c", "last"}));
  // The command line is a source too, and it is closed once its last word is gone.
  EXPECT_EQ(arg_source_count(args_), 0);
}

TEST_F(ArgSourcesTest, LinesAreExpandedBeforeSplitting) {
  core::argvar_set(vars_, "X", "A", false);
  core::argvar_set(vars_, "TWO", "p q", false);
  // "$(TWO)" becomes "p q" and only then is split, giving two words, while the undefined name
  // leaves an empty line that gives none.
  sys_.host().add_file("/tree/a.rsp", "-D$(X)\n$(UNDEFINED)\n$(TWO)\n");
  EXPECT_EQ(drain({"@a.rsp"}), (Words{"-DA", "p", "q"}));
}

TEST_F(ArgSourcesTest, DollarArgumentsOfTheCommandLine) {
  core::argvar_set(vars_, "X", "a b", false);
  EXPECT_EQ(drain({"$(X)", "$(UNDEFINED)", "-D$(X) y", "-D$(X)\ty", "z"}),
            (Words{"a", "b", "-D$(X) y", "-D$(X)\ty", "z"}))
      << "blanks or tabs keep an argument as it is; an empty expansion is no argument";
}

TEST_F(ArgSourcesTest, UngetStepsBackOneWordInEveryKindOfSource) {
  core::argvar_set(vars_, "X", "a b", false);
  sys_.host().add_file("/tree/f.rsp", "f1 f2\n");
  begin({"c1", "$(X)", "@f.rsp"});
  Words seen;
  // Each argument is taken, given back once, and taken again.
  bool again = false;
  // A word given back must come from the next arg_next again, so seen records the second taking
  // only.
  while (arg_next(args_, true, false)) {
    std::string arg = arg_take(args_);
    if (!again) {
      arg_unget(args_);
      again = true;
      continue;
    }
    again = false;
    seen.push_back(arg);
    // The file is pushed only after the second taking, so "@f.rsp" is given back while the command
    // line is still the current source.
    if (arg[0] == '@') arg_push_file(args_, std::string_view(arg).substr(1));
  }
  EXPECT_EQ(seen, (Words{"c1", "a", "b", "@f.rsp", "f1", "f2"}));
}

TEST_F(ArgSourcesTest, SelfNamingFileStopsAtTwentyFiveSources) {
  sys_.host().add_file("/tree/loop.rsp", "@loop.rsp\n");
  testing::internal::CaptureStderr();
  try {
    drain({"@loop.rsp"});
    ADD_FAILURE() << "no fatal end";
  } catch (const diag::ExitRequest& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ardvex: command file loop \"@loop.rsp\".\n");
  // The fatal end closes nothing: the command line and 24 openings of loop.rsp are still counted.
  EXPECT_EQ(arg_source_count(args_), kMaxArgSources);
}

TEST_F(ArgSourcesTest, TwentyFourNestedFilesAreAllowed) {
  // f1 names f2 ... each file names the next; the last holds a word.
  auto chain = [&](int files) {
    for (int i = 1; i < files; ++i)
      sys_.host().add_file("/tree/f" + std::to_string(i), "@f" + std::to_string(i + 1) + "\n");
    sys_.host().add_file("/tree/f" + std::to_string(files), "deep\n");
  };
  // The command line takes one of the 25 places, so 24 nested files just fit and the push of f25
  // is refused.
  chain(24);
  EXPECT_EQ(drain({"@f1"}), (Words{"deep"}));
  chain(25);
  // The files were changed directly on the host, so the listings cached during the first drain
  // must be dropped.
  sys_.services().invalidate_cache();
  testing::internal::CaptureStderr();
  EXPECT_THROW(drain({"@f1"}), diag::ExitRequest);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ardvex: command file loop \"@f25\".\n");
}

TEST_F(ArgSourcesTest, MissingFilesAreSkippedAndNotCounted) {
  sys_.host().add_file("/tree/good.rsp", "found\n");
  Words args;
  std::string want_err;
  // Thirty names exceed the limit of 25, so a missing file that took a place would end this run
  // early.
  for (int i = 0; i < 30; ++i) {
    args.push_back("@m" + std::to_string(i));
    want_err += "Ardvex: can't find argument file \"m" + std::to_string(i) + "\".\n";
  }
  args.push_back("@good.rsp");
  testing::internal::CaptureStderr();
  EXPECT_EQ(drain(args), (Words{"found"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), want_err);
}

TEST_F(ArgSourcesTest, FilesThatCannotBeOpenedAreReportedAndSkipped) {
  sys_.host().add_dir("/tree/sub");
  sys_.host().add_file("/tree/busy.rsp", "never\n");
  begin({});
  testing::internal::CaptureStderr();
  EXPECT_EQ(arg_push_file(args_, "sub"), -1);
  // busy.rsp exists, so the failure has to be injected: the next open reports EMFILE.
  sys_.host().fail_nth(platform::FakeOp::open, 1, EMFILE);
  EXPECT_EQ(arg_push_file(args_, "busy.rsp"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ardvex: can't open argument file \"sub\".\n"
            "Ardvex: can't open argument file \"busy.rsp\".\n");
  EXPECT_EQ(arg_source_count(args_), 1);
}

TEST_F(ArgSourcesTest, TakeVariables) {
  // "X=  abc" loses its leading blanks and is consumed, so "$(X).c" gives "abc.c". A name that
  // starts with "." or a digit, or holds "-", makes no definition.
  EXPECT_EQ(drain({"X=  abc", "$(X).c", ".PATH.c=src", "9x=1", "a-b=2", "Y"}, true),
            (Words{"abc.c", ".PATH.c=src", "9x=1", "a-b=2", "Y"}));
  sys_.host().add_file("/tree/v.rsp", "\"_n \t= v w\" $(_N)\n");
  EXPECT_EQ(drain({"@v.rsp"}, true), (Words{}))
      << "the line is expanded before _n is set, so $(_N) gives nothing";
  EXPECT_EQ(core::argvar_get(vars_, "_N"), "v w");
  // begin does not clear vars_, so X is still "abc" from the first drain.
  EXPECT_EQ(drain({"X=1", "$(X)"}, false), (Words{"X=1", "abc"}))
      << "without take_variables a definition is an argument";
}

}  // namespace
}  // namespace ardvex::driver
