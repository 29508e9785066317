#include "platform/exit.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace platform {
namespace {
void (*g_cleanups[8])() = {};
int g_count = 0;
volatile sig_atomic_t g_interruptCode = 1;

void runCleanups() {
  while (g_count > 0) {
    void (*f)() = g_cleanups[--g_count];
    if (f) f();
  }
}

void onSignal(int sig) {
  runCleanups();
  ::_exit(sig == SIGINT ? g_interruptCode : 1);
}
}  // namespace

void onExit(void (*cleanup)()) {
  for (int i = 0; i < g_count; ++i)
    if (g_cleanups[i] == cleanup) return;
  if (g_count < 8) g_cleanups[g_count++] = cleanup;
}

void setInterruptExitCode(int code) { g_interruptCode = code & 0xFF; }

void exitProgram(int code) {
  runCleanups();
  std::fflush(stdout);
  std::exit(code & 0xFF);
}

void installSignalCleanup() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &sa, nullptr);
}

}  // namespace platform
