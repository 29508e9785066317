// BIRTHIN's main flow: options, the entry form, the conversion to the other
// calendar, the pillars and the luck start, the chart files and the chart.
#pragma once
#include <cstdint>
#include <string>

#include "apps/birthin/birthplace.h"
#include "calendar/records.h"
#include "console/field_editor.h"
#include "console/terminal.h"
#include "platform/report.h"

namespace birthin {

/// The command line's options.
struct Options {
  int16_t preset = 0;       // 0 the user chooses the sex, 1 男, 2 女 ("/ps1", "/ps2")
  int16_t namesLocked = 1;  // 0 with "/N": the name fields are shown and edited
  bool draft = false;       // "/C": the form starts from the draft a run closed by
                            // the idle limit kept, and keeps one itself (draft.h)
  BirthDefaults defaults;   // the settings' place, time basis and 子時 rule
};

/// Searches every argument after the program name, as a case-sensitive
/// substring, for "/N", "/ps1", "/ps2" and "/C"; one argument counts for the
/// first of them it contains, in that order, and a later preset overrides
/// an earlier one.
Options parseOptions(int argc, const char* const* argv);

/// Lunar date of Gregorian ROC date `date` into `out`, leap flag included.
/// First shows "國曆%2d年%2d月%2d日求農曆.." at the start of the message bar
/// in white on magenta, then sets white on cyan.  Returns 1, or 0 with `out`
/// unchanged when the date has no row or is not a valid date.
int16_t _get_ch_day(const console::EditorState& bar, console::Terminal& term,
                    const calendar::RocDate& date, calendar::LunarDate& out);

/// Gregorian ROC date of lunar date `lunar` into `out`.  First blanks the
/// message bar and shows "農曆:Y年[閏]M月D日換算國曆.." on it in white on
/// magenta.  Returns 1; or shows at column 1 of row 18 the failure message
/// "§無法求得國曆日期，請將待求的農曆日期告知本社.." with four bells and
/// " (任按一鍵)" in white on red, waits for a key and returns 0 with `out`
/// unchanged.  The colours end white on cyan.
int16_t _get_gl_day(const console::EditorState& bar, console::Terminal& term,
                    const calendar::LunarDate& lunar, calendar::RocDate& out);

/// The message of a birth whose year has no solar-term row: at column 1 of
/// row 23 "民國年份不合(2..189), 無節氣條可取." and then " (任按一鍵)" in white
/// on red; waits for a key.  The run then ends with exit code 1.
void showNoTermRow(console::Terminal& term);

/// What a run hands back to the program's front end.
struct RunResult {
  int exitCode = 1;        // 0 when a chart was made
  std::string chart;       // the chart box (Big5, "\n" line ends); empty when none
  std::string notices;     // the notices after the box (notices.h); empty when none
  std::string error;       // a message for standard error, with its line end
  calendar::BirthRecord rec;
};

/// The end of a run that made the record out.rec: the chart files in
/// directory `dir`, then the chart box and the notices into `out`.  Exit
/// code 0, or 1 with the file's message in out.error (no box then).
void finishChart(const std::string& dir, RunResult& out);

/// One run of BIRTHIN on `term`: the form, then (when it was accepted) the
/// chart files in directory `dir` and the chart box.  Exit code 0 after a
/// chart; 1 when the form was abandoned, a chart file could not be written,
/// the idle limit ran out in a field or a missing solar-term row stopped
/// the run (showNoTermRow).  Those last two stops leave the screen as it
/// was at that moment (the idle limit's message on the form's bar).  With
/// the option "/C" the form starts from the draft of `dir` (and removes it),
/// and the idle limit leaves the form's values there as the draft.
RunResult runBirthin(console::Terminal& term, const Options& opt, const std::string& dir);

/// The chart box's colours: bright white on cyan.
constexpr int kChartFg = 15, kChartBg = 3;

/// Writes the chart box and then the notices of `r` to `out`, line by line,
/// each line flushed.  On a terminal the box is in kChartFg on kChartBg
/// and the notices in the terminal's own colours; redirected, the bytes are
/// the texts alone.
void writeChart(platform::ReportOut& out, const RunResult& r);

}  // namespace birthin
