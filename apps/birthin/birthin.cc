#include "apps/birthin/birthin.h"

#include <cstdio>
#include <cstring>

#include "apps/birthin/chart.h"
#include "apps/birthin/draft.h"
#include "apps/birthin/entry_form.h"
#include "apps/birthin/notices.h"
#include "calendar/birth.h"
#include "calendar/convert.h"
#include "console/field_editor.h"
#include "console/colors.h"
#include "console/keys.h"
#include "platform/big5.h"

namespace birthin {

Options parseOptions(int argc, const char* const* argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!a) continue;
    if (std::strstr(a, "/N")) {
      opt.namesLocked = 0;
    } else if (std::strstr(a, "/ps1")) {
      opt.preset = 1;
    } else if (std::strstr(a, "/ps2")) {
      opt.preset = 2;
    } else if (std::strstr(a, "/C")) {
      opt.draft = true;
    }
  }
  return opt;
}

int16_t _get_ch_day(const console::EditorState& bar, console::Terminal& term,
                    const calendar::RocDate& date, calendar::LunarDate& out) {
  term.gotoXY(bar.msgBarLeft, bar.msgBarRow);
  term.setColor(console::kHighlightFg, console::kHighlightBg);
  term.write(big5::format(big5::lit<"國曆%2d年%2d月%2d日求農曆..">.data(), date.year,
                          date.month, date.day));
  term.setColor(console::kNormalFg, console::kNormalBg);
  return calendar::lunarOfGregorian(calendar::nlRow(date.year), date.year, date.month, date.day,
                                    out)
             ? 1
             : 0;
}

int16_t _get_gl_day(const console::EditorState& bar, console::Terminal& term,
                    const calendar::LunarDate& lunar, calendar::RocDate& out) {
  console::boxTextAt(term, bar.msgBarLeft, bar.msgBarRow, bar.msgBarWidth, "");
  term.gotoXY(bar.msgBarLeft, bar.msgBarRow);
  term.setColor(console::kHighlightFg, console::kHighlightBg);
  term.write(big5::format(big5::lit<"農曆:%d年">.data(), lunar.year));
  if (lunar.leap == 1) term.write(big5::lit<"閏">);
  term.write(big5::format(big5::lit<"%d月%d日換算國曆..">.data(), lunar.month, lunar.day));
  term.setColor(console::kNormalFg, console::kNormalBg);

  if (calendar::gregorianOfLunar(lunar.year, lunar.month, lunar.day, lunar.leap, out)) return 1;

  term.gotoXY(1, 18);
  term.clearEol();
  term.write(big5::lit<"§無法求得國曆日期，請將待求的農曆日期告知本社..">);
  term.write("\a\a");
  term.write("\a\a");
  term.setColor(console::kPromptFg, console::kPromptBg);
  term.write(big5::lit<" (任按一鍵)">);
  term.setColor(console::kNormalFg, console::kNormalBg);
  term.flush();
  console::readKeyWhole(term);
  return 0;
}

void showNoTermRow(console::Terminal& term) {
  term.gotoXY(1, 23);
  term.write(big5::lit<"民國年份不合(2..189), 無節氣條可取.">);
  term.setColor(console::kPromptFg, console::kPromptBg);
  term.write(big5::lit<" (任按一鍵)">);
  console::readKeyWhole(term);
}

void finishChart(const std::string& dir, RunResult& out) {
  out.exitCode = 0;
  if (const int failed = writeChartFiles(dir, out.rec); failed >= 0) {
    out.error = "Cannot open output file #" + std::to_string(failed) + ".\n";
    out.exitCode = 1;
    return;
  }
  out.chart = chartBox(out.rec);
  out.notices = birthNotices(out.rec);
}

RunResult runBirthin(console::Terminal& term, const Options& opt, const std::string& dir) {
  RunResult out;
  calendar::BirthRecord& rec = out.rec;
  console::EditorState st(kEditorProfile);
  recoverChartFiles(dir);  // of a run killed while writing the charts

  term.setColor(15, 0);
  term.setCursorShape(console::CursorShape::Hidden);
  term.clearScreen();

  calendar::BirthInput draft;
  const bool fromDraft = opt.draft && takeDraft(dir, draft);
  const FormResult form =
      entryForm(term, st, 1, 2, opt.preset, opt.namesLocked, fromDraft ? &draft : nullptr,
                &opt.defaults);
  if (form.end == FormEnd::IdleLimit) {
    // The run ends at once, the screen as the field left it; what was typed
    // stays as the draft.
    if (opt.draft) writeDraft(dir, form.values);
    out.exitCode = 1;
    return out;
  }
  if (form.end == FormEnd::Accepted) {
    const calendar::BirthInput& in = form.values;
    // The conversion to the other calendar, shown on the form's bar.
    calendar::RocDate solar;
    calendar::LunarDate lunar;
    if (in.calendarKind == calendar::CalendarKind::Lunar) {
      // Without a Gregorian date the pillars ask for the solar-term row of
      // year 0, which stops the run with its message.
      lunar = calendar::typedLunarDate(in);
      _get_gl_day(st, term, lunar, solar);
    } else {
      solar = calendar::typedSolarDate(in);
      _get_ch_day(st, term, solar, lunar);
    }
    console::msgBarShow(st, term, big5::lit<"換算八字..">);
    // The form accepts a clock time with minutes or a place only when it
    // stands for one instant (chosen, when the clocks showed it twice).
    calendar::BirthInstant instant;
    const bool byInstant = calendar::byInstant(in);
    const bool once = byInstant && calendar::birthInstantOf(in, solar, instant) ==
                                       platform::ClockReading::kOnce;
    const calendar::Status status =
        once ? calendar::birthRecordOf(in, solar, lunar, instant, rec)
             : calendar::birthRecordOf(in, solar, lunar, rec);
    if (status != calendar::Status::Ok) {
      // The run stops here, the message on the screen, as a program that
      // ends at once would leave it.
      showNoTermRow(term);
      out.exitCode = 1;
      return out;
    }
    term.setColor(15, 3);
    finishChart(dir, out);
  }

  term.setCursorShape(console::CursorShape::Block);
  term.setColor(15, 3);
  term.clearScreen();
  term.flush();
  return out;
}

namespace {

/// Writes `text` line by line, each line flushed; with `colored`, each line
/// in the chart box's colours on a terminal, taken back before its line
/// end so that a line the terminal scrolls in keeps its own colours.
void writeLines(platform::ReportOut& out, std::string_view text, bool colored) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    if (colored) {
      const bool ends = line.back() == '\n';
      out.setColors(kChartFg, kChartBg);
      out.write(ends ? line.substr(0, line.size() - 1) : line);
      out.resetColors();
      if (ends) out.write("\n");
    } else {
      out.write(line);
    }
    out.flush();
  }
}

}  // namespace

void writeChart(platform::ReportOut& out, const RunResult& r) {
  writeLines(out, r.chart, true);
  writeLines(out, r.notices, false);
}

}  // namespace birthin
