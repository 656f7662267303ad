// The filter language, driven through the reader: what %if, %elseif, %else, %foreach and
// %echo lines print, and the fatal messages of malformed constructs.
#include "describe/filter.h"

#include "core/macro.h"
#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Feeds filter lines through the whole reader and compares the printed text, so the tests cover
// branches, loops and macro expansion working together. Fatal filter errors are part of that same
// standard output and end with status 5. Loops repeat by going back in the input stream, which is
// why some cases use a stream that cannot seek. The last test calls the filter functions directly
// to look at the active state between two files.
class FilterLanguageTest : public DescribeTest {};

// Opens and closes depth conditionals around a single %echo; the level count must balance, or the
// file would end with open constructs.
std::string nested_ifs(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "%if 1\n";
  text += "%echo deep\n";
  for (int i = 0; i < depth; ++i) text += "%endif\n";
  return text;
}

// Each row is a complete small file, and its expected text is all that the file prints.
TEST_F(FilterLanguageTest, WhatTheLinesPrint) {
  struct Case {
    const char* name;
    std::string input;
    std::string want;
  };
  // Some rows need tracing. In "F a.c main.c" the "in" is found inside "main.c", so only ".c" is
  // left as a word. In the X row, the first pass sets X to "a" and the second puts "b" in front,
  // which gives "ba". %else is accepted on an open %foreach and makes that level a conditional, so
  // %endif may close it and the outer loop still makes both passes. Keywords may be shortened and
  // written in either case.
  const Case cases[] = {
      {"if true", "%if 1\n%echo x\n%endif\n", "x\n"},
      {"echo alone prints an empty line", "%echo\n", "\n"},
      {"one blank after echo is dropped", ".INIT:\n%echo   two\n", "  two\n"},
      {"echo with a parenthesis", "%echo(x)\n", "(x)\n"},
      {"echo in an inactive region prints nothing", "%if 0\n%echo no\n%endif\n", ""},
      {"two else branches after a true if are inactive",
       "%if 1\n%echo a\n%else\n%echo b\n%else\n%echo c\n%endif\n", "a\n"},
      {"only the first true elseif is taken",
       "%if 0\n%elseif 1\n%echo a\n%elseif 1\n%echo b\n%else\n%echo c\n%endif\n", "a\n"},
      {"else after false branches", "%if 0\n%echo a\n%elseif 0\n%echo b\n%else\n%echo c\n%endif\n",
       "c\n"},
      {"inner if of an inactive branch stays inactive",
       "%if 0\n%if 1\n%echo a\n%endif\n%else\n%echo b\n%endif\n", "b\n"},
      {"foreach walks its words", "%foreach F in a b c\n%echo $(F)\n%endfor\n", "a\nb\nc\n"},
      {"foreach without in", "%foreach F a b\n%echo $(F)\n%endfor\n", "a\nb\n"},
      {"text up to the in of main is skipped", "%foreach F a.c main.c\n%echo $(F)\n%endfor\n",
       ".c\n"},
      {"foreach with no words has an inactive body", "%foreach F\n%echo x\n%endfor\n", ""},
      {"end closes a loop like endfor", "%foreach F in a b\n%echo $(F)\n%end\n", "a\nb\n"},
      {"nested loops", "%foreach A in 1 2\n%foreach B in x y\n%echo $(A)$(B)\n%endfor\n%endfor\n",
       "1x\n1y\n2x\n2y\n"},
      {"loop in an inactive region prints nothing",
       "%if 0\n%foreach F in a b\n%echo $(F)\n%endfor\n%endif\n", ""},
      {"each pass sees the macros of the moment",
       "%foreach F in a b\nX = $(F)$(X)\n%endfor\n%echo $(X)\n", "ba\n"},
      {"a continued body line is read again whole",
       "%foreach F in a b\n%echo 1 \\\n$(F)\n%endfor\n", "1 a\n1 b\n"},
      {"body positions with carriage returns", "%foreach F in a b\r\n%echo $(F)\r\n%endfor\r\n",
       "a\nb\n"},
      {"case and abbreviations",
       "%I 1\n%ECHO yes\n%EL\n%echo no\n%EndIf\n%f X in p q\n%ec $(X)\n%endf\n", "yes\np\nq\n"},
      {"a parenthesis right after the percent sign is an if", "%(1)\n%echo y\n%en\n", "y\n"},
      {"a loop level turned into a conditional ends its loop",
       "%foreach A in x y\n%foreach B in p\n%else\n%endif\n%echo $(A)\n%endfor\n", "x\ny\n"},
      {"nesting is not bounded by a fixed array", nested_ifs(300), "deep\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with a fresh symbol table, so macros that one case defines, such as X, are not seen
    // by the next.
    SetUp();
    EXPECT_EQ(run(c.input), c.want);
  }
}

TEST_F(FilterLanguageTest, LoopVariableIsDeletedAfterTheLoop) {
  core::macro_define(ardvex::test::symbols(), "F", "before", 0);
  run("%foreach F in a b\n%endfor\n");
  EXPECT_EQ(macro("F"), "<none>");  // removed even though it existed before the loop
  // A loop without words must not leave its variable defined either, and the same holds below for
  // a loop in an inactive region.
  run("%foreach G\n%endfor\n");
  EXPECT_EQ(macro("G"), "<none>");
  run("%if 0\n%foreach H in a\n%endfor\n%endif\n");
  EXPECT_EQ(macro("H"), "<none>");
}

TEST_F(FilterLanguageTest, LockedLoopVariableIsNeitherRedefinedNorDeleted) {
  core::macro_define(ardvex::test::symbols(), "F", "L", core::SYM_LOCKED);
  // The loop still makes two passes, one per word, but the locked value shows in both. The third L
  // comes from the %echo after the loop, which proves that the macro was not deleted.
  EXPECT_EQ(run("%foreach F in a b\n%echo $(F)\n%endfor\n%echo $(F)\n"), "L\nL\nL\n");
  EXPECT_EQ(macro("F"), "L");
}

TEST_F(FilterLanguageTest, FatalMessages) {
  struct Case {
    const char* name;
    std::string input;
    std::string want;
    // Only the last two rows set this to false, to get a stream whose seek fails.
    bool seekable = true;
  };
  // Closing words must fit the kind of level: %endif does not close a loop and %endfor does not
  // close a conditional, although %end closes either. Text printed before the error stays in front
  // of the message. The seek requirement is checked even where the body would not run, in an
  // inactive region and with no words to walk.
  const Case cases[] = {
      {"unknown keyword", "%bogus\n",
       "Ardvex: Unknown filter control keyword \"%bogus\" in file \"test.gen\".\n"},
      {"keyword longer than any row", "%endx\n",
       "Ardvex: Unknown filter control keyword \"%endx\" in file \"test.gen\".\n"},
      {"output before the error stays", "%echo a\n%ifx 1\n",
       "a\nArdvex: Unknown filter control keyword \"%ifx\" in file \"test.gen\".\n"},
      {"foreach without a variable", "%foreach\n",
       "Ardvex: %foreach without <variable> in file \"test.gen\".\n"},
      {"endif with nothing open", "%endif\n",
       "Ardvex: ENDIF without preceding IF in file \"test.gen\".\n"},
      {"endif closing a loop", "%foreach F in a\n%endif\n",
       "Ardvex: ENDIF without preceding IF in file \"test.gen\".\n"},
      {"endfor with nothing open", "%endfor\n",
       "Ardvex: ENDFOR without preceding FOREACH in file \"test.gen\".\n"},
      {"endfor closing a conditional", "%if 1\n%endfor\n",
       "Ardvex: ENDFOR without preceding FOREACH in file \"test.gen\".\n"},
      {"else with nothing open", "%else\n",
       "Ardvex: ELSE without preceding IF in file \"test.gen\".\n"},
      {"elseif with nothing open", "%elseif 1\n",
       "Ardvex: ELSEIF without preceding IF in file \"test.gen\".\n"},
      {"end with nothing open", "%end\n",
       "Ardvex: END without preceding IF or FOREACH in file \"test.gen\".\n"},
      {"file ends with an open if", "%if 1\n",
       "Ardvex: Open filter constructs in file \"test.gen\".\n"},
      {"file ends with an open loop", "%foreach F in a\n",
       "Ardvex: Open filter constructs in file \"test.gen\".\n"},
      {"foreach on a stream that cannot seek", "%foreach F in a\n%endfor\n",
       "Ardvex: %foreach needs a seekable file in file \"test.gen\".\n", false},
      {"refused in an inactive region too", "%if 0\n%foreach F\n%endfor\n%endif\n",
       "Ardvex: %foreach needs a seekable file in file \"test.gen\".\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    int status = 0;
    // Passing status lets run() accept the fatal end instead of reporting it as a test failure.
    EXPECT_EQ(run(c.input, &status, "test.gen", c.seekable), c.want);
    EXPECT_EQ(status, 5);
  }
}

TEST_F(FilterLanguageTest, EachFileHasItsOwnContext) {
  filter_begin_file(d().filter, "outer.gen");
  std::unique_ptr<InputStream> stream = memory_stream("");
  // Makes the outer file inactive, so that an inner file which took over its state would be
  // noticed.
  filter_line(d().filter, expansion_, system_.services(), stream.get(), "%if 0");
  EXPECT_FALSE(filter_active(d().filter));
  // Begins the second file while the first is still open, the order in which an .INCLUDE nests
  // them.
  filter_begin_file(d().filter, "inner.gen");
  EXPECT_TRUE(filter_active(d().filter));  // every file starts active
  ::testing::internal::CaptureStdout();
  try {
    filter_line(d().filter, expansion_, system_.services(), stream.get(), "%endif");  // the outer %if is not visible here
    // Reached only if filter_line returns normally, which would mean that the outer %if had been
    // closed from the inner file.
    ADD_FAILURE() << "no fatal end";
  } catch (const diag::ExitRequest& request) {
    EXPECT_EQ(request.status, 5);
  }
  // The message must name the inner file, the one being read, and not the file that holds the %if.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Ardvex: ENDIF without preceding IF in file \"inner.gen\".\n");
}

}  // namespace
}  // namespace ardvex::describe::testing
