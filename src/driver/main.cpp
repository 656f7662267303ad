// The program's entry.
#include "driver/run.h"

int main(int argc, char** argv) { return ardvex::driver::run(argc, argv); }
