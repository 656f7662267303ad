#ifndef CONFIG_H
#define CONFIG_H
/* Build with -DUSE_TRACE=1 for tracing: trace.h then becomes a dependency of main.o. */
#ifndef USE_TRACE
#define USE_TRACE 0
#endif
#endif
