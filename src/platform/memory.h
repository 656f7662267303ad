// How the C library hands out memory, set once where the program starts.
#pragma once

namespace ardvex::platform {

// Blocks of 128 KB and more come straight from the system and go back to it when freed.
// The C library would otherwise raise that bound each time such a block is freed, after
// which large blocks made and freed on several threads (a worker's buffers, the pieces of
// the block) stay held in the heap of each thread that made them, and the peak memory of a
// run on several threads grows by many megabytes.
void set_memory_use();

}  // namespace ardvex::platform
