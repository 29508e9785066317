// BIRTHIN's main flow: options, the entry form, the conversion to the other
// calendar, the pillars and the luck start, the chart files and the chart.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/records.h"
#include "console/terminal.h"

namespace birthin {

/// The command line's options.
struct Options {
  int16_t preset = 0;       // 0 the user chooses the sex, 1 男, 2 女 ("/ps1", "/ps2")
  int16_t namesLocked = 1;  // 0 with "/N": the name fields are shown and edited
};

/// Searches every argument after the program name, as a case-sensitive
/// substring, for "/N", "/ps1" and "/ps2"; one argument counts for the first
/// of them it contains, in that order, and a later preset overrides an
/// earlier one.
Options parseOptions(int argc, const char* const* argv);

/// What a run hands back to the program's front end.
struct RunResult {
  int exitCode = 1;        // 0 when a chart was made
  std::string chart;       // the chart box (Big5, "\n" line ends); empty when none
  std::string error;       // a message for standard error, with its line end
  calendar::BirthRecord rec;
};

/// One run of BIRTHIN on `term`: the form, then (when it was accepted) the
/// chart files in directory `dir` and the chart box.  Exit code 0 after a
/// chart, 1 when the form was abandoned or a chart file could not be
/// written.  The idle limit of the field editor and a missing solar-term
/// row end the program through platform::exitProgram with exit code 1.
RunResult runBirthin(console::Terminal& term, const Options& opt, const std::string& dir);

}  // namespace birthin
