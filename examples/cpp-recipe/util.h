/*
 * Doubles an int in the header; static gives each including source its own copy, avoiding link
 * clashes.
 */
#ifndef UTIL_H
#define UTIL_H
#include "config.h"
static inline int twice(int x) { return 2 * x; }
#endif
