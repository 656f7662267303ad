/*
 * Sets up what the dependency engine needs for a test: a fake system, a memory pool, the execution
 * state, the engine and a temporary store file. start builds these in order of dependence and stop
 * takes them down in reverse; files and targets can be added in between. define_builtin_attributes
 * fills the shared symbol table, and run_update runs the makefile update and returns its status
 * and output as values.
 */
#include "support/engine.h"

#include <cstdio>

#include "core/symtab.h"
#include "deps/makefile.h"
#include "deps/store.h"
#include "diag/report.h"
#include "deps/file_types.h"
#include "deps/scan.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"
#include "support/symbols.h"

namespace ardvex::test {

using core::KIND_BUILD_EXT;
using core::KIND_FILE_TYPE;
using core::KIND_HDR_PATTERN;
using core::KIND_SEARCH_PATH;
using core::KIND_SYS_PATTERN;

// Enters file types, build extensions, search paths and include patterns for the usual extensions
// into the shared symbol table. include_dirs becomes the search path of the nine source and header
// extensions, in the order given.
void define_builtin_attributes(const std::vector<std::string>& include_dirs) {
  struct TypeRow {
    uint16_t code;
    std::vector<const char*> keys;
  };
  const TypeRow types[] = {
      {deps::TYPE_EXE, {".exe", ".com"}},
      {deps::TYPE_LIB, {".lib", ".arc"}},
      {deps::TYPE_OBJ, {".obj", ".o"}},
      {deps::TYPE_SRC, {".c", ".asm", ".pas", ".for"}},
      {deps::TYPE_HDR, {".h", ".mac", ".inc", ".def", ".lst"}},
  };
  for (const TypeRow& row : types)
    for (const char* key : row.keys) core::sym_set_word(ardvex::test::symbols(), key, row.code, KIND_FILE_TYPE);
  for (const char* key : {".c", ".asm", ".pas", ".for"})
    core::sym_set_string(ardvex::test::symbols(), key, ".obj", KIND_BUILD_EXT);
  core::sym_set_word(ardvex::test::symbols(), ".", deps::TYPE_DMY, KIND_FILE_TYPE);
  for (const char* key : {".c", ".h", ".pas", ".for", ".lst", ".asm", ".mac", ".def", ".inc"}) {
    core::Symbol* path = core::sym_find_or_insert(ardvex::test::symbols(), key, KIND_SEARCH_PATH);
    // The symbol may exist from an earlier call; without clearing, the old directories would stay
    // in front of the new ones.
    path->list.clear();
    for (const std::string& dir : include_dirs) path->list.push_back({0, dir});
  }
  // The path lists above were edited in place, past the functions of the symbol table, so the
  // change is announced explicitly.
  core::note_attribute_change(ardvex::test::symbols());
  // The @ marks enclose the part that is the file name: in #include "a.h" that is a.h. At least
  // one blank or tab is required after the word include.
  const char* c_header = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"";
  const char* c_system = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*<@.*@>";
  for (const char* key : {".c", ".h"}) {
    core::sym_add_pattern(ardvex::test::symbols(), key, c_header, KIND_HDR_PATTERN, false);
    core::sym_add_pattern(ardvex::test::symbols(), key, c_system, KIND_SYS_PATTERN, false);
  }
  core::sym_add_pattern(ardvex::test::symbols(), ".pas", "^.*\\{.*\\$I[ \\t][ \\t]*@[^ \\t}]*@", KIND_HDR_PATTERN, false);
  for (const char* key : {".for", ".lst"})
    core::sym_add_pattern(ardvex::test::symbols(), key, "^\\$include[ \\t][ \\t]*@[^ \\t]*@", KIND_HDR_PATTERN, false);
  for (const char* key : {".asm", ".mac", ".def", ".inc"})
    core::sym_add_pattern(ardvex::test::symbols(), key, "^include[ \\t][ \\t]*@[^ \\t]*@", KIND_HDR_PATTERN, false);
}

// Can be called again within a test: the old objects go first, then new ones are built, each
// before the objects that are constructed from it.
void EngineTest::start(platform::Style style, StoreSize size) {
  // What holds the system goes before it.
  engine.reset();
  exec_state.reset();
  pool.reset();
  sys.reset();
  sys = std::make_unique<platform::FakeSystem>(style);
  sys->set_cwd("/tree");
  // The reporter is shared between tests, so settings such as a diagnostic mask are put back to
  // their defaults here.
  ardvex::test::reporter() = diag::Reporter{};
  pool = std::make_unique<vm::Pool>(ardvex::test::reporter(), *sys);
  expansion.mode = core::ExpandMode::normal;
  expansion.hook = nullptr;
  exec_state = std::make_unique<exec::ExecState>(*sys, expansion);
  engine = std::make_unique<deps::Engine>(*exec_state);
  // One thread unless a test asks for more: the tests count and fail the fake's calls.
  engine->scan.scan_threads = 1;
  // A failing ASSERT_ leaves this function at once, so the store is given its file only after the
  // pool is ready and the handle is valid.
  ASSERT_EQ(vm::vfs_init(*pool, size.block_size, size.min_blocks, size.max_blocks), 0);
  int handle = vm::vfs_create(*pool, "deps0000.tmp", vm::VFS_TEMPORARY);
  ASSERT_GE(handle, 0);
  deps::store_use_file(engine->store, *pool, handle);
}

// Users go before what they use, with the system last. Resetting an empty pointer does nothing, so
// a second call is harmless.
void EngineTest::stop() {
  engine.reset();
  exec_state.reset();
  pool.reset();
  sys.reset();
}

// Accepts both separators and puts relative names under /tree: src\a.c becomes /tree/src/a.c. The
// name is taken by value because it is changed here.
void EngineTest::add(std::string name, std::string_view content) {
  for (char& c : name)
    if (c == '\\') c = '/';
  sys->host().add_file(name[0] == '/' ? name : "/tree/" + name, content);
  sys->services().invalidate_cache();  // the disk changed behind the services' back
}

namespace {

// Fixed answers in place of the host's own, so that makefile results do not depend on the account
// or file mode settings of the machine running the tests.
unsigned fake_creation_mode(platform::Services&) { return 0644; }
bool fake_may_change_owner(platform::Services&) { return false; }
// Returns the name unchanged, as for a file that is not a link.
std::optional<std::string> fake_final_target(platform::Services&, const std::string& name) {
  return name;
}

}  // namespace

void MakefileEngineTest::SetUp() { start(style()); }

void MakefileEngineTest::TearDown() { stop(); }

// Must call the base first, because it creates the engine whose fields are set here.
void MakefileEngineTest::start(platform::Style style) {
  EngineTest::start(style, kMakefileStore);
  engine->makefile_name = "makefile";
  engine->facts =
      deps::MakefileHostFacts{fake_final_target, fake_creation_mode, fake_may_change_owner};
}

// Names are turned into store ids first, and their order is kept. An empty deps records a target
// without dependencies.
void MakefileEngineTest::target(const std::string& name, const std::vector<std::string>& deps) {
  deps::NameList list;
  for (const std::string& dep : deps) list.add(deps::name_id(engine->store, dep));
  deps::target_append(engine->store, name, list);
}

// A fatal end arrives as an exception and is turned into a status, so callers check normal and
// fatal runs alike.
Outcome run_update(deps::Engine& engine) {
  Outcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    outcome.status = deps::update_makefile(engine);
  } catch (const diag::ExitRequest& exit) {
    outcome.status = exit.status;
  }
  // Text still in the stdio buffers has to reach the captured streams before they are read back.
  std::fflush(stdout);
  std::fflush(stderr);
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

}  // namespace ardvex::test
