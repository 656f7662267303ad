// The built-in configuration for C, assembler, Pascal and FORTRAN sources. The lines pass
// through the reader like the lines of a file: "\#" is the escaped comment character,
// and the .HDR./.SYS. lines are not macro-expanded.
#include "describe/default_config.h"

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

}  // namespace

const char* default_config_line(size_t index) {
  return index < kDefaultConfigLines ? kTable[index] : nullptr;
}

}  // namespace ardvex::describe
