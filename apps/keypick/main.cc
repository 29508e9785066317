// keypick [prompt] [key ...] [/B] [/h:col] [/v:row] [/?]: a one-key question
// at the cursor; the exit code is the chosen key's position (0: any key).
#include <string>
#include <vector>

#include "apps/keypick/help.h"
#include "apps/keypick/keypick.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/real_terminal.h"
#include "platform/big5.h"
#include "platform/exit.h"
#include "platform/report.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, keypick::kHelp))
    platform::exitProgram(*code);
  const bool localeBig5 = big5::localeIsBig5();  // the arguments' encoding
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(keypick::argToBig5(argv[i], localeBig5));
  keypick::PickArgs pick = keypick::parseArgs(args);
  if (pick.help) {
    platform::ReportOut err = platform::ReportOut::inLocale(stderr);  // the locale's, as messages
    err.write(keypick::helpBoxText());
    err.flush();
    platform::exitProgram(1);
  }
  platform::setInterruptExitCode(0);  // Ctrl-C: no choice, as without a terminal
  // A terminal that cannot place its cursor shows no screen: one line says so.
  if (!console::checkFullScreen("keypick")) platform::exitProgram(0);
  console::RealTerminal& term = console::realTerminal();
  // The exit code is a choice: without a terminal nobody chose, so 0.
  if (!console::checkTerminal(term, "keypick")) platform::exitProgram(0);
  term.syncCursorPosition();
  console::ConsoleState state(keypick::kConsoleProfile);
  int code = keypick::runPick(term, state, pick);
  term.restore();
  platform::exitProgram(code);
}
