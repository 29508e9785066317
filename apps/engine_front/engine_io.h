// Where an engine program's output goes (TERMGEN, LUCKGEN): the report,
// the traces and messages, and the console, made on first use only, so a
// run that needs no console never touches it.
#pragma once
#include <functional>

#include "console/terminal.h"
#include "platform/cli.h"
#include "platform/report.h"

namespace engine_front {

struct EngineIo {
  platform::ReportOut& report;                   // the report (standard output)
  platform::ReportOut& trace;                    // traces and messages (standard error)
  std::function<console::Terminal&()> terminal;  // the console, made on demand
  /// True when standard output shows on that console (not redirected):
  /// what goes to standard output is then drawn on the console.
  bool reportIsConsole = true;
  /// True when standard error shows on that console: the monitor's traces
  /// on it are then drawn on the console, in step with its key pauses.
  bool traceIsConsole = false;
};

/// A whole run of an engine program over its command line; the exit code.
using EngineRun = std::function<int(int argc, const char* const* argv, EngineIo& io)>;

/// The main of an engine program: --help and --version before the console
/// is touched, the report to standard output, the messages in the
/// locale's character set on standard error, the run, and a report that
/// did not reach its file (a full disk, a closed standard output) as a
/// failed run.  Returns the exit code for the main to end with.
int engineMain(int argc, char** argv, const platform::ProgramHelp& help, const EngineRun& run);

}  // namespace engine_front
