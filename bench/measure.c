/* measure: run one command and report what it cost.
 *
 *   measure REPORT TIMEOUT_SECONDS STDOUT_FILE STDERR_FILE COMMAND [ARG...]
 *
 * STDOUT_FILE and STDERR_FILE are appended to ("-" leaves the stream alone). REPORT receives
 * one line: wall seconds, user seconds, system seconds, peak resident kilobytes, and either
 * "exit N", "signal N" or "timeout".
 *
 * The peak comes from wait4 of a child forked by this small program: a process forked by a big
 * one (the Python driver) keeps the parent's resident size as its peak even after exec. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static pid_t child;
static volatile sig_atomic_t timed_out;

static void on_alarm(int sig) {
  (void)sig;
  timed_out = 1;
  if (child > 0) kill(child, SIGKILL);
}

static int open_append(const char *path) {
  return open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

int main(int argc, char **argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: measure REPORT TIMEOUT STDOUT STDERR COMMAND [ARG...]\n");
    return 2;
  }
  const char *report = argv[1];
  unsigned timeout = (unsigned)strtoul(argv[2], NULL, 10);
  int out = -1, err = -1;
  if (strcmp(argv[3], "-") != 0 && (out = open_append(argv[3])) < 0) {
    perror(argv[3]);
    return 2;
  }
  if (strcmp(argv[4], "-") != 0 && (err = open_append(argv[4])) < 0) {
    perror(argv[4]);
    return 2;
  }
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  child = fork();
  if (child < 0) {
    perror("fork");
    return 2;
  }
  if (child == 0) {
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    execvp(argv[5], argv + 5);
    fprintf(stderr, "measure: %s: %s\n", argv[5], strerror(errno));
    _exit(127);
  }
  signal(SIGALRM, on_alarm);
  if (timeout > 0) alarm(timeout);
  int status = 0;
  struct rusage ru;
  while (wait4(child, &status, 0, &ru) < 0) {
    if (errno != EINTR) {
      perror("wait4");
      return 2;
    }
  }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  alarm(0);
  double wall = (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9;
  FILE *f = fopen(report, "w");
  if (!f) {
    perror(report);
    return 2;
  }
  fprintf(f, "%.6f %.6f %.6f %ld ", wall, (double)ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6,
          (double)ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6, ru.ru_maxrss);
  if (timed_out)
    fprintf(f, "timeout\n");
  else if (WIFSIGNALED(status))
    fprintf(f, "signal %d\n", WTERMSIG(status));
  else
    fprintf(f, "exit %d\n", WEXITSTATUS(status));
  return fclose(f) == 0 ? 0 : 2;
}
