// TERMGEN, the terminology interpreter: reads a MAP file, loads the TEXT,
// TASK and DATA files it names and runs the task list's scripts, a number
// of passes, writing the report to standard output.
#pragma once
#include "apps/engine_front/engine_io.h"
#include "console/profile.h"
#include "console/terminal.h"
#include "platform/report.h"

namespace termgen {

/// TERMGEN's console helpers: all of them.
constexpr console::ConsoleProfile kConsoleProfile{
    .idleOps = true, .idleSwitch = true, .barText = true};

/// The usage screen: a box of seven lines from row 2, the society's banner
/// at column 30 of row 9 on magenta, then a blue background and the beep.
/// The box is written to standard output: drawn on the console when that
/// is where standard output shows, else into the report stream.
void showUsage(console::Terminal& term, const console::ConsoleState& state,
               platform::ReportOut& report, bool reportIsConsole = true);

/// The whole run for the command line `argv[1..argc-1]`; returns the exit
/// code: 0 after the last pass, 1 after the usage screen, when the MAP
/// file cannot be opened, and after the last pass when a file the MAP or
/// TASK file names could not be read or a save failed.
int termgenRun(int argc, const char* const* argv, engine_front::EngineIo& io);

}  // namespace termgen
