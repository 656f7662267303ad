/*
 * Carries out POSIX-like file, directory, environment and clock calls through the Win32 API. Paths
 * come in as UTF-8 with "/", are turned into wide strings with "\" for the system, and go back out
 * the other way. Open files are kept in a table from small numbers to handles: open and
 * open_standard_input add entries, the calls that take a number look it up first, and close or the
 * destructor gives the handle back. A failing file call translates the Win32 error to errno and
 * returns -1, so the error must be fetched before another system call replaces it.
 */
#include "platform/win32_host.h"

#include <cerrno>

namespace ardvex::platform {

namespace {

constexpr long long kEpochOffset = 116444736000000000LL;  // 1601 to 1970 in 100 ns units

// Counts 100 ns ticks from 1601, moves the zero to 1970 and scales to nanoseconds: one second
// after 1970 is 116444736010000000 ticks, less the offset 10000000, times 100 gives 1000000000.
long long ns_since_1970(const FILETIME& time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return (static_cast<long long>(value.QuadPart) - kEpochOffset) * 100;
}

// Only text is folded to lower case, so suffix must be given in lower case already; ".EXE" as
// suffix would match nothing.
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Permission bits as a POSIX reader expects them: read for all, write unless read-only,
// execute for directories and the kinds of file Windows runs.
unsigned mode_of(DWORD attributes, std::string_view path) {
  // Directories leave before the read-only test, since that attribute does not stop files being
  // made in them.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 0755;
  unsigned mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0644;
  // The execute bits are added to the mode found above: a writable "a.exe" gets 0644 | 0111 =
  // 0755, a read-only one 0444 | 0111 = 0555.
  for (std::string_view ext : {".exe", ".com", ".bat", ".cmd"})
    if (ends_with_ignoring_case(path, ext)) mode |= 0111;
  return mode;
}

// Fills out from what an open handle tells; path serves only to find the execute bits by its
// extension. Everything in out is reset first, so nothing of an earlier use remains.
void fill(const BY_HANDLE_FILE_INFORMATION& info, std::string_view path, HostStat* out) {
  *out = HostStat();
  out->kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? HostKind::directory
                                                                  : HostKind::regular;
  // The high half is widened before the shift, or its bits would be lost: high 1 and low 5 make
  // 4294967301.
  out->size = (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out->mtime_ns = ns_since_1970(info.ftLastWriteTime);
  out->mode = mode_of(info.dwFileAttributes, path);
  // Volume serial number and file index together identify a file, as device and inode do on POSIX;
  // two names of one file give the same pair.
  out->device = info.dwVolumeSerialNumber;
  out->inode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  out->nlink = info.nNumberOfLinks;
  out->ctime_ns = out->mtime_ns;  // unless the change time can be told (with_change_time)
}

// Adds the last change of the file or its attributes to out, where the handle tells it.
void with_change_time(HANDLE handle, HostStat* out) {
  // If the query fails or the change time is zero, out keeps the write time that fill put there,
  // so this must run after fill.
  FILE_BASIC_INFO basic;
  if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) &&
      basic.ChangeTime.QuadPart != 0) {
    FILETIME change;
    change.dwLowDateTime = basic.ChangeTime.LowPart;
    change.dwHighDateTime = static_cast<DWORD>(basic.ChangeTime.HighPart);
    out->ctime_ns = ns_since_1970(change);
  }
}

// Sets errno and returns -1, so that a caller can report a failure in one return statement,
// whether it returns int, long or long long.
int fail(DWORD error) {
  errno = errno_of_win32(error);
  return -1;
}

// For use directly after the failing call; a CloseHandle or other API call in between could
// replace the error code.
int fail_last() { return fail(GetLastError()); }

// A handle for asking about a file or directory (no access to its data).
HANDLE open_for_query(const std::string& path) {
  // Backup semantics are what lets CreateFileW open a directory, and the full sharing flags avoid
  // refusing others who read, write or delete the file meanwhile. Without the open-reparse-point
  // flag, links are followed.
  return CreateFileW(to_windows_path(path).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// One transfer moves at most 1 GiB (ReadFile and WriteFile count in a DWORD); the callers
// loop over short counts.
DWORD one_transfer(size_t count) {
  // The limit also keeps the byte count within long, which has 32 bits on Windows. A request for 3
  // GiB thus moves 1 GiB at most in one call.
  return count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
}

// Where a positional transfer starts (on a synchronous handle it moves the position too).
OVERLAPPED at_offset(long long offset) {
  // The 64-bit offset is split into two halves: 0x100000005 gives OffsetHigh 1 and Offset 5.
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

// A read at the position or at *at; the end of a file or of a pipe reads as 0 bytes.
long read_handle(HANDLE handle, void* buffer, size_t count, OVERLAPPED* at) {
  // A pipe whose writer has closed reports a broken pipe, and a positional read at or past the end
  // reports end of file; both become 0, as POSIX read returns, while other errors become -1.
  DWORD done = 0;
  if (!ReadFile(handle, buffer, one_transfer(count), &done, at)) {
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    return fail(error);
  }
  return static_cast<long>(done);
}

// Returns the bytes really written, which may be fewer than count. A null at writes at the
// handle's current position.
long write_handle(HANDLE handle, const void* buffer, size_t count, OVERLAPPED* at) {
  DWORD done = 0;
  if (!WriteFile(handle, buffer, one_transfer(count), &done, at)) return fail_last();
  return static_cast<long>(done);
}

}  // namespace

// The first call measures, the second converts. The length is passed explicitly, so no terminating
// null is counted. Empty text returns early because the API treats a zero length as an error.
// Bytes that are not valid UTF-8 become replacement characters rather than a failure.
std::wstring to_wide(std::string_view text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

// The reverse of to_wide, with the same measure-then-convert steps and the same early return for
// empty text.
std::string from_wide(std::wstring_view text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring to_windows_path(std::string_view host_path) {
  std::wstring path = to_wide(host_path);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// Also writes a drive letter in upper case, so that one directory has one spelling: "c:\src"
// becomes "C:/src". Replacing single bytes is sound in UTF-8, where the bytes of a multibyte
// character are all above 127.
std::string from_windows_path(std::wstring_view path) {
  std::string out = from_wide(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  if (out.size() >= 2 && out[1] == ':' && out[0] >= 'a' && out[0] <= 'z')
    out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// Several Win32 errors share one errno, so the exact cause is lost here; a code not listed becomes
// EIO. A new case is needed where a caller must tell an error apart from EIO.
int errno_of_win32(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    // The name exists but is no directory; it is reported like a missing path, not as ENOTDIR.
    case ERROR_DIRECTORY:
      return ENOENT;
    // A file held by another process without sharing counts as access denied, the same as missing
    // rights.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_BAD_FORMAT:
      return ENOEXEC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

// Handles that were never closed by number are released here.
WindowsHost::~WindowsHost() {
  for (auto& [fd, entry] : open_) CloseHandle(entry.handle);
}

// Looks up the entry and sets errno to EBADF when there is none, so callers need only return -1 on
// null.
WindowsHost::Open* WindowsHost::find(int fd) {
  auto found = open_.find(fd);
  if (found == open_.end()) {
    errno = EBADF;
    return nullptr;
  }
  return &found->second;
}

// Takes over the handle, which close or the destructor later releases. Numbers only count up, so a
// closed number is not handed to the next file.
int WindowsHost::add(HANDLE handle, bool directory) {
  int fd = next_fd_++;
  open_[fd] = Open{handle, directory};
  return fd;
}

int WindowsHost::stat(const std::string& path, HostStat* out) {
  HANDLE handle = open_for_query(path);
  if (handle == INVALID_HANDLE_VALUE) return fail_last();
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(handle, &info);
  // Saved before CloseHandle, which may change the last error; the value is used only when the
  // query failed.
  DWORD error = GetLastError();
  if (ok) {
    fill(info, path, out);
    with_change_time(handle, out);
  }
  CloseHandle(handle);
  if (!ok) return fail(error);
  return 0;
}

// Links on Windows (reparse points) are followed like the files they stand for.
int WindowsHost::lstat(const std::string& path, HostStat* out) { return stat(path, out); }

// Same listing with the kinds thrown away, so both calls skip and fail alike.
int WindowsHost::read_directory(const std::string& path, std::vector<std::string>* names) {
  std::vector<signed char> kinds;
  return read_directory_kinds(path, names, &kinds);
}

// Lists by searching for "*" below path: "C:/src" becomes "C:\src\*" and "C:/" becomes "C:\*". The
// two vectors stay in step, kinds[i] belonging to names[i]. If the search can't start they are
// left untouched; if it breaks off later they hold the entries read so far and -1 is returned.
int WindowsHost::read_directory_kinds(const std::string& path, std::vector<std::string>* names,
                                      std::vector<signed char>* kinds) {
  std::wstring pattern = to_windows_path(path);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // An empty root has no "." entry to find; an existing directory is no failure.
    if (error == ERROR_FILE_NOT_FOUND) {
      names->clear();
      kinds->clear();
      return 0;
    }
    return fail(error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ? ERROR_PATH_NOT_FOUND
                                                                            : error);
  }
  names->clear();
  kinds->clear();
  do {
    std::wstring_view name = entry.cFileName;
    // The jump goes to the loop condition, so the next entry is still fetched.
    if (name == L"." || name == L"..") continue;
    names->push_back(from_wide(name));
    signed char kind = -1;  // a reparse point: only a stat can tell what it leads to
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
      kind = static_cast<signed char>((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                          ? HostKind::directory
                                          : HostKind::regular);
    kinds->push_back(kind);
  } while (FindNextFileW(search, &entry));
  // The loop ends on the last entry and on a failure alike; only this code tells them apart, and
  // it must be read before FindClose.
  DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return fail(error);
  return 0;
}

// Turns the HOST_ flags into access rights and a creation disposition. With neither read nor write
// asked for, the file is opened for reading.
int WindowsHost::open(const std::string& path, int flags, unsigned mode) {
  DWORD access = 0;
  if (flags & HOST_READ || !(flags & HOST_WRITE)) access |= GENERIC_READ;
  if (flags & HOST_WRITE) access |= GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  // The most specific combination comes first. Tested in another order, create with exclusive
  // would match plain create and open an existing file instead of failing with EEXIST.
  if ((flags & HOST_CREATE) && (flags & HOST_EXCLUSIVE))
    disposition = CREATE_NEW;
  else if ((flags & HOST_CREATE) && (flags & HOST_TRUNCATE))
    disposition = CREATE_ALWAYS;
  else if (flags & HOST_CREATE)
    disposition = OPEN_ALWAYS;
  else if (flags & HOST_TRUNCATE)
    disposition = TRUNCATE_EXISTING;
  DWORD attributes = FILE_FLAG_BACKUP_SEMANTICS;  // lets a directory be opened (for its sync)
  // Of mode only the owner's write bit counts: 0444 makes a new file read-only, 0644 does not. The
  // attribute concerns later opens; the handle that creates the file can still write to it.
  if ((flags & HOST_CREATE) && !(mode & 0200)) attributes |= FILE_ATTRIBUTE_READONLY;
  if (flags & HOST_NOFOLLOW) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE handle = CreateFileW(to_windows_path(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return fail_last();
  BY_HANDLE_FILE_INFORMATION info;
  bool directory = GetFileInformationByHandle(handle, &info) &&
                   (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  // Backup semantics can let a directory open for writing, so it is refused here with EISDIR, as
  // POSIX open does.
  if (directory && (flags & HOST_WRITE)) {
    CloseHandle(handle);
    errno = EISDIR;
    return -1;
  }
  return add(handle, directory);
}

// Registers a duplicate of the handle, so closing the returned number leaves the process's own
// standard input open. Without a usable standard input the result is -1 with EBADF.
int WindowsHost::open_standard_input() {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE copy = nullptr;
  if (input == nullptr || input == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return fail(ERROR_INVALID_HANDLE);
  return add(copy, false);
}

long WindowsHost::read(int fd, void* buffer, size_t count) {
  Open* entry = find(fd);
  return entry ? read_handle(entry->handle, buffer, count, nullptr) : -1;
}

// Reads at offset whatever the current position is; an unknown number gives -1 with EBADF from
// find.
long WindowsHost::read_at(int fd, void* buffer, size_t count, long long offset) {
  Open* entry = find(fd);
  OVERLAPPED at = at_offset(offset);
  return entry ? read_handle(entry->handle, buffer, count, &at) : -1;
}

long WindowsHost::write(int fd, const void* buffer, size_t count) {
  Open* entry = find(fd);
  return entry ? write_handle(entry->handle, buffer, count, nullptr) : -1;
}

long WindowsHost::write_at(int fd, const void* buffer, size_t count, long long offset) {
  Open* entry = find(fd);
  OVERLAPPED at = at_offset(offset);
  return entry ? write_handle(entry->handle, buffer, count, &at) : -1;
}

// Origin 0 counts from the start, 1 from the current position and any other value from the end.
// Returns the new position, so seek(fd, 0, 1) just tells where it is.
long long WindowsHost::seek(int fd, long long offset, int origin) {
  Open* entry = find(fd);
  if (!entry) return -1;
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  DWORD method = origin == 0 ? FILE_BEGIN : origin == 1 ? FILE_CURRENT : FILE_END;
  if (!SetFilePointerEx(entry->handle, distance, &position, method)) return fail_last();
  return position.QuadPart;
}

// SetEndOfFile cuts or extends at the current position, so the position is moved to length, then
// put back to where it was, even after a failure.
int WindowsHost::truncate(int fd, long long length) {
  Open* entry = find(fd);
  if (!entry) return -1;
  LARGE_INTEGER zero, here, end;
  zero.QuadPart = 0;
  end.QuadPart = length;
  if (!SetFilePointerEx(entry->handle, zero, &here, FILE_CURRENT)) return fail_last();
  bool ok = SetFilePointerEx(entry->handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(entry->handle);
  // Kept before the position is restored, since that call may replace the error.
  DWORD error = GetLastError();
  SetFilePointerEx(entry->handle, here, nullptr, FILE_BEGIN);
  return ok ? 0 : fail(error);
}

int WindowsHost::fsync(int fd) {
  Open* entry = find(fd);
  if (!entry) return -1;
  // A directory is held by a handle without write access, which FlushFileBuffers would refuse, so
  // its sync counts as done.
  if (entry->directory) return 0;
  return FlushFileBuffers(entry->handle) ? 0 : fail_last();
}

int WindowsHost::fstat(int fd, HostStat* out) {
  Open* entry = find(fd);
  if (!entry) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(entry->handle, &info)) return fail_last();
  // No name is known from a number, so no execute bits come from an extension: an "a.exe" that
  // stat shows as 0755 is 0644 here.
  fill(info, "", out);
  with_change_time(entry->handle, out);
  return 0;
}

// Maps the owner's write bit to the read-only attribute and ignores the other bits. When the
// attribute already fits, nothing is written.
int WindowsHost::fchmod(int fd, unsigned mode) {
  Open* entry = find(fd);
  if (!entry) return -1;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(entry->handle, &info)) return fail_last();
  bool read_only = !(mode & 0200);
  if (read_only == ((info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)) return 0;
  // Times left at zero tell Windows to keep them, so only the attributes change.
  FILE_BASIC_INFO basic = {};
  basic.FileAttributes = read_only ? (info.dwFileAttributes | FILE_ATTRIBUTE_READONLY)
                                   : (info.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
  // Zero attributes would likewise mean "no change": clearing read-only from a file with no other
  // attribute would have no effect without the normal attribute.
  if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(entry->handle, FileBasicInfo, &basic, sizeof basic))
    return fail_last();
  return 0;
}

// Ownership is not changed; only the number is checked.
int WindowsHost::fchown(int fd, unsigned /*uid*/, unsigned /*gid*/) { return find(fd) ? 0 : -1; }

// Tries for the lock without waiting; when another handle holds it, the result is -1 with
// EWOULDBLOCK. Closing the handle releases it.
int WindowsHost::lock_exclusive(int fd) {
  Open* entry = find(fd);
  if (!entry) return -1;
  // Windows enforces byte locks against reads and writes, so the one locked byte lies far beyond
  // any real data, where a lock is still allowed.
  OVERLAPPED at = at_offset(0x7FFFFFFFFFFFFFFELL);
  if (LockFileEx(entry->handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return 0;
  DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
    errno = EWOULDBLOCK;
    return -1;
  }
  return fail(error);
}

int WindowsHost::close(int fd) {
  Open* entry = find(fd);
  if (!entry) return -1;
  // Copied first, because erasing the entry leaves the pointer dangling. The number is gone even
  // if CloseHandle fails.
  HANDLE handle = entry->handle;
  open_.erase(fd);
  return CloseHandle(handle) ? 0 : fail_last();
}

int WindowsHost::unlink(const std::string& path) {
  return DeleteFileW(to_windows_path(path).c_str()) ? 0 : fail_last();
}

// Replaces an existing target. Copying is not allowed, so a file can't move to another volume this
// way; that fails with EXDEV.
int WindowsHost::rename(const std::string& from, const std::string& to) {
  return MoveFileExW(to_windows_path(from).c_str(), to_windows_path(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : fail_last();
}

int WindowsHost::mkdir(const std::string& path, unsigned /*mode*/) {
  return CreateDirectoryW(to_windows_path(path).c_str(), nullptr) ? 0 : fail_last();
}

// Judges by the read-only attribute alone and opens nothing, so a later open can still be denied
// by access rights.
int WindowsHost::access_write(const std::string& path) {
  DWORD attributes = GetFileAttributesW(to_windows_path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return fail_last();
  // The read-only attribute of a directory does not keep files from being made in it.
  if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

int WindowsHost::getcwd(std::string* out) {
  // Asked without a buffer, the call counts the terminating null; with one that is big enough, it
  // does not. For "C:\src" size is 7 and used is 6, so used >= size means the name did not fit.
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  DWORD used = GetCurrentDirectoryW(size, buffer.data());
  if (used == 0 || used >= size) return fail_last();
  buffer.resize(used);
  *out = from_windows_path(buffer);
  return 0;
}

int WindowsHost::chdir(const std::string& path) {
  return SetCurrentDirectoryW(to_windows_path(path).c_str()) ? 0 : fail_last();
}

// Makes the name absolute by its text, resolving "." and ".." but not following links.
int WindowsHost::realpath(const std::string& path, std::string* out) {
  std::wstring wide = to_windows_path(path);
  DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return fail_last();
  std::wstring full(size, L'\0');
  DWORD used = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (used == 0 || used >= size) return fail_last();
  full.resize(used);
  // GetFullPathNameW does not look at the disk, so this is what makes a missing file fail.
  if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) return fail_last();
  // A directory's full name keeps no "\" at its end, except a drive's root ("C:\").
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  *out = from_windows_path(full);
  return 0;
}

// Since lstat follows links too, no path counts as one: an existing path gives EINVAL, as POSIX
// does for a non-link, and a missing one keeps the errno of stat.
int WindowsHost::readlink(const std::string& path, std::string* /*out*/) {
  HostStat st;
  if (stat(path, &st) != 0) return -1;
  errno = EINVAL;
  return -1;
}

std::string WindowsHost::command_form(const std::string& host_path) {
  std::string out = host_path;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::pair<int, int> WindowsHost::kernel_version() {
  // RtlGetVersion tells the true version, whatever the manifest says.
  using Query = LONG(WINAPI*)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto query = ntdll ? reinterpret_cast<Query>(reinterpret_cast<void*>(
                           GetProcAddress(ntdll, "RtlGetVersion")))
                     : nullptr;
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  // Callers get {0, 0} when the version can't be told; a zero status from the query is success.
  if (!query || query(&info) != 0) return {0, 0};
  return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion)};
}

// Wall-clock time on the same scale as the file times in HostStat, so the two can be compared. It
// may jump when the system clock is set.
long long WindowsHost::clock_ns() {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return ns_since_1970(now);
}

std::string WindowsHost::node_name() {
  wchar_t name[256];
  // In: room in characters; out: the length without the null, which bounds the view below.
  DWORD size = 256;
  if (!GetComputerNameExW(ComputerNameDnsHostname, name, &size)) return {};
  return from_wide(std::wstring_view(name, size));
}

std::vector<std::string> WindowsHost::environment() {
  std::vector<std::string> out;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return out;
  // The block is a run of null-terminated strings closed by an empty one, so each step skips a
  // string and its null.
  for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1)
    if (entry[0] != L'=') out.push_back(from_wide(entry));  // "=C:=..." are the drives' own
  FreeEnvironmentStringsW(block);
  return out;
}

std::optional<std::string> WindowsHost::get_env(const std::string& name) {
  std::wstring wide = to_wide(name);
  // Cleared first because a zero size is ambiguous: only the error code tells a variable that is
  // not set from an empty one.
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(size, L'\0');
  DWORD used = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
  if (used >= size) return std::nullopt;
  value.resize(used);
  return from_wide(value);
}

// An empty value leaves the variable set but empty; removing it takes the null pointer that
// unset_env passes.
void WindowsHost::set_env(const std::string& name, const std::string& value) {
  SetEnvironmentVariableW(to_wide(name).c_str(), to_wide(value).c_str());
}

void WindowsHost::unset_env(const std::string& name) {
  SetEnvironmentVariableW(to_wide(name).c_str(), nullptr);
}

}  // namespace ardvex::platform
