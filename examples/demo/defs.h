#ifndef DEFS_H
#define DEFS_H
#include "config.h"
#endif
