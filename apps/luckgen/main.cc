// luckgen mapfile [year]: yearly and monthly luck reports; the report goes
// to standard output, the trace and messages to the console.
#include <unistd.h>

#include <cstdio>

#include "apps/luckgen/luckgen.h"
#include "console/real_terminal.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  platform::ReportOut report(stdout);
  platform::ReportOut trace(stderr);
  luckgen::LuckgenIo io{report, trace, []() -> console::Terminal& {
                          return console::realTerminal();
                        }};
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  const int code = luckgen::luckgenRun(argc, argv, io);
  report.flush();
  trace.flush();
  platform::exitProgram(code);
}
