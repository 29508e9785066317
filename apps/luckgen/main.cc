// luckgen mapfile [year]: yearly and monthly luck reports; the report goes
// to standard output, the trace and messages to the console.
#include <unistd.h>

#include <cstdio>

#include "apps/luckgen/help.h"
#include "apps/luckgen/luckgen.h"
#include "console/real_terminal.h"
#include "platform/big5.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, luckgen::kHelp))
    platform::exitProgram(*code);
  platform::ReportOut report(stdout);
  // Messages and traces in the locale's character set, a terminal or not.
  platform::ReportOut trace = platform::ReportOut::inLocale(stderr);
  luckgen::LuckgenIo io{report, trace, []() -> console::Terminal& {
                          return console::realTerminal();
                        }};
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  int code = luckgen::luckgenRun(argc, argv, io);
  // A report that did not reach its file (a full disk, a closed standard
  // output) is a failed run, not a finished one.
  if (report.failed()) {
    trace.write(platform::programMessage("luckgen", big5::lit<"報表無法寫到標準輸出">));
    code = 1;
  }
  trace.flush();
  platform::exitProgram(code);
}
