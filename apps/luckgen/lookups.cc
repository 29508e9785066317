#include "apps/luckgen/lookups.h"

#include <cstdio>
#include <string>

#include "calendar/convert.h"
#include "calendar/pillars.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace luckgen {
namespace {

using calendar::rocYear;

void message(const LuckIo& io, std::string_view big5) {
  if (io.message) io.message(big5);
}

/// True when the monitor's traces are written.
bool tracing(const LuckIo& io) { return io.monitor && io.engine != nullptr; }

std::string numberText(int v) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

}  // namespace

std::string_view get_nl_bar(const LuckIo& io, int16_t year) {
  const std::string_view row = calendar::nlRow(year, kYearForm);
  if (row.empty()) message(io, big5::lit<"取年條的年份是不合理的!!">);
  return row;
}

std::string_view get_nl_months(const LuckIo& io, int16_t year) {
  return calendar::nlMonths(get_nl_bar(io, year));
}

std::string_view get_jc_bar(const LuckIo& io, int16_t year) {
  std::string_view row = calendar::jcRow(year, kYearForm);
  if (row.empty()) {
    message(io, big5::lit<"取節氣條的年份是不合理的!!">);
    row = big5::lit<"年份不合.">;
  }
  if (tracing(io)) {
    std::string text = "Get jc_Bar=\n";
    text += row;
    text += "\n";
    io.engine->traceOut(text);
    io.engine->pause();
  }
  return row;
}

int16_t get_term_time(const LuckIo& io, int16_t year, int16_t kind, int16_t month,
                      int16_t part) {
  const std::string_view row = get_jc_bar(io, year);
  const int16_t result = calendar::termTime(row, kind, month, part);
  if (tracing(io)) {
    std::string text(big5::lit<"讀取">);
    text += numberText(rocYear(year));
    text += big5::lit<"年">;
    text += numberText(month);
    text += big5::lit<"月[">;
    text += numberText(month - 1);
    text += big5::lit<"]的節氣日.\n節條:\n">;
    text += row;
    text += big5::lit<"\n取月:">;
    text += numberText(month);
    text += big5::lit<"月,[0節/1氣:">;
    text += numberText(kind);
    text += "]=";
    text += numberText(result);
    text += big5::lit<"日. \n">;
    // On the screen the read stands at column 1 of row 16, and the cursor
    // goes back after the pause.
    engine::Monitor* screen = io.engine->traceScreen();
    engine::Monitor::Place back{};
    if (screen) {
      back = screen->where();
      screen->moveTo({1, 16});
    }
    io.engine->traceOut(text);
    io.engine->pause();
    if (screen) screen->moveTo(back);
  }
  return result;
}

int16_t lunarDateOfRow(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                    int16_t day, calendar::PillarRecord& rec) {
  const int16_t roc = rocYear(year);
  if (calendar::checkRow(nlRow, roc) != calendar::Status::Ok) {
    std::string text(big5::lit<"_get_ch_day(取回農曆日期)\n">);
    text += big5::lit<"年條有誤!!\n">;
    text += big5::format(big5::lit<"年條的年度(%d)<> 待查年度(%d)!!\n">.data(), calendar::rowYear(nlRow), roc);
    text += '[';
    text += nlRow;
    text += "]\n";
    if (io.screen) {
      io.screen->draw(text);
    } else {
      platform::errorMessage("luckgen", text);
    }
    return 0;
  }
  calendar::LunarDate lunar;
  if (!calendar::lunarOfGregorian(nlRow, roc, month, day, lunar)) return 0;
  rec.lunar = lunar;
  return 1;
}

int16_t pillarsOfRow(const LuckIo& io, std::string_view nlRow, int16_t year, int16_t month,
                     int16_t day, int16_t hour, calendar::PillarRecord& rec) {
  const int16_t roc = rocYear(year);
  if (calendar::checkRow(nlRow, roc) != calendar::Status::Ok) {
    message(io, big5::lit<"國曆換算四柱,年條有誤!!\n">);
    return 1;
  }
  // The monitor shows the days of the year's 24 terms being read; without
  // it only the month's 節 is needed.
  if (io.monitor) {
    for (int16_t mo = 1; mo <= 12; ++mo)
      for (int16_t kind = 0; kind <= 1; ++kind) get_term_time(io, roc, kind, mo, 0);
  }
  const int16_t hourIdx = calendar::hourIndex(hour);
  const int16_t jieDay = get_term_time(io, roc, 0, month, 0);
  const int16_t jieHour = get_term_time(io, roc, 0, month, 1);
  rec.pillars = calendar::pillarsOf(
      calendar::pillarInputOf(nlRow, roc, month, day, hour, hourIdx, jieDay, jieHour));
  rec.hourIndex = hourIdx;
  return 0;
}

int16_t date_to_chart(const LuckIo& io, int16_t year, int16_t month, int16_t day, int16_t hour,
                      calendar::PillarRecord& rec) {
  const int16_t roc = rocYear(year);
  const std::string_view row = get_nl_bar(io, roc);
  if (lunarDateOfRow(io, row, roc, month, day, rec) == 0) return kChartNoLunarDate;
  return pillarsOfRow(io, row, roc, month, day, hour, rec) == 0 ? kChartDone : kChartBadRow;
}

}  // namespace luckgen
