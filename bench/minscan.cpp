// A deliberately minimal, single-threaded include scanner for the benchmark: the yardstick
// Ardvex's single-thread run is measured against (bench/run, tool "minscan").
//
// It writes the block that Ardvex writes in native style with -S -DR -M<paths> -F<out>
// @<sources> into a new makefile, for C trees such as the kernel workload:
//
//   - each file is read once; what its include lines (quote or bracket) resolve to is kept
//     per file;
//   - a quote include is looked for beside the including file, then along the search list
//     of the name's extension; a bracket include along the search list only; a name that
//     is found nowhere, or whose extension is neither a source nor a header, is dropped;
//   - a source's list is a depth-first walk of its includes, each name once; a name already
//     listed is not walked again (that also cuts cycles; the source itself is listed when a
//     header leads back to it);
//   - a line "<source>.o:\t<names>" per source with names, continued with a backslash
//     before any name that would pass column 78, between "#UPDATE#" and "#ENDUPDATE#".
//
// No configuration language, no other style, no cache beyond the per-file memo.
//
//   minscan <paths file> <output> <source list>
// The paths file holds lines ".PATH.<ext>=dir;dir;...". Run in the tree's directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t kLastColumn = 78;
constexpr size_t kWriteSize = 256 * 1024;
constexpr size_t kPieceMax = 510;  // a longer line is matched in pieces of this size

// The whole file into text (its room kept for the next file).
bool read_whole(const std::string& path, std::string& text) {
  text.clear();
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  size_t room = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096;
  size_t size = 0;
  for (;;) {
    if (text.size() < size + 1) text.resize(std::max(room, 2 * text.size()));
    ssize_t n = read(fd, text.data() + size, text.size() - size);
    if (n <= 0) break;
    size += static_cast<size_t>(n);
    if (size + 1 == room) break;  // the size fstat gave: the end, without one more read
  }
  close(fd);
  text.resize(size);
  return true;
}

bool is_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

size_t base_offset(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The extension of the base name, lower case, with its dot; "" for none.
std::string extension(std::string_view path) {
  std::string_view base = path.substr(base_offset(path));
  size_t dot = base.rfind('.');
  return dot == std::string_view::npos ? std::string() : lower(base.substr(dot));
}

bool listable(std::string_view name) {
  static const char* const kKinds[] = {".c",   ".cc",  ".cpp", ".cxx", ".c++", ".s",   ".sx",
                                       ".asm", ".pas", ".for", ".h",   ".hh",  ".hpp", ".hxx",
                                       ".h++", ".ipp", ".tcc", ".mac", ".inc", ".def", ".lst"};
  std::string ext = extension(name);
  if (ext.empty()) return true;
  for (const char* kind : kKinds)
    if (ext == kind) return true;
  return false;
}

// "." and ".." steps folded, doubled slashes dropped.
std::string normalized(std::string_view path) {
  const bool rooted = !path.empty() && path[0] == '/';
  std::vector<std::string_view> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!rooted)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

std::string joined(std::string_view directory, std::string_view name) {
  if (directory.empty() || name.front() == '/') return normalized(name);
  std::string path(directory);
  if (path.back() != '/') path += '/';
  path += name;
  return normalized(path);
}

// The name of an include line, when the piece is one: "#include" after blanks, blanks, then
// the name between quotes (quote is '"') or angle brackets (quote is '<').
bool include_name(std::string_view piece, char& quote, std::string_view& name) {
  size_t i = 0;
  auto blanks = [&] {
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
  };
  blanks();
  if (i >= piece.size() || piece[i] != '#') return false;
  ++i;
  blanks();
  if (piece.substr(i, 7) != "include") return false;
  i += 7;
  blanks();
  if (i >= piece.size() || (piece[i] != '"' && piece[i] != '<')) return false;
  quote = piece[i];
  const char close = quote == '"' ? '"' : '>';
  size_t end = piece.find(close, i + 1);
  if (end == std::string_view::npos) return false;
  name = piece.substr(i + 1, end - i - 1);
  return true;
}

std::string escaped(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '#' || c == ':') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

struct Include {
  bool quoted;
  std::string name;
};

struct File {
  std::string path;
  std::string written;  // the path as written into the makefile
  std::string directory;
  std::vector<Include> includes;
  std::vector<File*> resolved;  // what each include gives, null for none; made on first walk
  bool resolved_all = false;
  unsigned listed_for = 0;  // the number of the source whose list holds it
};

class Scanner {
 public:
  explicit Scanner(std::unordered_map<std::string, std::vector<std::string>> lists)
      : search_lists_(std::move(lists)) {}

  // The names of source's list, in order, appended to names.
  void list(const std::string& source, std::vector<const std::string*>& names) {
    ++source_number_;
    File* top = file_of(source);
    walk(top, names);
  }

 private:
  File* file_of(const std::string& path) {
    auto [it, fresh] = files_by_path_.try_emplace(path, nullptr);
    if (fresh) {
      File& file = files_.emplace_back();
      file.path = path;
      file.written = escaped(path);
      file.directory = path.substr(0, base_offset(path));
      it->second = &file;
    }
    return it->second;
  }

  // Only the pieces that start with blanks and a '#' can hold an include: each '#' is looked
  // for, and the piece it falls in is matched.
  void scan(File& file) {
    if (!read_whole(file.path, text_)) return;
    size_t stop = text_.find('\x1A');
    if (stop != std::string::npos) text_.resize(stop);
    const char* const text = text_.data();
    const size_t size = text_.size();
    size_t line_start = 0, line_end = 0;  // [start, end): the line, without its line end
    size_t pos = 0;
    while (pos < size) {
      const char* hash = static_cast<const char*>(std::memchr(text + pos, '#', size - pos));
      if (!hash) break;
      const size_t at = static_cast<size_t>(hash - text);
      if (at >= line_end) {
        const void* before = at ? memrchr(text, '\n', at) : nullptr;
        line_start = before ? static_cast<size_t>(static_cast<const char*>(before) - text) + 1 : 0;
        const void* feed = std::memchr(hash, '\n', size - at);
        line_end = feed ? static_cast<size_t>(static_cast<const char*>(feed) - text) : size;
        if (feed && line_end > line_start && text[line_end - 1] == '\r') --line_end;
      }
      // The line as pieces of kPieceMax, its line feed counted in the last.
      const size_t piece = line_start + (at - line_start) / kPieceMax * kPieceMax;
      const size_t piece_end = std::min(piece + kPieceMax, line_end);
      char quote;
      std::string_view name;
      if (include_name(std::string_view(text + piece, piece_end - piece), quote, name) &&
          !name.empty())
        file.includes.push_back({quote == '"', std::string(name)});
      pos = std::max(at + 1, piece_end);
      if (pos == line_end) pos = line_end + 1;
    }
  }

  void resolve_all(File& file) {
    file.resolved_all = true;
    scan(file);
    for (const Include& include : file.includes)
      file.resolved.push_back(listable(include.name) ? resolve(file, include) : nullptr);
    file.includes.clear();
  }

  // The file an include from file resolves to; null when none.
  File* resolve(const File& file, const Include& include) {
    if (!include.quoted) return along_list(include.name);
    std::string key = file.directory + '\0' + include.name;
    auto known = beside_memo_.find(key);
    if (known == beside_memo_.end()) {
      std::string beside = joined(file.directory, include.name);
      known = beside_memo_.emplace(std::move(key), is_file(beside) ? file_of(beside) : nullptr).first;
    }
    return known->second ? known->second : along_list(include.name);
  }

  File* along_list(const std::string& name) {
    auto known = list_memo_.find(name);
    if (known != list_memo_.end()) return known->second;
    File* found = search(name);
    list_memo_.emplace(name, found);
    return found;
  }

  File* search(const std::string& name) {
    if (name.front() == '/') return is_file(name) ? file_of(normalized(name)) : nullptr;
    auto list = search_lists_.find(extension(name));
    if (list == search_lists_.end()) return nullptr;
    for (const std::string& directory : list->second) {
      std::string candidate = joined(directory, name);
      if (is_file(candidate)) return file_of(candidate);
    }
    return nullptr;
  }

  // Depth first; the top file is on the path, so a name leading back to it is listed but
  // not walked.
  void walk(File* top, std::vector<const std::string*>& names) {
    std::vector<std::pair<File*, size_t>> stack{{top, 0}};
    while (!stack.empty()) {
      auto& [file, next] = stack.back();
      if (!file->resolved_all) resolve_all(*file);
      if (next == file->resolved.size()) {
        stack.pop_back();
        continue;
      }
      File* found = file->resolved[next++];
      if (!found || found->listed_for == source_number_) continue;
      found->listed_for = source_number_;
      names.push_back(&found->written);
      if (found != top) stack.push_back({found, 0});
    }
  }

  std::unordered_map<std::string, std::vector<std::string>> search_lists_;
  std::unordered_map<std::string, File*> files_by_path_;
  std::deque<File> files_;  // never moved: pointed at
  // What a name gives beside a directory (key: directory, a zero byte, the name), and along
  // the search list.
  std::unordered_map<std::string, File*> beside_memo_, list_memo_;
  unsigned source_number_ = 0;
  std::string text_;  // the file being scanned
};

void append_line(std::string& out, const std::string& target,
                 const std::vector<const std::string*>& names) {
  out += target;
  out += ":\t";
  size_t column = target.size() + 9;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& name = *names[k];
    if (name.size() + column + 1 > kLastColumn) {
      out += "\\\n\t\t";
      column = name.size() + 17;
    } else {
      column += name.size() + 1;
    }
    out += name;
    if (k + 1 < names.size()) out += ' ';
  }
  out += '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: minscan <paths file> <output> <source list>\n");
    return 2;
  }
  std::string text;
  std::unordered_map<std::string, std::vector<std::string>> lists;
  if (!read_whole(argv[1], text)) {
    std::fprintf(stderr, "minscan: cannot read %s\n", argv[1]);
    return 1;
  }
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    size_t equals = line.find('=');
    if (line.substr(0, 6) == ".PATH." && equals != std::string_view::npos) {
      std::vector<std::string>& dirs = lists[lower(line.substr(5, equals - 5))];
      std::string_view rest = line.substr(equals + 1);
      while (!rest.empty()) {
        size_t semi = rest.find(';');
        if (semi == std::string_view::npos) semi = rest.size();
        if (semi) dirs.emplace_back(rest.substr(0, semi));
        rest.remove_prefix(semi == rest.size() ? semi : semi + 1);
      }
    }
    pos = end + 1;
  }
  std::string sources;
  if (!read_whole(argv[3], sources)) {
    std::fprintf(stderr, "minscan: cannot read %s\n", argv[3]);
    return 1;
  }
  int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    std::fprintf(stderr, "minscan: cannot write %s\n", argv[2]);
    return 1;
  }
  bool written = true;
  auto flush = [&](std::string& out) {
    for (size_t done = 0; done < out.size();) {
      ssize_t n = write(fd, out.data() + done, out.size() - done);
      if (n <= 0) {
        written = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    out.clear();
  };
  Scanner scanner(std::move(lists));
  std::string out = "#UPDATE#\n";
  std::vector<const std::string*> names;
  pos = 0;
  while (pos < sources.size()) {
    size_t end = sources.find('\n', pos);
    if (end == std::string::npos) end = sources.size();
    std::string source(sources.data() + pos, end - pos);
    pos = end + 1;
    if (source.empty()) continue;
    names.clear();
    scanner.list(source, names);
    if (names.empty()) continue;
    size_t dot = source.rfind('.');
    std::string target =
        escaped(dot != std::string::npos && dot > base_offset(source) ? source.substr(0, dot)
                                                                     : source) +
        ".o";
    append_line(out, target, names);
    if (out.size() >= kWriteSize) flush(out);
  }
  out += "#ENDUPDATE#\n";
  flush(out);
  if (close(fd) != 0 || !written) {
    std::fprintf(stderr, "minscan: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
