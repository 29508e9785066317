// LUCKGEN, the year-luck (年運) and month-luck (月運) report generator: the
// script engine run once per flow year or flow month.  Before the scripts
// of a period run, the period's calendar and chart values are worked out
// (analysis.h) and left in cells of `bza`.
//
// The report goes to standard output only; the progress trace, the monitor
// traces and every message go to the console (to standard error when there
// is no console), so "luckgen map 1995 > report.txt" gives a clean report.
#pragma once
#include <cstdint>
#include <string_view>

#include "apps/luckgen/lookups.h"
#include "apps/engine_front/engine_io.h"
#include "apps/engine_front/terminal_monitor.h"
#include "calendar/records.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/terminal.h"
#include "engine/engine.h"
#include "engine/text_stream.h"
#include "platform/report.h"

namespace luckgen {

/// LUCKGEN's console helpers: no idle limit.
constexpr console::ConsoleProfile kConsoleProfile{
    .idleOps = false, .idleSwitch = true, .barText = true};

// Cells the driver writes.
constexpr int16_t kPageCell = 2686;

/// LUCKGEN's MAP settings beyond the engine's file names (engine::MapConfig
/// holds DATA, TEXT, TASK and the monitor switch).
struct LuckMap {
  char jeciFile[engine::kFileNameField] = {};  // JECI: kept, nothing reads it
  char starFile[engine::kFileNameField] = {};  // STAR: start year, month, day
  int16_t startYear = 1994;  // Gregorian year of the first period
  int16_t startMonth = 1;    // Gregorian month of the first period (month runs)
  int16_t startDay = 15;     // read and kept; nothing uses it
  int16_t page = 1;          // PAGE, copied to cell 2686
  int16_t scope = 0;         // SCOP: 1 yearly, 2 monthly; 0, 3, 4 the same month again
  int16_t showCol = 10, showRow = 10;  // SHOW: screen place of the progress trace
};

/// The state of one run: the engine, the MAP settings, the console and the
/// record of the last charted date.  Lives for the whole run.
struct Luckgen {
  Luckgen(engine::Engine& engine, engine_front::EngineIo& io, console::Terminal& term);

  engine::Engine& e;
  engine_front::EngineIo& io;
  console::Terminal& term;
  engine_front::TerminalMonitor screen;  // the engine's monitor screen on `term`
  console::ConsoleState consoleState{kConsoleProfile};
  LuckMap map;
  calendar::PillarRecord rec;         // kept from period to period
  LuckIo lookups;                      // the calendar lookups: their messages and traces

  /// Shows a run-time message: messageWait on the console, or one line on
  /// the trace stream without one.  The report written so far goes first.
  void message(std::string_view big5);
};

/// Takes one MAP line (up to 199 bytes, no line end): the first key word of
/// DATA TEXT TASK STAR PAGE SCOP JECI DAYS RANG LOOP SHOW MONI found in it
/// decides what it is; DATA, TEXT, TASK and STAR load their file at once
/// when it exists.  A line with no key word changes nothing.
void readMapLine(Luckgen& g, std::string_view line);

/// Reads every line of a MAP file through readMapLine.
void readMap(Luckgen& g, engine::TextStream& in);

/// Writes the help text of "/?" (Big5, "\n" line ends).
void writeHelp(platform::ReportOut& out);

/// Runs one period: the trace, the analysis for the year or the month and
/// every task once.  `year` and `month` are the period's Gregorian year and
/// month.  False when the year lies before the lunar birth year (age below
/// 1): the message has been shown and the run must end with exit code 1.
bool runPeriod(Luckgen& g, int16_t year, int16_t month);

/// The period loop from (year, month), at least one period and more while
/// the periods done are fewer than cell 2689 (read after every period).
/// A period whose solar year (a month run's January counts with the year
/// before) lies after the calendar's last year (2100) is not run:
/// "年度已超出範圍了.." is shown and the loop ends there.  Returns the exit
/// code: 0 when every period was run, 1 after that stop or the age-below-1
/// stop.
int runPeriods(Luckgen& g, int16_t year, int16_t month);

/// The whole run for the command line argv[1..argc-1]; returns the exit
/// code: 0 after the help text or a complete run, 1 after a command-line
/// error (messages 201, 202, 203, 204), the age-below-1 stop, and after the
/// run when a file the MAP or TASK file names could not be read or a save
/// failed.
int luckgenRun(int argc, const char* const* argv, engine_front::EngineIo& io);

}  // namespace luckgen
