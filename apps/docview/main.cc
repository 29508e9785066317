// DOCVIEW: reads the documents of a directory tree through their indexes.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "apps/docview/docview.h"
#include "console/real_terminal.h"
#include "platform/exit.h"
#include "platform/printer.h"

namespace {

int g_tty = -1;
volatile sig_atomic_t g_onAltScreen = 0;

// Brings the shell's screen back however the program ends (the idle limit
// of the editor and fatal signals end it from inside).  Signal-safe.
void leaveAltScreen() {
  if (g_onAltScreen && g_tty >= 0) {
    static const char kLeave[] = "\x1b[0m\x1b[?1049l";
    ssize_t r = ::write(g_tty, kLeave, sizeof kLeave - 1);
    (void)r;
  }
  g_onAltScreen = 0;
}

}  // namespace

int main(int argc, char** argv) {
  console::RealTerminal& term = console::realTerminal();
  if (!console::checkTerminal(term, "docview")) return 1;
  g_tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  term.setAlternateScreen(true);
  g_onAltScreen = 1;
  platform::onExit(leaveAltScreen);

  platform::SpoolPrinter printer;
  docview::DocviewState st(term, printer);
  int code = docview::runDocview(st, argc, argv);

  term.setAlternateScreen(false);
  g_onAltScreen = 0;
  term.restore();
  platform::exitProgram(code);
}
