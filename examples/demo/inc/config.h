/* Supplies util_answer's value through defs.h, which needs inc on the include search path. */
#define ANSWER 42
