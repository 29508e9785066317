// BIRTHIN: birth-data entry.  The form is drawn on the terminal's alternate
// screen; the chart box goes to standard output after the terminal is back
// on its normal screen, so it stays readable there (or in the file that
// standard output is redirected to), and the notices follow it.
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "apps/birthin/birthin.h"
#include "apps/birthin/chart_cli.h"
#include "apps/birthin/help.h"
#include "console/messages.h"
#include "console/real_terminal.h"
#include "platform/big5.h"
#include "platform/cli.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  platform::reserveStandardStreams();  // before anything is opened
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, birthin::kHelp))
    platform::exitProgram(*code);
  // The script commands need no terminal.
  if (birthin::isScriptCommand(argc, argv)) {
    if (std::string_view(argv[1]) == "--place-find")
      platform::exitProgram(birthin::runPlaceFind(argc, argv));
    platform::ReportOut report(stdout);
    platform::exitProgram(birthin::runChartCommand(argc, argv, ".", report));
  }
  const birthin::BirthDefaults defaults = birthin::birthDefaults();
  for (const std::string& c : defaults.complaints) platform::errorMessage("birthin", c);
  birthin::Options opt = birthin::parseOptions(argc, argv);
  opt.defaults = defaults;
  // A terminal that cannot place its cursor shows no screen: one line says so.
  if (!console::checkFullScreen("birthin")) platform::exitProgram(1);
  console::RealTerminal& term = console::realTerminal();
  if (!console::checkTerminal(term, "birthin")) return 1;
  term.setAlternateScreen(true);
  term.requireFullWindow();
  // The chart box on a terminal: its box characters drawn as wide as the
  // terminal draws them (asked once, here on the alternate screen).
  const bool ambiguousWide = console::settleAmbiguousWidth(term, isatty(STDOUT_FILENO) == 1);
  birthin::RunResult r = birthin::runBirthin(term, opt, ".");
  term.restore();

  if (!r.error.empty()) {
    std::fputs(r.error.c_str(), stderr);
    std::fflush(stderr);
  }
  platform::ReportOut report(stdout);
  report.setAmbiguousWide(ambiguousWide);
  birthin::writeChart(report, r);  // the box, then the notices
  // A chart box that did not reach its file (a full disk, a closed standard
  // output) fails the run: a batch file must not take the chart as made.
  if (r.exitCode == 0 && report.failed()) {
    platform::errorMessage("birthin", big5::lit<"命盤無法寫到標準輸出">);
    platform::exitProgram(1);
  }
  platform::exitProgram(r.exitCode);
}
