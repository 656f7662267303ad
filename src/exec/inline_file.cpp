// The inline file. It is written where other users may write too (the temporary directory),
// so it is never opened if it exists: the name is deleted, then created exclusively (no
// symbolic link followed, mode 0600), and only the file created here is ever removed.
#include "exec/inline_file.h"

#include <memory>

#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/services.h"
#include "platform/signals.h"
#include "platform/style.h"

namespace ardvex::exec {

namespace {

constexpr std::string_view kFixedName = "lis_tmp.bat";
constexpr int kMaxNumberedNames = 99;
constexpr char kCtrlZ = '\x1a';

bool exists(platform::Services& os, const std::string& name) { return os.get_attributes(name).has_value(); }

// The fixed name with its base name replaced by lis_tmNN.bat, in the letter case of the
// fixed base name.
std::string numbered_name(const std::string& fixed, int number) {
  size_t base = fixed.find_last_of("\\/:");
  base = base == std::string::npos ? 0 : base + 1;
  const std::string digits{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
  bool upper = base < fixed.size() && fixed[base] >= 'A' && fixed[base] <= 'Z';
  return fixed.substr(0, base) + (upper ? "LIS_TM" : "lis_tm") + digits + (upper ? ".BAT" : ".bat");
}

}  // namespace

std::string choose_inline_file_name(ExecState& x) {
  std::string fixed = x.inline_file_name;
  if (fixed.empty()) fixed = kFixedName;
  platform::Services& os = x.system.services();
  if (!exists(os, fixed) || os.remove(fixed) || !exists(os, fixed)) return fixed;
  for (int number = 1; number <= kMaxNumberedNames; ++number) {
    std::string candidate = numbered_name(fixed, number);
    if (!exists(os, candidate)) return candidate;
  }
  return fixed;  // every name is taken: creating it fails with "can't open"
}

std::string inline_file_command_name(platform::Services& os, const std::string& name) {
  const std::string host = os.host_path(name);
  if (host.empty() || host == name) return name;
  if (!platform::style_traits(os).is_rooted(name)) {
    std::string here = os.host_path(".");
    if (!here.empty() && here.back() != '/') here += '/';
    if (here + name == host) return name;
  }
  return os.command_form(host);
}

std::string inline_file_bytes(const platform::StyleTraits& st, const std::vector<std::string>& lines,
                              bool cr_line_ends, bool no_eof_mark) {
  const std::string_view line_end = cr_line_ends ? std::string_view("\r") : st.line_end;
  std::string bytes;
  for (const std::string& line : lines) {
    for (char c : line) {
      if (c == '\n')
        bytes += line_end;
      else
        bytes += c;
    }
    bytes += line_end;
  }
  if (st.style == platform::Style::dos && !no_eof_mark) bytes += kCtrlZ;
  return bytes;
}

InlineFile::~InlineFile() {
  if (!created_ || kept_) return;
  platform::unregister_temp_file(slot_);
  os_.remove(name_);
}

void InlineFile::write(std::string_view bytes) {
  os_.remove(name_);
  std::unique_ptr<platform::File> file = os_.open(name_, platform::OpenMode::create_exclusive);
  if (!file) diag::fatal_exit(5, diag::Msg::ExecInlineCantOpen, name_);
  created_ = true;
  kept_ = (reporter_.diag_mask & DIAG_KEEP_INLINE) != 0;
  if (!kept_) slot_ = platform::register_temp_file(os_.host_path(name_));
  bool written = file->write(bytes.data(), bytes.size()) == static_cast<long>(bytes.size());
  if (file->close() != 0 || !written) diag::fatal_exit(5, diag::Msg::ExecInlineCantClose, name_);
}

}  // namespace ardvex::exec
