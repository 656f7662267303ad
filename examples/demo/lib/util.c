/*
 * Returns ANSWER, which arrives through ../defs.h and the config.h it includes.
 */
#include "util.h"
#include "../defs.h"

int util_answer(void) { return ANSWER; }
