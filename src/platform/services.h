// The operating-system services the program uses, behind one interface.
// Two styles: DOS style emulates the MS-DOS services (drives, 8.3 names, case-insensitive
// lookup, upper-case directory search); native style follows the host's own conventions.
// No other subsystem calls the operating system directly.
// Related headers: platform/style.h (the decision points of the two styles),
// platform/init.h (start-up), platform/signals.h (signals and temporary-file cleanup),
// platform/fake_host.h (the in-memory host and FakeSystem for tests), platform/names.h (8.3
// cut, wildcard rules, ASCII case).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::platform {

enum class Style { dos, native };

class Host;
class LookupLog;

// Attribute bits as Get File Attributes reports them.
constexpr unsigned ATTR_READ_ONLY = 0x01;
constexpr unsigned ATTR_SYSTEM = 0x04;
constexpr unsigned ATTR_DIRECTORY = 0x10;

// How a file is opened.
enum class OpenMode {
  read,              // existing file, reading
  // An existing regular file (symbolic links followed), reading: what a reader of input
  // text (a source, header, description, linker, argument or rqs.cfg file) opens. A
  // directory (EISDIR) or a FIFO, device or socket (ENXIO) is refused without being opened,
  // so that no such name can block the run or be read as an empty file.
  read_regular,
  read_write,        // existing file, reading and writing
  create_truncate,   // create or truncate, writing (mode 0666 less umask)
  create_exclusive,  // create only if absent, reading and writing, mode 0600, no symlink
};

// What stat reports of a name (symbolic links followed).
struct FileStat {
  bool regular = false;
  bool directory = false;
  long long size = 0;
  long long mtime_ns = 0;
  long long ctime_ns = 0;  // the last change of the file or of its attributes
  unsigned mode = 0;       // host permission bits
  unsigned long long device = 0;
  unsigned long long inode = 0;
  unsigned long nlink = 0;
  unsigned uid = 0, gid = 0;
};

// An open file. Byte counts are those actually transferred; -1 is failure (errno kept).
class File {
 public:
  virtual ~File() = default;
  virtual long read(void* buffer, size_t count) = 0;
  // Reads up to count bytes at offset (pread where the host has it; this default seeks
  // there and reads, so the position afterwards is unspecified).
  virtual long read_at(void* buffer, size_t count, long long offset) {
    if (seek(offset, 0) != offset) return -1;
    return read(buffer, count);
  }
  // Writes count bytes at offset (pwrite where the host has it, short writes looped; this
  // default seeks there and writes).
  virtual long write_at(const void* buffer, size_t count, long long offset) {
    if (seek(offset, 0) != offset) return -1;
    return write(buffer, count);
  }
  // True when the file does its own positional I/O (pread, pwrite, or a seek inside each
  // call): a caller that names the offset of every transfer may then use read_at and
  // write_at alone, without seek, and must not rely on the position afterwards. False for
  // these defaults, which leave seeking (and its failures) to the caller.
  virtual bool positional() const { return false; }
  virtual long write(const void* buffer, size_t count) = 0;  // loops over short writes
  virtual long long seek(long long offset, int origin) = 0;  // 0 start, 1 current, 2 end
  virtual int truncate(long long length) = 0;
  virtual int sync() = 0;
  // Starts writing [offset, offset + length) to disk without waiting (a hint, never fails):
  // a writer that calls it as it goes leaves less for its sync to wait for.
  virtual void start_writeback(long long /*offset*/, long long /*length*/) {}
  virtual int close() = 0;  // 0 or -1; the destructor closes an unclosed file
  // What the open file is (fstat); none on failure.
  virtual std::optional<FileStat> stat() { return std::nullopt; }
  // Permission bits and owner of the open file (fchmod, fchown); 0 or -1.
  virtual int set_mode(unsigned /*mode*/) { return -1; }
  virtual int set_owner(unsigned /*uid*/, unsigned /*gid*/) { return -1; }
  // Takes an exclusive lock on the open file without waiting, held until it is closed; -1
  // with EWOULDBLOCK when another holder has it. This default takes none.
  virtual int lock_exclusive() { return 0; }
};

// Result of starting and waiting for a child program.
struct ChildResult {
  int launch_error = 0;  // 0 when the child ran, else the host errno of the failed start
  int status = 0;        // exit status 0..255, or 128+N after signal N; 1 when not started
  bool interrupted = false;  // SIGINT/SIGTERM/SIGHUP arrived while the child ran
};

class Services {
 public:
  virtual ~Services() = default;
  virtual Style style() const = 0;

  // The attribute bits of a name (read-only, system, directory; MS-DOS Get File
  // Attributes, 4300h), or none when the name does not exist.
  virtual std::optional<unsigned> get_attributes(std::string_view name) = 0;
  // The attribute bits for callers that never look at the read-only bit (existence probes along search
  // paths): the same bits except that one, which stays clear. The host services answer it
  // from the cached directory listings, without a system call once a directory was listed.
  virtual std::optional<unsigned> get_kind_attributes(std::string_view name) {
    std::optional<unsigned> attributes = get_attributes(name);
    if (attributes) *attributes &= ~ATTR_READ_ONLY;
    return attributes;
  }
  // The current drive, 0 = A (DOS style: always 2, C:; MS-DOS 19h). Native style: -1.
  virtual int current_drive() = 0;
  // The current directory of drive (0 = default, 1 = A, ...), without drive and leading
  // "\"; none for an invalid drive (MS-DOS 47h). Native style: the host working directory
  // without its leading "/".
  virtual std::optional<std::string> current_directory(int drive) = 0;
  // The system's major and minor version (DOS style: the emulated MS-DOS version, 30h).
  virtual std::pair<int, int> version() = 0;
  // Directory search: the names (no directory part) of the regular files that the pattern's
  // last component matches in the directory its other components name, in the order the
  // style gives (DOS: upper-case 8.3 names, ascending; native: as spelled, ascending).
  // MS-DOS Find First and Find Next, 4Eh and 4Fh.
  virtual std::vector<std::string> find_files(std::string_view pattern) = 0;
  // Makes path the current directory; false when refused (MS-DOS 3Bh).
  virtual bool change_directory(std::string_view path) = 0;
  // The character that starts an option on the command lines handed to the command
  // interpreter ("-" from both host services; MS-DOS Get Switch Character, 3700h).
  virtual char switch_char() = 0;

  // Files. Names are the program's names (DOS names in DOS style). none/null on failure,
  // with the host errno in *error when error is given. A directory opened with
  // OpenMode::read gives a File whose sync() flushes the directory (after a rename).
  // Opening for anything but reading, remove and rename drop the cached listings.
  virtual std::unique_ptr<File> open(std::string_view name, OpenMode mode, int* error = nullptr) = 0;
  // The process's standard input as a file (a duplicate of it: closing it leaves standard
  // input open); null when there is none.
  virtual std::unique_ptr<File> open_standard_input() { return open("/dev/stdin", OpenMode::read); }
  virtual bool remove(std::string_view name) = 0;
  virtual bool rename(std::string_view from, std::string_view to, int* error = nullptr) = 0;
  virtual std::optional<FileStat> stat(std::string_view name) = 0;
  // What the name itself is: a symbolic link is not followed (it is then neither regular
  // nor a directory). This default follows it.
  virtual std::optional<FileStat> stat_entry(std::string_view name) { return stat(name); }
  // Opens for reading a host path that host_path gave for a name earlier, without looking
  // at the directory listings: several threads may call it, and use the files it gives,
  // at once (each file by one thread). Null when it cannot be opened, or when the services
  // cannot do this.
  virtual std::unique_ptr<File> open_host_path(const std::string& /*host_path*/) {
    return nullptr;
  }
  // Reads a whole regular file in binary (opened as OpenMode::read_regular); none when it
  // cannot be opened or read.
  virtual std::optional<std::string> read_file(std::string_view name, int* error = nullptr) = 0;
  // The host path that a program name stands for (DOS style: through the drive mapping; a
  // name that does not exist yet as it would be created). Empty when the drive is invalid or
  // a directory on the way does not exist.
  virtual std::string host_path(std::string_view name) = 0;
  // True where names follow Windows (drive letters, letter case ignored, ";" in PATH): the
  // native style then compares and writes names by those rules (platform/style.h).
  virtual bool windows_names() { return false; }
  // A host path as the host's own programs read it when it is written into a command line
  // (on Windows with "\" separators; elsewhere unchanged).
  virtual std::string command_form(const std::string& host_path) { return host_path; }
  // Forget cached directory listings (after a command ran or a file was written).
  virtual void invalidate_cache() = 0;
  // A number that changes whenever the answers of get_attributes, get_kind_attributes and
  // find_files may have changed (the listings were dropped, the current directory moved), so
  // that a caller may keep answers derived from them while it stays the same. None when the
  // services make no such promise: then any answer may differ at the next call.
  virtual std::optional<uint64_t> listing_generation() { return std::nullopt; }
  // Takes over from the services before: the listing generation moves past theirs, so that
  // no answer kept from them passes for one of these.
  virtual void follow_generations(Services& before) { (void)before; }

  // The time of day in nanoseconds since 1970 on the clock that sets file times; none when
  // the services cannot tell it.
  virtual std::optional<long long> clock_ns() { return std::nullopt; }
  // The name of this machine; empty when it cannot be told.
  virtual std::string node_name() { return {}; }

  // Environment, in the process's order; changes are inherited by later children.
  virtual std::vector<std::string> environment() = 0;
  virtual std::optional<std::string> get_env(std::string_view name) = 0;
  virtual void set_env(std::string_view name, std::string_view value) = 0;
  virtual void unset_env(std::string_view name) = 0;

  // Runs a host program with its arguments (argv[0] included) and waits for it. The cached
  // directory listings are dropped afterwards (the child may have changed the disk).
  virtual ChildResult run_child(const std::string& host_program,
                                const std::vector<std::string>& argv) = 0;

  // The raw host these services are built on (platform/host.h), for the few host facts the
  // calls above do not cover (symbolic links, the umask, the user id); null when there is
  // none.
  virtual Host* underlying_host() { return nullptr; }
  // Notes every file-system lookup in log from now on (null: no longer); false when these
  // services cannot (platform/lookup_log.h). The listings kept so far are dropped, so that
  // every answer given while the log is set comes from a logged lookup.
  virtual bool log_lookups(LookupLog* /*log*/) { return false; }
};

struct StyleTraits;

// The services of one run, and the style traits that go with them. Built first, with the
// DOS-style services on the real machine (on POSIX, C: the host root); start-up replaces
// them once it has read the style (platform/init.h). Every part of a run holds a reference
// to this owner and asks it for the services at each use, so a replacement reaches them all.
class System {
 public:
  System();
  explicit System(std::unique_ptr<Services> services);
  System(const System&) = delete;
  System& operator=(const System&) = delete;

  Services& services() const { return *current_; }
  const StyleTraits& traits() const { return *traits_; }
  // Puts replacement in place (its listing generation continues after the one before);
  // returns the previous services.
  std::unique_ptr<Services> replace(std::unique_ptr<Services> replacement);

 private:
  std::unique_ptr<Services> current_;
  const StyleTraits* traits_;
};

}  // namespace ardvex::platform
