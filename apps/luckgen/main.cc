// luckgen mapfile [year]: yearly and monthly luck reports; the report goes
// to standard output, the trace and messages to the console.
#include <unistd.h>

#include <cstdio>

#include "apps/luckgen/help.h"
#include "apps/luckgen/luckgen.h"
#include "console/real_terminal.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, luckgen::kHelp))
    platform::exitProgram(*code);
  platform::ReportOut report(stdout);
  platform::ReportOut trace(stderr);
  luckgen::LuckgenIo io{report, trace, []() -> console::Terminal& {
                          return console::realTerminal();
                        }};
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  int code = luckgen::luckgenRun(argc, argv, io);
  // A report that did not reach its file (a full disk, a closed standard
  // output) is a failed run, not a finished one.
  if (report.failed()) {
    trace.write("luckgen: cannot write the report to standard output\n");
    code = 1;
  }
  trace.flush();
  platform::exitProgram(code);
}
