// The fault table: the real program updates a makefile while the fault shim fails, shortens
// or kills it at every step of the update (the creation of the new file, each write, fsync,
// close and the rename). Whatever happens, the makefile holds exactly its old text or its
// new text (both built here from the fixture, never by the program), an error gives a
// non-zero status and a message naming the file, and no file is left behind (after
// SIGKILL at most the lock "_ardvex_.tmp", which the next run reports).
#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "reliability/binary_runner.h"

namespace ardvex::reliability {
namespace {

// A makefile situation: the files of the directory and the makefile before and after.
struct Fixture {
  std::string name;
  std::optional<std::string> old_makefile;  // none: no makefile yet
  std::string new_makefile;
  std::string base_faults;  // shim rules in force for the whole run ("" for none)
  // The file that holds the text: "makefile" itself, or the target of the symbolic link
  // "makefile" (then the link must stay a link).
  std::string real = "makefile";
  // Written in place over a longer old text: the new one fits in the old one's blocks, so
  // a disk that has filled up still takes it.
  bool fits_in_old = false;
  bool link() const { return real != "makefile"; }
  std::string real_dir() const {
    const size_t slash = real.rfind('/');
    return slash == std::string::npos ? "" : real.substr(0, slash + 1);
  }
  std::string lock() const { return real_dir() + "_ardvex_.tmp"; }
};

const std::string kSource = "#include \"defs.h\"\r\n";
const std::string kBlock = "main.obj:\tdefs.h\r\n#ENDUPDATE#\r\n";

std::vector<Fixture> fixtures() {
  // Bytes before the block stay byte for byte (the LF line too); lines after it get CR LF.
  const std::string before = "# written by hand\nall: main.exe\r\n\tlink main.obj\r\n#UPDATE# keep\r\n";
  const std::string old_with_block = before + "old.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\n\tdel *.obj\n";
  const std::string new_with_block = before + kBlock + "clean:\r\n\tdel *.obj\r\n";
  const std::string without_markers = "all: main.exe\r\n";
  const std::string appended = without_markers + "\r\n#UPDATE#\r\n" + kBlock;
  const std::string created = "#UPDATE#\r\n" + kBlock;
  // In place, a write cut short must reach the block: a short text before it.
  const std::string short_old = "#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n";
  const std::string short_new = "#UPDATE#\r\n" + kBlock + "clean:\r\n";
  // In place over a longer text: the new one is cut to length after it is written.
  const std::string long_old = "#UPDATE#\r\n" + std::string(3000, 'o') + ".obj:\told.h\r\n" +
                               "#ENDUPDATE#\r\nclean:\r\n";
  return {
      {"block replaced", old_with_block, new_with_block, ""},
      {"block appended", without_markers, appended, ""},
      {"makefile created", std::nullopt, created, ""},
      // The directory refuses new files: the content is written in place.
      {"written in place", short_old, short_new, "create:1:EACCES:from"},
      {"written in place over a longer text", long_old, short_new, "create:1:EACCES:from",
       "makefile", true},
      // The new file is made beside the link's target, and renamed over the target.
      {"through a symbolic link", old_with_block, new_with_block, "", "sub/real.mk"},
  };
}

// One step of an update as the shim logged it: "write 1 /path".
struct Step {
  std::string op;
  int nth = 0;
  std::string path;  // the first path of the line
};

std::vector<Step> parse_log(const std::string& log) {
  std::vector<Step> steps;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Step s;
    fields >> s.op >> s.nth >> s.path;
    if (s.op == "create" || s.op == "write" || s.op == "truncate" || s.op == "fsync" ||
        s.op == "close" || s.op == "rename")
      steps.push_back(s);
  }
  return steps;
}

// What a row must end with.
enum class Want {
  old_failed,  // the old makefile, a non-zero status and a message naming the file
  new_ok,      // the new makefile, status 0
  new_failed,  // the new makefile (the rename had happened), non-zero status, message
  consistent,  // either new with status 0, or old with non-zero status and a message
  killed,      // ended by the signal; old before the rename, new after it
};

struct Row {
  std::string label;
  std::string faults;  // shim rules
  Want want;
  int signal = 0;      // for killed rows
  bool after_rename = false;
};

bool refuses_new_files(const std::string& error) {
  return error == "EACCES" || error == "EROFS" || error == "EPERM";
}

std::vector<Row> rows_for(const Fixture& f, const std::vector<Step>& steps, const fs::path& work) {
  const std::string makefile = (work / f.real).string();
  const std::string directory = (work / f.real).parent_path().string();
  const std::string name_given = (work / "makefile").string();  // the link, when there is one
  std::vector<Row> rows;
  bool renamed = false;
  bool written_in_place = false;
  const bool in_place = !f.base_faults.empty();
  for (const Step& s : steps) {
    // In place, the creation of the new file fails by the fixture's own rule already.
    if (in_place && s.op == "create") continue;
    const std::string at = s.op + " " + std::to_string(s.nth) + " (" +
                           fs::path(s.path).filename().string() + ")";
    const std::string base = in_place ? f.base_faults + "," : "";
    const std::string rule = s.op + ":" + std::to_string(s.nth) + ":";
    const bool changed = renamed || written_in_place;
    const bool on_makefile = s.path == makefile || s.path == name_given;
    // Steps that a signal waits for: the rename, and the write in place from its first
    // byte to the sync of its cut. A signal raised at one ends the run after it.
    const bool held = s.op == "rename" ||
                      (in_place && on_makefile && (s.op == "write" || s.op == "truncate" || s.op == "fsync"));
    for (const std::string error : {"ENOSPC", "EIO", "EACCES", "EROFS"}) {
      Want want = Want::old_failed;
      // A cut in place that fails puts the old text back.
      if (in_place && on_makefile && s.op == "truncate") want = Want::old_failed;
      // After the rename (or the write in place) the new text is there; syncing it failed.
      else if (changed || s.path == directory) want = Want::new_failed;
      // A makefile only read: closing it changes nothing that was written.
      else if (s.op == "close" && on_makefile)
        want = Want::consistent;
      // A directory that refuses new files: the makefile is written in place.
      else if (s.op == "create" && refuses_new_files(error)) want = Want::new_ok;
      rows.push_back({at + " " + error, base + rule + error, want});
    }
    if (s.op == "write") {
      rows.push_back({at + " short", base + rule + "short", Want::new_ok});
      // The disk fills up within a write: part of it goes out, then ENOSPC.
      const std::string then_full = rule + "short," + s.op + ":" + std::to_string(s.nth + 1) + ":ENOSPC:from";
      rows.push_back({at + " short, then full", base + then_full,
                      f.fits_in_old ? Want::new_ok : Want::old_failed});
      // In place, the old text is put back after that; a signal waits for it too.
      if (in_place && on_makefile && !f.fits_in_old)
        rows.push_back({"SIGTERM while the old text is put back after " + at,
                        base + s.op + ":" + std::to_string(s.nth + 2) + ":term," + then_full,
                        Want::killed, SIGTERM, false});
    }
    // SIGKILL cannot be held back: killed between a write in place and its cut, a longer
    // old text keeps its tail behind the new one. That is why writing in place is only the
    // fallback; the row is left out.
    if (!(f.fits_in_old && on_makefile && s.op == "truncate"))
      rows.push_back({"SIGKILL before " + at, base + rule + "kill", Want::killed, SIGKILL, changed});
    rows.push_back({"SIGTERM before " + at, base + rule + "term", Want::killed, SIGTERM, changed || held});
    if (held) {
      rows.push_back({"SIGINT before " + at, base + rule + "int", Want::killed, SIGINT, true});
      rows.push_back({"SIGHUP before " + at, base + rule + "hup", Want::killed, SIGHUP, true});
    }
    // Right after the lock is created, or a write has gone out.
    if (s.op == "create" || s.op == "write") {
      const bool changed_after = changed || (in_place && on_makefile);
      rows.push_back({"SIGTERM after " + at, base + rule + "term_after", Want::killed, SIGTERM,
                      changed_after});
      rows.push_back({"SIGHUP after " + at, base + rule + "hup_after", Want::killed, SIGHUP,
                      changed_after});
    }
    if (s.op == "rename") renamed = true;
    if (in_place && s.op == "write" && on_makefile) written_in_place = true;
  }
  return rows;
}

class FaultTable : public ::testing::Test {
 protected:
  // Prepares a fresh directory for fixture f; returns the files it holds.
  std::set<std::string> prepare(const Scratch& scratch, const Fixture& f) {
    write_file(scratch.work() / "main.c", kSource);
    write_file(scratch.work() / "defs.h", "");
    fs::create_directories((scratch.work() / f.real).parent_path());
    if (f.old_makefile) write_file(scratch.work() / f.real, *f.old_makefile);
    if (f.link()) fs::create_symlink(f.real, scratch.work() / "makefile");
    return files_under(scratch.work());
  }

  RunOptions options(const Scratch& scratch, const Fixture& f, const std::string& faults,
                     const fs::path& log = {}) {
    RunOptions o;
    o.args = {"-Fmakefile", "main.c"};
    o.cwd = scratch.work();
    o.shim = true;
    const std::string w = scratch.work().string();
    const std::string d = (scratch.work() / f.real).parent_path().string();
    o.env["ARDVEX_FAULT_PATHS"] =
        w + "/makefile:" + w + "/" + f.real + ":" + d + "/_ardvex_.tmp:" + d + ":" + w;
    if (!faults.empty()) o.env["ARDVEX_FAULT"] = faults;
    if (!log.empty()) o.env["ARDVEX_FAULT_LOG"] = log.string();
    return o;
  }

  // The problems of one row's outcome (empty when it behaved).
  std::string judge(const Fixture& f, const Row& row, const Scratch& scratch,
                    const std::set<std::string>& before, const RunResult& r) {
    std::ostringstream problems;
    const fs::path makefile = scratch.work() / "makefile";  // through the link, if any
    const bool exists = fs::exists(makefile);
    const std::string content = exists ? read_file(makefile) : "";
    const bool is_old = f.old_makefile ? exists && content == *f.old_makefile : !exists;
    const bool is_new = exists && content == f.new_makefile;
    const bool names_file = r.both().find("\"makefile\"") != std::string::npos ||
                            r.both().find("\"" + f.lock() + "\"") != std::string::npos;
    if (!r.failure.empty()) problems << r.failure << "; ";
    if (!is_old && !is_new)
      problems << (exists ? "the makefile holds neither the old nor the new text"
                          : "the makefile is gone")
               << "; ";
    if (f.link() && !fs::is_symlink(makefile)) problems << "the link was replaced; ";

    std::set<std::string> after = files_under(scratch.work());
    std::set<std::string> allowed = before;
    allowed.insert(f.real);
    if (row.want == Want::killed && row.signal == SIGKILL) allowed.insert(f.lock());
    for (const std::string& name : after)
      if (!allowed.count(name)) problems << "left behind: " << name << "; ";

    switch (row.want) {
      case Want::old_failed:
        if (!is_old) problems << "the makefile was changed; ";
        if (r.status == 0 || r.signal) problems << "the error was not reported as a failure; ";
        if (!names_file) problems << "no message names the file; ";
        break;
      case Want::new_ok:
        if (!is_new) problems << "the makefile was not updated; ";
        if (r.status != 0) problems << "the run failed; ";
        break;
      case Want::new_failed:
        if (!is_new) problems << "the makefile is not the new one; ";
        if (r.status == 0 || r.signal) problems << "the error was not reported as a failure; ";
        if (!names_file) problems << "no message names the file; ";
        break;
      case Want::consistent:
        if (r.status == 0 && !is_new) problems << "success without the new makefile; ";
        if (r.status != 0 && !is_old) problems << "a failure that changed the makefile; ";
        if (r.status != 0 && !names_file) problems << "no message names the file; ";
        break;
      case Want::killed:
        if (r.signal != row.signal) problems << "not ended by signal " << row.signal << "; ";
        if (row.after_rename ? !is_new : !is_old) problems << "the makefile is not the expected one; ";
        break;
    }
    if (row.want == Want::killed && row.signal == SIGKILL && problems.str().empty())
      problems << after_kill(f, scratch, after);
    return problems.str();
  }

  // After a SIGKILL: a lock left behind is reported by the next run, which changes nothing;
  // once it is removed, a run brings the new makefile.
  std::string after_kill(const Fixture& f, const Scratch& scratch, const std::set<std::string>& after) {
    std::ostringstream problems;
    const fs::path makefile = scratch.work() / "makefile";
    const std::string lock = (scratch.work() / f.lock()).string();
    if (after.count(f.lock())) {
      const std::optional<std::string> held =
          fs::exists(makefile) ? std::optional<std::string>(read_file(makefile)) : std::nullopt;
      RunResult next = run_ardvex(options(scratch, f, f.base_faults), scratch.root());
      const std::optional<std::string> now =
          fs::exists(makefile) ? std::optional<std::string>(read_file(makefile)) : std::nullopt;
      if (next.status != 5) problems << "the run after the kill: " << describe(next) << "; ";
      if (next.out.find("Can't open temp file \"" + f.lock() + "\": File exists") == std::string::npos)
        problems << "the run after the kill does not report the lock; ";
      if (now != held) problems << "the run after the kill changed the makefile; ";
      if (!fs::exists(lock)) problems << "the run after the kill removed the other run's lock; ";
      fs::remove(lock);
    }
    RunResult again = run_ardvex(options(scratch, f, f.base_faults), scratch.root());
    if (again.status != 0 || !fs::exists(makefile) || read_file(makefile) != f.new_makefile)
      problems << "the run after the kill (lock removed) did not update: " << describe(again) << "; ";
    return problems.str();
  }
};

TEST_F(FaultTable, EveryStepOfTheUpdate) {
  std::string shim_error;
  ASSERT_FALSE(fault_shim(&shim_error).empty()) << shim_error;
  int passed = 0, failed = 0;
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    // The steps of an undisturbed update, as the shim sees them.
    {
      Scratch scratch;
      prepare(scratch, f);
      const fs::path log = scratch.root() / "steps.log";
      RunResult r = run_ardvex(options(scratch, f, f.base_faults, log), scratch.root());
      ASSERT_EQ(r.status, 0) << describe(r);
      ASSERT_EQ(read_file(scratch.work() / "makefile"), f.new_makefile) << "the undisturbed update";
      const std::vector<Step> steps = parse_log(read_file(log));
      ASSERT_FALSE(steps.empty()) << "the shim saw no step of the update";
      std::vector<Row> rows = rows_for(f, steps, scratch.work());
      int fixture_passed = 0, fixture_failed = 0;
      for (const Row& row : rows) {
        Scratch run_dir;
        const std::set<std::string> before = prepare(run_dir, f);
        // The steps are the same in every scratch directory: the rows name the paths of the
        // discovery run, so they are matched again by their position, not by their path.
        RunResult result = run_ardvex(options(run_dir, f, row.faults), run_dir.root());
        const std::string problems = judge(f, row, run_dir, before, result);
        if (problems.empty()) {
          ++fixture_passed;
        } else {
          ++fixture_failed;
          ADD_FAILURE() << f.name << ": " << row.label << " [" << row.faults << "]: " << problems
                        << "\n" << describe(result);
        }
      }
      std::cout << "fault table, " << f.name << ": " << fixture_passed << " passed, "
                << fixture_failed << " failed\n";
      passed += fixture_passed;
      failed += fixture_failed;
    }
  }
  std::cout << "fault table: " << passed << " passed, " << failed << " failed" << std::endl;
}

}  // namespace
}  // namespace ardvex::reliability
