// The fault table: the real program updates a makefile while the fault shim fails, shortens
// or kills it at every step of the update (the creation of the new file, each write, fsync,
// close and the rename). Whatever happens, the makefile holds exactly its old text or its
// new text (both built here from the fixture, never by the program), an error gives a
// non-zero status and a message naming the file, and no file is left behind (after
// SIGKILL at most the lock "_ardvex_.tmp", which the next run reports).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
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


// ---------------------------------------------------------------------------------------
// Rows that take more than a fault at one step: a second run at a chosen step, a lock taken
// away meanwhile, a standard output that fails, a makefile of another group or owner. Each
// row gets a fresh directory and says what went wrong (nothing when it behaved); every row
// checks the makefile byte for byte, the files left and the exit status.

const std::string kOld = "all: main.exe\r\n#UPDATE#\r\nold.obj:\told.h\r\n#ENDUPDATE#\r\nclean:\r\n";
const std::string kNew = "all: main.exe\r\n#UPDATE#\r\nmain.obj:\tdefs.h\r\n#ENDUPDATE#\r\nclean:\r\n";
// What a run over other.c writes into kOld.
const std::string kOther = "all: main.exe\r\n#UPDATE#\r\nother.obj:\tdefs.h\r\n#ENDUPDATE#\r\nclean:\r\n";
const std::string kSignOn = "Ardvex V1.3 for MSDOS\nWrites the include dependencies of sources into makefiles.\n";
const std::string kLockExists =
    "Can't open temp file \"_ardvex_.tmp\": File exists.\nAn earlier run may have left it behind; "
    "remove it when no other run is active";

class Race {
 public:
  Race() {
    write_file(work() / "main.c", "#include \"defs.h\"\n");
    write_file(work() / "other.c", "#include \"defs.h\"\n");
    write_file(work() / "defs.h", "");
  }
  const fs::path& work() const { return scratch_.work(); }
  Scratch& scratch() { return scratch_; }
  fs::path makefile() const { return work() / "makefile"; }
  std::string text() const { return fs::exists(makefile()) ? read_file(makefile()) : "(none)"; }

  // A run on "makefile" over source, with shim rules for the working directory's files.
  RunOptions options(const std::string& faults = "", const std::string& source = "main.c") const {
    RunOptions o;
    o.args = {"-Fmakefile", source};
    o.cwd = work();
    o.shim = true;
    const std::string w = work().string();
    o.env["ARDVEX_FAULT_PATHS"] = w + "/makefile:" + w + "/_ardvex_.tmp:" + w;
    if (!faults.empty()) o.env["ARDVEX_FAULT"] = faults;
    return o;
  }
  RunResult run(const RunOptions& o) { return run_ardvex(o, scratch_.root()); }

  // Problems of a result against the status and standard output wanted.
  static std::string expect(const std::string& who, const RunResult& r, int status,
                            const std::string& out) {
    if (r.status == status && r.out == out && r.failure.empty()) return "";
    return who + ": wanted status " + std::to_string(status) + " and\n" + out + "got " + describe(r) + "\n";
  }
  // Problems when the directory holds other files than the sources, the makefile and extra.
  std::string files_except(const std::set<std::string>& extra = {}) const {
    std::set<std::string> allowed = {"main.c", "other.c", "defs.h", "makefile"};
    allowed.insert(extra.begin(), extra.end());
    const std::string left = extra_names(files_under(work()), allowed);
    return left.empty() ? "" : "left behind: " + left + "\n";
  }
  std::string makefile_is(const std::string& want) const {
    const std::string now = text();
    return now == want ? "" : "the makefile holds\n" + now + "\ninstead of\n" + want + "\n";
  }

 private:
  Scratch scratch_;
};

std::string fatal_text(const std::string& text) { return kSignOn + "Ardvex: " + text + ".\n"; }

struct RaceRow {
  std::string name;
  std::function<std::string(Race&)> run;  // the problems seen
};

// Two runs on one makefile that must be written in place: run A stops at a step, run B
// comes and goes, then A goes on. faults_a: where A stops (shim rules, base ones included).
std::string two_runs_in_place(Race& race, const std::string& base, const std::string& stop_a,
                              int b_status, const std::string& b_out, int a_status,
                              const std::string& a_out, const std::string& final_text) {
  std::string problems;
  Child a(race.options(base + stop_a), race.scratch().root());
  if (!a.wait_stopped()) return "run A did not stop at " + stop_a + ": " + describe(a.finish());
  RunResult b = race.run(race.options(base.empty() ? "" : base.substr(0, base.size() - 1), "other.c"));
  problems += Race::expect("run B", b, b_status, b_out);
  RunResult done = a.finish();
  problems += Race::expect("run A", done, a_status, a_out);
  problems += race.makefile_is(final_text);
  problems += race.files_except({"other.mk"});
  return problems;
}

// The run's lock is removed while it writes the new content (and, when replaced, another
// run's file takes the name): the run must stop and leave the makefile and that file alone.
std::string lock_taken_away(Race& race, bool replaced, const std::string& want_out) {
  const std::string other = "half of another run's makefile";
  write_file(race.makefile(), kOld);
  Child a(race.options("fsync:1:stop"), race.scratch().root());
  if (!a.wait_stopped()) return "did not stop: " + describe(a.finish());
  fs::remove(race.work() / "_ardvex_.tmp");
  if (replaced) write_file(race.work() / "_ardvex_.tmp", other);
  std::string problems = Race::expect("the run", a.finish(), 5, want_out);
  problems += race.makefile_is(kOld);
  if (replaced && read_file(race.work() / "_ardvex_.tmp") != other)
    problems += "the other run's file was touched\n";
  return problems + race.files_except(replaced ? std::set<std::string>{"_ardvex_.tmp"} : std::set<std::string>{});
}

// Standard output that fails: the run ends with status 1 and says why on standard error.
std::string stdout_fails(Race& race, RunOptions::Out out, size_t size_limit,
                         const std::string& reason) {
  // Enough lines to fill stdio's buffer many times over: the failure comes part way.
  for (int k = 0; k < 600; ++k)
    write_file(race.work() / ("s" + std::to_string(k) + ".c"), "#include \"defs.h\"\n");
  RunOptions o = race.options();
  o.args = {"*.c"};
  o.out = out;
  o.file_size_limit = size_limit;
  RunResult r = race.run(o);
  std::string problems;
  const std::string message = "Ardvex: error, cannot write to standard output: " + reason + ".\n";
  if (r.status != 1 || r.signal)
    problems += "wanted status 1, got status " + std::to_string(r.status) + ", signal " +
                std::to_string(r.signal) + "; standard error:\n" + r.err + "\n";
  if (r.err.find(message) == std::string::npos) problems += "no message \"" + message + "\"\n";
  if (files_under(race.work()).size() != 603) problems += "files were added or lost\n";
  return problems;
}

// The makefile's owner and group after a run of the unprivileged user with groups, and
// whether it is still the same file (written in place) or a new one (renamed over it).
std::string owner_kept(Race& race, uid_t uid, gid_t gid, unsigned mode,
                       const std::vector<gid_t>& groups, bool in_place) {
  write_file(race.makefile(), kOld);
  race.scratch().give_away();
  if (::chown(race.makefile().c_str(), uid, gid) != 0 || ::chmod(race.makefile().c_str(), mode) != 0)
    return "cannot prepare the makefile\n";
  struct stat before;
  ::stat(race.makefile().c_str(), &before);
  RunOptions o = race.options();
  o.unprivileged = true;
  o.groups = groups;
  std::string problems = Race::expect("the run", race.run(o), 0, kSignOn);
  struct stat after;
  ::stat(race.makefile().c_str(), &after);
  if (after.st_uid != uid || after.st_gid != gid)
    problems += "owner " + std::to_string(after.st_uid) + ":" + std::to_string(after.st_gid) +
                " instead of " + std::to_string(uid) + ":" + std::to_string(gid) + "\n";
  if ((after.st_mode & 07777) != mode) problems += "the mode changed\n";
  if ((after.st_ino == before.st_ino) != in_place)
    problems += in_place ? "replaced instead of written in place\n" : "written in place\n";
  problems += race.makefile_is(kNew);
  problems += race.files_except();
  return problems;
}

std::vector<RaceRow> race_rows() {
  const std::string lock_lost =
      "Can't update makefile \"makefile\": its temporary file \"_ardvex_.tmp\" was removed or "
      "replaced by someone else while it was being written";
  const std::string changed =
      "Can't update makefile \"makefile\": it was changed by someone else while it was being updated";
  const std::string refuse = "create:1:EACCES:from,";  // the directory takes no new file
  std::vector<RaceRow> rows = {
      // The lock is removed while the run holds it and another run makes its own: that
      // run's half-written file must not become the makefile.
      {"lock replaced mid-run", [=](Race& race) { return lock_taken_away(race, true, fatal_text(lock_lost)); }},
      {"lock removed mid-run", [=](Race& race) { return lock_taken_away(race, false, fatal_text(lock_lost)); }},
      // In place beside a second name: the lock file keeps the second run out.
      {"concurrent in-place runs, hard-linked makefile",
       [=](Race& race) {
         write_file(race.makefile(), kOld);
         fs::create_hard_link(race.makefile(), race.work() / "other.mk");
         std::string problems = two_runs_in_place(race, "", "write:1:stop", 5, fatal_text(kLockExists),
                                                  0, kSignOn, kNew);
         if (read_file(race.work() / "other.mk") != kNew) problems += "the second name differs\n";
         return problems;
       }},
      // In a directory that takes no new file, the makefile's own lock does.
      {"concurrent in-place runs, directory without new files",
       [=](Race& race) {
         write_file(race.makefile(), kOld);
         return two_runs_in_place(race, refuse, "write:1:stop", 5,
                                  fatal_text("Can't update makefile \"makefile\": another run is updating it"),
                                  0, kSignOn, kNew);
       }},
      // A has read the makefile; B writes it in place before A takes the lock: A, comparing
      // again under the lock, must not overwrite B's update.
      {"in place, changed before the lock is taken",
       [=](Race& race) {
         write_file(race.makefile(), kOld);
         fs::create_hard_link(race.makefile(), race.work() / "other.mk");
         return two_runs_in_place(race, "", "create:1:stop", 0, kSignOn, 5, fatal_text(changed),
                                  kOther);
       }},
      // The file takes the first 8 KB, then no more (as a disk that fills up part way).
      {"standard output on a file that can grow no more",
       [](Race& race) { return stdout_fails(race, RunOptions::Out::captured, 8192, "File too large"); }},
      {"standard output is /dev/full",
       [](Race& race) { return stdout_fails(race, RunOptions::Out::dev_full, 0, "No space left on device"); }},
      {"standard output closed",
       [](Race& race) { return stdout_fails(race, RunOptions::Out::closed, 0, "Bad file descriptor"); }},
      {"standard output a pipe nobody reads, SIGPIPE ignored",
       [](Race& race) { return stdout_fails(race, RunOptions::Out::broken_pipe, 0, "Broken pipe"); }},
  };
  if (geteuid() == 0) {
    // The user and group numbers need no entries in the user database.
    rows.push_back({"group kept: a member of the makefile's group",
                    [](Race& race) { return owner_kept(race, kUnprivilegedId, 5555, 0664, {5555}, false); }});
    rows.push_back({"group kept: no member of it, so written in place",
                    [](Race& race) { return owner_kept(race, kUnprivilegedId, 5556, 0666, {}, true); }});
    rows.push_back({"owner kept: another user's makefile, so written in place",
                    [](Race& race) { return owner_kept(race, 4242, kUnprivilegedId, 0666, {}, true); }});
  }
  return rows;
}

TEST(FaultTableRaces, OtherRunsStreamsAndOwners) {
  std::string shim_error;
  ASSERT_FALSE(fault_shim(&shim_error).empty()) << shim_error;
  for (const RaceRow& row : race_rows()) {
    SCOPED_TRACE(row.name);
    Race race;
    const std::string problems = row.run(race);
    EXPECT_EQ(problems, "") << row.name;
  }
}

// Without root's privileges the group can be checked only with a group of the user's own.
TEST(FaultTableRaces, GroupKeptWithAGroupOfTheUser) {
  if (geteuid() == 0) GTEST_SKIP() << "run as root: the rows above cover it with chosen groups";
  std::vector<gid_t> groups(static_cast<size_t>(getgroups(0, nullptr)));
  groups.resize(static_cast<size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
  gid_t other = getegid();
  for (gid_t g : groups)
    if (g != getegid()) other = g;
  if (other == getegid()) GTEST_SKIP() << "the user belongs to no second group";
  Race race;
  write_file(race.makefile(), kOld);
  ASSERT_EQ(::chown(race.makefile().c_str(), geteuid(), other), 0);
  ASSERT_EQ(::chmod(race.makefile().c_str(), 0664), 0);
  RunResult r = race.run(race.options());
  EXPECT_EQ(r.status, 0) << describe(r);
  struct stat st;
  ASSERT_EQ(::stat(race.makefile().c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, other);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(read_file(race.makefile()), kNew);
}

}  // namespace
}  // namespace ardvex::reliability
