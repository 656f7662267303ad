// The built-in configuration. DOS style: the described table for C, assembler, Pascal and
// FORTRAN sources. Native style: a table for the C and C++ trees of the host (objects .o;
// C++ sources and headers, extensionless headers such as <vector>, preprocessed assembler
// .S/.sx with the C patterns and #include_next), which keeps assembler, Pascal and FORTRAN as described.
// The lines pass through the reader like the lines of a file: "\#" is the escaped comment
// character, and the .HDR./.SYS. lines are not macro-expanded.
#include "describe/default_config.h"

#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::describe {

namespace {

const char* const kTable[kDefaultConfigLines] = {
    ".TYPE.EXE=.exe .com",
    ".TYPE.LIB=.lib .arc",
    ".TYPE.OBJ=.obj .o",
    ".TYPE.SRC=.c .asm .pas .for",
    ".TYPE.HDR=.h .mac .inc .def .lst",
    ".BUILD.obj=.c .asm .pas .for",
    ".TYPE.DMY = .$()",
    ".PATH.c=$(INCLUDE)",
    ".PATH.h=$(INCLUDE)",
    ".PATH.pas=$(INCLUDE)",
    ".PATH.for=$(INCLUDE)",
    ".PATH.lst=$(INCLUDE)",
    ".PATH.asm=$(INCLUDE)",
    ".PATH.mac=$(INCLUDE)",
    ".PATH.def=$(INCLUDE)",
    ".PATH.inc=$(INCLUDE)",
    ".HDR.c=^[ \\t]*\\#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"",
    ".SYS.c=^[ \\t]*\\#[ \\t]*include[ \\t][ \\t]*<@.*@>",
    ".HDR.h=^[ \\t]*\\#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"",
    ".SYS.h=^[ \\t]*\\#[ \\t]*include[ \\t][ \\t]*<@.*@>",
    // The name stops before a closing brace: {$I name} depends on name, not on "name}".
    ".HDR.pas=^.*\\{.*\\$I[ \\t][ \\t]*@[^ \\t}]*@",
    ".HDR.for=^\\$include[ \\t][ \\t]*@[^ \\t]*@",
    ".HDR.lst=^\\$include[ \\t][ \\t]*@[^ \\t]*@",
    ".HDR.asm=^include[ \\t][ \\t]*@[^ \\t]*@",
    ".HDR.mac=^include[ \\t][ \\t]*@[^ \\t]*@",
    ".HDR.def=^include[ \\t][ \\t]*@[^ \\t]*@",
    ".HDR.inc=^include[ \\t][ \\t]*@[^ \\t]*@",
};

// Native style. Extension keys compare ignoring letter case, so ".c" also stands for the
// C++ ".C" and ".S" for ".s"; "." (written ".$()" in a list, or as the key of ".PATH.")
// is the key of names without an extension.
//
// The C patterns take the name between the quotes or angle brackets, as the compiler
// does: a blank after "include" is not required, and the name runs to the closing quote
// or bracket (blanks and other characters included).
constexpr const char* kCSources = ".c .cc .cpp .cxx .c++ .S .sx";
constexpr const char* kCHeaders = ".h .hh .hpp .hxx .h++ .ipp .tcc";
constexpr const char* kCKeys[] = {".c", ".cc", ".cpp", ".cxx", ".c++", ".S", ".sx", ".h",
                                  ".hh", ".hpp", ".hxx", ".h++", ".ipp", ".tcc", "."};
constexpr const char* kOtherKeys[] = {".pas", ".for", ".lst", ".asm", ".mac", ".def", ".inc"};
constexpr const char* kUserPattern = "^[ \\t]*\\#[ \\t]*include[ \\t]*\"@[^\"]*@\"";
constexpr const char* kSystemPattern = "^[ \\t]*\\#[ \\t]*include[ \\t]*<@[^>]*@>";
// #include_next: looked for along the search list after the directory that holds the
// including file.
constexpr const char* kNextPattern = "^[ \\t]*\\#[ \\t]*include_next[ \\t]*[<\\\"]@[^>\\\"]*@[>\\\"]";

std::vector<std::string> native_table() {
  std::vector<std::string> lines = {
      ".TYPE.EXE=.exe .com",
      ".TYPE.LIB=.lib .arc .a .so",
      ".TYPE.OBJ=.obj .o",
      std::string(".TYPE.SRC=") + kCSources + " .asm .pas .for",
      std::string(".TYPE.HDR=") + kCHeaders + " .mac .inc .def .lst .$()",
      std::string(".BUILD.o=") + kCSources + " .asm .pas .for",
  };
  for (const char* key : kCKeys) lines.push_back(std::string(".PATH") + key + "=$(INCLUDE)");
  for (const char* key : kOtherKeys) lines.push_back(std::string(".PATH") + key + "=$(INCLUDE)");
  for (const char* key : kCKeys) {
    lines.push_back(std::string(".HDR") + key + "=" + kUserPattern);
    lines.push_back(std::string(".SYS") + key + "=" + kSystemPattern);
    lines.push_back(std::string(".NEXT") + key + "=" + kNextPattern);
  }
  // Assembler, Pascal and FORTRAN as in DOS style.
  for (size_t i = 20; i < kDefaultConfigLines; ++i) lines.emplace_back(kTable[i]);
  return lines;
}

}  // namespace

std::optional<std::string> default_config_line(const platform::StyleTraits& st, size_t index) {
  if (st.style == platform::Style::native) {
    // Made afresh each time: the table is read once a run, a few dozen lines.
    std::vector<std::string> native = native_table();
    if (index >= native.size()) return std::nullopt;
    return std::move(native[index]);
  }
  if (index >= kDefaultConfigLines) return std::nullopt;
  return std::string(kTable[index]);
}

}  // namespace ardvex::describe
