#include "apps/engine_front/engine_io.h"

#include <unistd.h>

#include <cstdio>

#include "console/real_terminal.h"
#include "console/settings.h"
#include "platform/big5.h"
#include "platform/cli.h"

namespace engine_front {

int engineMain(int argc, char** argv, const platform::ProgramHelp& help, const EngineRun& run) {
  platform::reserveStandardStreams();  // before anything is opened
  if (const auto code = platform::answerHelpOrVersion(argc, argv, help)) return *code;
  platform::ReportOut report(stdout);
  // A report shown on a terminal set to draw ambiguous-width characters
  // wide (AMBIGUOUS=wide) gets no filler after them.
  report.setAmbiguousWide(console::societySettings().ambiguous == console::AmbiguousWidth::Wide);
  // Messages and traces in the locale's character set, a terminal or not.
  platform::ReportOut trace = platform::ReportOut::inLocale(stderr);
  EngineIo io{report, trace, []() -> console::Terminal& { return console::realTerminal(); }};
  io.reportIsConsole = isatty(STDOUT_FILENO) != 0;
  io.traceIsConsole = isatty(STDERR_FILENO) != 0;
  int code = run(argc, argv, io);
  if (report.failed()) {
    trace.write(platform::programMessage(help.name, big5::lit<"報表無法寫到標準輸出">));
    code = 1;
  }
  trace.flush();
  return code;
}

}  // namespace engine_front
