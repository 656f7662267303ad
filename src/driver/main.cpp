// The program's entry. Standard output is closed here, checked, once the run is over.
#include "diag/report.h"
#include "driver/run.h"

int main(int argc, char** argv) { return ardvex::diag::close_stdout(ardvex::driver::run(argc, argv)); }
