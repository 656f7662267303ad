// The state of one run: the driver makes one Run at each call of run() and hands its parts
// down to the folders that use them, so nothing of a run outlives it and a second run in
// the same process starts from nothing.
#pragma once

#include "vm/vfs.h"

namespace ardvex::driver {

struct Run {
  vm::Pool pool;  // the virtual file store: the dependency store's virtual file lives here
};

}  // namespace ardvex::driver
