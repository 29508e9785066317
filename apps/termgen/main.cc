// termgen mapfile: runs the scripts of the MAP file's task list; the report
// goes to standard output.
#include <unistd.h>

#include <cstdio>

#include "apps/termgen/termgen.h"
#include "console/real_terminal.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  platform::ReportOut report(stdout);
  platform::ReportOut trace(stderr);
  termgen::TermgenIo io{report, trace, []() -> console::Terminal& {
                          return console::realTerminal();
                        }};
  io.reportIsConsole = isatty(STDOUT_FILENO) != 0;
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  const int code = termgen::termgenRun(argc, argv, io);
  report.flush();
  trace.flush();
  platform::exitProgram(code);
}
