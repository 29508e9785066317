// termgen mapfile: runs the scripts of the MAP file's task list; the report
// goes to standard output.
#include <unistd.h>

#include <cstdio>

#include "apps/termgen/help.h"
#include "apps/termgen/termgen.h"
#include "console/real_terminal.h"
#include "platform/big5.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, termgen::kHelp))
    platform::exitProgram(*code);
  platform::ReportOut report(stdout);
  // Messages and traces in the locale's character set, a terminal or not.
  platform::ReportOut trace = platform::ReportOut::inLocale(stderr);
  termgen::TermgenIo io{report, trace, []() -> console::Terminal& {
                          return console::realTerminal();
                        }};
  io.reportIsConsole = isatty(STDOUT_FILENO) != 0;
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  int code = termgen::termgenRun(argc, argv, io);
  // A report that did not reach its file (a full disk, a closed standard
  // output) is a failed run, not a finished one.
  if (report.failed()) {
    trace.write(platform::programMessage("termgen", big5::lit<"報表無法寫到標準輸出">));
    code = 1;
  }
  trace.flush();
  platform::exitProgram(code);
}
