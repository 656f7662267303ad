// Section runs. .INIT runs once, just before the first .PROCESS. section; .DEINIT runs
// once at the end, and only when .INIT ran. The three run-state flags only ever go from
// false to true within a run. %do runs other sections from inside a command, at most 50
// levels deep, so that a section that runs itself stops with a report instead of
// exhausting the stack.
#include "exec/sections.h"

#include "core/symtab.h"
#include "diag/report.h"
#include "exec/cleanup.h"
#include "exec/command.h"

namespace ardvex::exec {

namespace {

constexpr int kMaxDoNesting = 50;
constexpr std::string_view kWhite = " \t\n\r";

void run_records(ExecState& x, const core::Symbol& section, const std::string& name1, const std::string& name2,
                 const std::string& name3) {
  if (!section.commands.empty()) x.sections_ran = true;
  for (const core::CommandRecord& record : section.commands) run_command(x, record, name1, name2, name3);
}

// Keeps the %do depth right when a command of the section ends the run.
class DoLevel {
 public:
  explicit DoLevel(ExecState& x) : x_(x) { ++x_.do_depth; }
  ~DoLevel() { --x_.do_depth; }
  DoLevel(const DoLevel&) = delete;
  DoLevel& operator=(const DoLevel&) = delete;

 private:
  ExecState& x_;
};

}  // namespace

void run_process_section(ExecState& x, const core::Symbol& section, const std::string& name1,
                         const std::string& name2, const std::string& name3) {
  ExecState& s = x;
  if (!s.init_done) {
    s.init_done = true;
    s.deinit_due = true;
    run_named_section(x, ".INIT", ".INIT", ".INIT", ".INIT");
  }
  run_records(x, section, name1, name2, name3);
}

void run_deinit(ExecState& x) {
  ExecState& s = x;
  if (s.deinit_due && !s.deinit_done) {
    s.deinit_done = true;
    run_named_section(x, ".DEINIT", ".DEINIT", ".DEINIT", ".DEINIT");
  }
  remove_temp_files(x);
}

void run_named_section(ExecState& x, const std::string& name, const std::string& name1,
                       const std::string& name2, const std::string& name3) {
  const core::Symbol* section = core::sym_lookup(x.expansion.symbols, name, core::KIND_SECTION);
  if (section) run_records(x, *section, name1, name2, name3);
}

void run_do(ExecState& x, std::string_view arguments, const std::string& name1, const std::string& name2,
            const std::string& name3) {
  size_t start = arguments.find_first_not_of(kWhite);
  if (start == std::string_view::npos) return;
  std::string_view rest = arguments.substr(start);
  std::string name(rest.substr(0, rest.find_first_of(kWhite)));
  const core::Symbol* section = core::sym_lookup(x.expansion.symbols, name, core::KIND_SECTION);
  if (!section) return;
  if (x.do_depth >= kMaxDoNesting) diag::fatal_exit(5, diag::Msg::ExecDoNesting, name);
  DoLevel level(x);
  run_records(x, *section, name1, name2, name3);
}


}  // namespace ardvex::exec
