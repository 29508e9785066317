// batpanel menufile [x]: shows the menu of a menu file; the exit code is the
// code of the item chosen (0 for none).
#include "apps/batpanel/help.h"
#include "apps/batpanel/panel.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/real_terminal.h"
#include "platform/big5.h"
#include "platform/exit.h"

int main(int argc, char** argv) {
  // Before the terminal is touched.
  if (const auto code = platform::answerHelpOrVersion(argc, argv, batpanel::kHelp))
    platform::exitProgram(*code);
  platform::setInterruptExitCode(0);  // Ctrl-C: no choice, as without a terminal
  // A terminal that cannot place its cursor shows no screen: one line says so.
  if (!console::checkFullScreen("batpanel")) platform::exitProgram(0);
  console::RealTerminal& term = console::realTerminal();
  // The exit code is a choice: without a terminal nobody chose, so 0.
  if (!console::checkTerminal(term, "batpanel")) platform::exitProgram(0);
  const bool localeBig5 = big5::localeIsBig5();  // the arguments' encoding
  // The menu needs its 80x25: a smaller window is waited for first.
  term.requireFullWindow();
  term.syncCursorPosition();
  console::ConsoleState state(batpanel::kConsoleProfile);
  int code = batpanel::batpanelMain(term, state, argc - 1, argv + 1, localeBig5);
  term.restore();
  platform::exitProgram(code);
}
