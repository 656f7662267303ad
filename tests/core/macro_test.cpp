/*
 * Checks the expansion of macros and path-function calls, the rules for redefining a macro and the
 * import of the environment. SetUp fills the symbol table with a few macros whose values make a
 * wrong second expansion visible, and the tests then set the mode or hook in the expansion state
 * and call macro_expand. Path functions are replaced by small hooks, one of which records its
 * calls so that their order can be compared as well. Fatal reports are caught as
 * diag::ExitRequest.
 */
#include "core/macro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symtab.h"
#include "diag/report.h"
#include "platform/fake_host.h"
#include "platform/host_services.h"
#include "support/symbols.h"

namespace ardvex::core {
namespace {

// Filled by bracket_hook, which receives nothing but the text of the call; it has to be emptied
// before each case whose calls are compared.
std::vector<std::string> g_calls;

// A path-function hook that shows what it was given.
std::string bracket_hook(std::string_view call) {
  g_calls.emplace_back(call);
  return "<" + std::string(call) + ">";
}

// NAME is defined as "value", so a result that was expanded again would show that word instead of
// the reference.
std::string returns_reference(std::string_view) { return "$(NAME)"; }

// Services whose environment is a list of raw strings (entries without "=", an empty
// string that ends the list), which a host environment of NAME=value pairs cannot hold.
class RawEnvironment : public platform::NativeServices {
 public:
  // The base class gets a fake host, and only the environment is replaced by the given list.
  explicit RawEnvironment(std::vector<std::string> env)
      : NativeServices(std::make_shared<platform::FakeHost>()), env_(std::move(env)) {}
  std::vector<std::string> environment() override { return env_; }

 private:
  std::vector<std::string> env_;
};

class MacroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    symtab_init(ardvex::test::symbols());
    g_calls.clear();
    // The value is itself a reference to a defined macro: "$(A)" must give "$(B)", and "bee" would
    // mean that values are expanded again.
    macro_define(ardvex::test::symbols(), "A", "$(B)", 0);
    macro_define(ardvex::test::symbols(), "B", "bee", 0);
    macro_define(ardvex::test::symbols(), "NAME", "value", 0);
    macro_define(ardvex::test::symbols(), "X", "ex", 0);
    // Reached only through a nested name: in "$(A$(X))" the inner reference gives "ex", and the
    // outer name becomes Aex.
    macro_define(ardvex::test::symbols(), "Aex", "nested", 0);
    macro_define(ardvex::test::symbols(), "lower", "small", 0);
  }
  void TearDown() override { symtab_init(ardvex::test::symbols()); }

  // The test framework builds a new fixture for each test, so a mode or hook set in one test does
  // not reach the next.
  ExpansionState expansion{ardvex::test::symbols()};  // the mode and the hook the expansions run under
};

struct ExpandCase {
  const char* name;
  ExpandMode mode;
  const char* text;
  // Whether runs of blanks, tabs and line ends shrink to one blank and those at the end are
  // dropped.
  bool collapse;
  const char* want;
};

constexpr ExpandMode kNormal = ExpandMode::normal;
constexpr ExpandMode kSection = ExpandMode::section_command;
constexpr ExpandMode kVerbatim = ExpandMode::verbatim;

TEST_F(MacroTest, Expansion) {
  // The mode decides what happens to a dollar that begins nothing: "$$$" is a pair and a single
  // one, which gives "$$" in normal mode but "$" in a section command, where the single one is
  // removed. Collapsing works on the expanded text and keeps its first character: "$(UNDEF)
  // $(NAME)  " becomes "  value  " and then " value". No hook is set here, so calls stay as
  // written.
  const ExpandCase cases[] = {
      {"undefined is nothing", kNormal, "$(UNDEF)x", false, "x"},
      {"unclosed stays", kNormal, "$(A", false, "$(A"},
      {"unclosed brace stays", kNormal, "${NAME)", false, "${NAME)"},
      {"paren needs its own closer", kNormal, "$(NAME}", false, "$(NAME}"},
      {"value is not expanded again", kNormal, "$(A)", false, "$(B)"},
      {"braces as parentheses", kNormal, "${NAME}-$(NAME)", false, "value-value"},
      {"names are case-sensitive", kNormal, "$(LOWER)$(lower)", false, "small"},
      {"name ends at first closer", kNormal, "$(NAME))", false, "value)"},
      {"other closer is part of the name", kNormal, "$(A}x)", false, ""},
      {"nested name first", kNormal, "$(A$(X))", false, "nested"},
      {"doubled dollar", kNormal, "$$(A)", false, "$(A)"},
      {"three dollars normal", kNormal, "$$$", false, "$$"},
      {"three dollars section", kSection, "$$$", false, "$"},
      {"four dollars", kSection, "$$$$", false, "$$"},
      {"target untouched in normal", kNormal, "$@.obj", false, "$@.obj"},
      {"target in section", kSection, "$@.obj", false, "x.c.obj"},
      {"first and stem in section", kSection, "$< $*", false, "in.c stem"},
      {"empty name removed", kNormal, "$()", false, ""},
      {"empty braces removed", kNormal, "a${}b", false, "ab"},
      {"empty name before dot stays", kNormal, "$().c", false, "$().c"},
      {"empty name before dot section", kSection, "$().c", false, ".c"},
      {"lone dollar at end", kNormal, "cost$", false, "cost$"},
      {"dollar before other", kNormal, "$x $ y", false, "$x $ y"},
      {"verbatim keeps everything", kVerbatim, "$(A) $$ $@", false, "$(A) $$ $@"},
      {"verbatim collapses", kVerbatim, "$(A)   $$ ", true, "$(A) $$"},
      {"collapse runs", kNormal, "a  \t b  ", true, "a b"},
      {"collapse keeps leading first char", kNormal, "\t  a", true, "\ta"},
      {"collapse line ends", kNormal, "a\r\nb\n", true, "a b"},
      {"collapse all blank", kNormal, " \t ", true, ""},
      {"collapse after expansion", kNormal, "$(UNDEF)  $(NAME)  ", true, " value"},
      {"call turns collapse off", kNormal, "a  $[Q,x]  b", true, "a  $[Q,x]  b"},
      {"no hook leaves calls", kNormal, "$[D,src\\main.c]", false, "$[D,src\\main.c]"},
  };
  for (const ExpandCase& c : cases) {
    SCOPED_TRACE(c.name);
    expansion.mode = c.mode;
    // The last three arguments are the values of $@, $< and $*, in that order; they matter in the
    // section rows only.
    EXPECT_EQ(macro_expand(expansion, c.text, c.collapse, "x.c", "in.c", "stem"), c.want);
  }
}

TEST_F(MacroTest, SectionValuesDefaultToEmpty) {
  expansion.mode = ExpandMode::section_command;
  EXPECT_EQ(macro_expand(expansion, "[$@|$<|$*]", false), "[||]");
}

struct CallCase {
  const char* name;
  const char* text;
  const char* want;
  std::vector<std::string> calls;  // what the hook was given, in order
};

TEST_F(MacroTest, PathFunctionCalls) {
  // Calls are handled from right to left, so of two side by side the right one reaches the hook
  // first, and an outer call already holds the result of its inner one. Brackets inside the
  // arguments are counted: in "$[T,[x],y]z" the first "]" closes "[x" and the second ends the
  // call. The end of the text also ends a call if no inner bracket is open, which is why "$[U,abc"
  // is passed on and "$[U,[abc" is not.
  const CallCase cases[] = {
      {"one call", "x$[D,src\\main.c]y", "x<$[D,src\\main.c]>y", {"$[D,src\\main.c]"}},
      {"inner call first", "$[S,+,$[L,A B]]", "<$[S,+,<$[L,A B]>]>",
       {"$[L,A B]", "$[S,+,<$[L,A B]>]"}},
      {"brackets are counted", "$[T,[x],y]z", "<$[T,[x],y]>z", {"$[T,[x],y]"}},
      {"end at count zero matches", "a $[U,abc", "a <$[U,abc>", {"$[U,abc"}},
      {"unbalanced stays", "$[U,[abc", "$[U,[abc", {}},
      {"two letters are no call", "$[UU,x]", "$[UU,x]", {}},
      {"bare bracket", "$[", "$[", {}},
      {"empty arguments", "$[E,]", "<$[E,]>", {"$[E,]"}},
      {"macro inside arguments", "$[R,$(NAME).c]", "<$[R,value.c]>", {"$[R,value.c]"}},
      {"calls side by side", "$[A,1]$[B,2]", "<$[A,1]><$[B,2]>", {"$[B,2]", "$[A,1]"}},
      {"doubled dollar is no call", "$$[A,1]", "$[A,1]", {}},
  };
  expansion.hook = bracket_hook;
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Also needed for the rows that expect no call, since the list would still hold those of the
    // row before.
    g_calls.clear();
    EXPECT_EQ(macro_expand(expansion, c.text, false), c.want);
    EXPECT_EQ(g_calls, c.calls);
  }
}

TEST_F(MacroTest, CallResultIsNotExaminedAgain) {
  expansion.hook = returns_reference;
  EXPECT_EQ(macro_expand(expansion, "[$[X,y]]", false), "[$(NAME)]");
}

TEST_F(MacroTest, DefinitionRules) {
  macro_define(ardvex::test::symbols(), "CC", "cl", SYM_LOCKED);
  macro_define(ardvex::test::symbols(), "CC", "gcc", 0);
  // A locked macro resists a plain definition and also another locked one, so the first value
  // remains.
  macro_define(ardvex::test::symbols(), "CC", "tcc", SYM_LOCKED);
  EXPECT_EQ(*sym_lookup(ardvex::test::symbols(), "CC", KIND_MACRO)->text, "cl");

  macro_define(ardvex::test::symbols(), "PATH", "c:\\bin", SYM_FROM_ENV);
  EXPECT_TRUE(sym_lookup(ardvex::test::symbols(), "PATH", KIND_MACRO)->kind_word & SYM_FROM_ENV);
  macro_define(ardvex::test::symbols(), "PATH", "d:\\bin", 0);
  // Kept for the last check, which passes it to sym_lookup to search on behind this entry.
  Symbol* path = sym_lookup(ardvex::test::symbols(), "PATH", KIND_MACRO);
  EXPECT_EQ(*path->text, "d:\\bin");
  EXPECT_FALSE(path->kind_word & SYM_FROM_ENV);
  EXPECT_EQ(path->kind(), KIND_MACRO);
  // One entry per name: a redefinition replaces the value in place.
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "PATH", KIND_MACRO, path), nullptr);
}

TEST_F(MacroTest, EnvironmentImport) {
  // The entries cover blanks around name and value, a missing "=", an empty value and a second
  // "=", which belongs to the value: "PAIR=b=c" gives "b=c".
  RawEnvironment environment(std::vector<std::string>{
      "PATH=/bin", "  NAME = some value \t", "NOEQ", "EMPTY=", "PAIR=b=c", "", "AFTER=never"});
  // Has to come before the import, which would otherwise define PATH as "/bin" and mark it as
  // coming from the environment.
  macro_define(ardvex::test::symbols(), "PATH", "locked", SYM_LOCKED);
  macro_import_environment(ardvex::test::symbols(), environment);
  struct Want {
    const char* name;
    const char* value;
    bool from_env;
  };
  const Want wants[] = {
      {"PATH", "locked", false},  // a locked macro is left alone
      {"NAME", "some value", true},
      {"NOEQ", "", true},
      {"EMPTY", "", true},
      {"PAIR", "b=c", true},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    Symbol* m = sym_lookup(ardvex::test::symbols(), w.name, KIND_MACRO);
    // Stops the test here on a missing macro, because the next lines dereference the pointer.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(*m->text, w.value);
    EXPECT_EQ((m->kind_word & SYM_FROM_ENV) != 0, w.from_env);
  }
  EXPECT_EQ(sym_lookup(ardvex::test::symbols(), "AFTER", KIND_MACRO), nullptr);  // the empty string ends the list
}

TEST_F(MacroTest, LargeValuesExpand) {
  macro_define(ardvex::test::symbols(), "BIG", std::string(1 << 20, 'x'), 0);
  std::string out = macro_expand(expansion, "[$(BIG)]", false);
  // The value has 1048576 characters, and the two brackets around it make 1048578.
  EXPECT_EQ(out.size(), (1u << 20) + 2);
  EXPECT_EQ(out.front(), '[');
  EXPECT_EQ(out.back(), ']');
}

TEST_F(MacroTest, ExpansionThatGrowsBeyondTheBoundEndsTheRun) {
  // One byte more than may be inserted, so this single replacement is enough to pass the bound.
  macro_define(ardvex::test::symbols(), "HUGE", std::string(kMaxInsertedText + 1, 'x'), 0);
  testing::internal::CaptureStdout();
  try {
    macro_expand(expansion, "A=$(HUGE)", false);
    ADD_FAILURE() << "no fatal report";
  } catch (const diag::ExitRequest& exit) {
    EXPECT_EQ(exit.status, 5);
  }
  // The report goes to standard output and quotes the unexpanded text, not the huge value.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Ardvex: Macro expansion inserts more than 67108864 bytes into \"A=$(HUGE)\".\n");
}

}  // namespace
}  // namespace ardvex::core
