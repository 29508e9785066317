// LUCKGEN's calendar lookups: the calendar's rows and conversions read with
// LUCKGEN's year form (ROC or western), its row checks, its run-time
// messages on missing or foreign rows and the monitor's traces of the
// solar-term reads.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "calendar/records.h"
#include "calendar/tables.h"
#include "engine/engine.h"

namespace luckgen {

/// Every lookup here takes ROC or western years.
constexpr calendar::YearForm kYearForm = calendar::YearForm::RocOrWestern;

/// What the lookups need from the program.
struct LuckIo {
  /// Screen for the report of a foreign lunar-year row; null: standard
  /// error.
  engine::Monitor* screen = nullptr;
  /// The engine whose monitor the traces go through, as its own traces do:
  /// drawn on its screen when the trace stream is shown there, else written
  /// on the trace stream; the key pauses on its screen, none without one.
  /// Null: no traces.
  engine::Engine* engine = nullptr;
  /// Shows a run-time message (missing rows) the way messageWait does (row
  /// 23, beep, key awaited); empty: no message is shown.
  std::function<void(std::string_view big5)> message;
  /// Monitor mode: trace the solar-term lookups and wait for a key.
  bool monitor = false;
};

/// Lunar-year row; a year without one shows "取年條的年份是不合理的!!"
/// through io.message and gives an empty view.
std::string_view get_nl_bar(const LuckIo& io, int16_t year);
/// Month entries of get_nl_bar's row (same message), or empty.
std::string_view get_nl_months(const LuckIo& io, int16_t year);
/// Solar-term row.  A year without one shows "取節氣條的年份是不合理的!!" and
/// gives the text "年份不合." (Big5), from which every term reads as 0.
/// In monitor mode traces "Get jc_Bar=\n<row>\n" and makes the
/// press-any-key pause.
std::string_view get_jc_bar(const LuckIo& io, int16_t year);
/// Day (part 0) or hour (part 1) of the jie (kind 0) or the qi (kind 1) of
/// Gregorian month 1..12, read through get_jc_bar.  Bad kind, month or part
/// gives 0.  In monitor mode traces the read (on the screen at column 1 of
/// row 16), makes the press-any-key pause and puts the cursor back.
int16_t get_term_time(const LuckIo& io, int16_t year, int16_t kind, int16_t month,
                      int16_t part);

/// Lunar date of Gregorian date (year, month, day) from `nlRow`, the nl_Bar
/// row of that year, written to the lunar fields and the leap flag of
/// `rec`.  Returns 1; 0 (rec unchanged) when the row's year field is not
/// the year, after writing "_get_ch_day(取回農曆日期)", "年條有誤!!", the two
/// years and the row to the screen (io.screen) or, without one, to standard
/// error; 0 silently when the date itself is not valid.
int16_t lunarDateOfRow(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                       int16_t day, calendar::PillarRecord& rec);

/// Pillars of (year, month, day, hour 0..23) from `nlRow`, the nl_Bar row
/// of that year, into the pillar fields and hourIndex of `rec`.  Returns 0;
/// 1 (rec unchanged) when the row's year field is not the year, after
/// "國曆換算四柱,年條有誤!!\n" through io.message.  In monitor mode the days
/// of the year's 24 terms are read (and traced) first.
int16_t pillarsOfRow(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                     int16_t day, int16_t hour, calendar::PillarRecord& rec);

/// Results of date_to_chart.
enum : int16_t {
  kChartDone = 0,         // lunar date and pillars written
  kChartBadRow = 1,       // pillarsOfRow refused the row (lunar date written)
  kChartNoLunarDate = 2,  // no lunar date: rec unchanged
};

/// Lunar date (lunarDateOfRow) and pillars (pillarsOfRow) of (year, month,
/// day, hour 0..23) into `rec`.  Returns kChartDone, or kChartNoLunarDate
/// when the conversion fails (the record keeps its values), or
/// kChartBadRow.
int16_t date_to_chart(const LuckIo& io, int16_t year, int16_t month, int16_t day, int16_t hour,
                      calendar::PillarRecord& rec);

}  // namespace luckgen
