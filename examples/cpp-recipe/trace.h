/*
 * Sends trace messages to stderr; the using file must include stdio.h itself.
 */
#ifndef TRACE_H
#define TRACE_H
#define TRACE(msg) fprintf(stderr, "%s\n", msg)
#endif
