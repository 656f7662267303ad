/*
 * Prints 42, from twice(21); trace.h is read only when USE_TRACE is nonzero.
 */
#include <stdio.h>
#include "config.h"
#include "util.h"
#if USE_TRACE
#include "trace.h"
#endif

int main(void) {
  printf("%d\n", twice(21));
  return 0;
}
