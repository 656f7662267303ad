// The program's entry. Standard output is closed here, checked, once the run is over.
#include "diag/report.h"
#include "driver/run.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
  ardvex::platform::set_memory_use();
  return ardvex::diag::close_stdout(ardvex::driver::run(argc, argv));
}
