#include "apps/birthin/chart.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "calendar/chart_file.h"
#include "platform/big5.h"
#include "platform/file_set.h"
#include "platform/replace.h"
#include "platform/textfile.h"

namespace birthin {
namespace {

using big5::lit;
using calendar::BirthRecord;

// ORDER: StemIndex 1..10.
constexpr std::array<std::string_view, 10> kStems = {
    lit<"甲">, lit<"乙">, lit<"丙">, lit<"丁">, lit<"戊">,
    lit<"己">, lit<"庚">, lit<"辛">, lit<"壬">, lit<"癸">};
// ORDER: BranchIndex 1..12; hourIndex 13 is 夜子.
constexpr std::array<std::string_view, 13> kHours = {
    lit<"子">, lit<"丑">, lit<"寅">, lit<"卯">, lit<"辰">, lit<"巳">,  lit<"午">,
    lit<"未">, lit<"申">, lit<"酉">, lit<"戌">, lit<"亥">, lit<"夜子">};
static_assert(kStems.size() == 10 && kHours.size() == 13);

// printf into a string; the formats here are ASCII.
std::string fmt(const char* f, ...) {
  char buf[64];
  va_list ap;
  va_start(ap, f);
  std::vsnprintf(buf, sizeof buf, f, ap);
  va_end(ap);
  return buf;
}

std::string num(int v) { return fmt("%d\n", v); }

std::string text(std::string_view big5) { return std::string(big5); }

}  // namespace

std::string_view stemName(int16_t stem) {
  if (stem < 1 || stem > 10) return "??";
  return kStems[size_t(stem - 1)];
}

std::string_view branchName(int16_t branch) {
  if (branch < 1 || branch > 12) return "??";
  return kHours[size_t(branch - 1)];
}

std::string_view hourName(int16_t hourIndex) {
  if (hourIndex < 1 || hourIndex > 13) return "??";
  return kHours[size_t(hourIndex - 1)];
}

bool noNameGiven(const BirthRecord& rec) {
  return std::strstr(rec.surname, "__") != nullptr;
}

std::string chartFile0(const BirthRecord& rec) {
  std::string s;
  if (noNameGiven(rec)) {
    s += text(rec.sex == 1 ? lit<"男命\n\r"> : lit<"女命\n\r">);
  } else {
    s += text(lit<"姓名:">);
    s += rec.surname;
    s += ' ';
    s += rec.givenName;
    s += ' ';
    s += text(rec.sex == 1 ? lit<"男\n\r"> : lit<" 女\n\r">);
  }
  s += text(lit<"國曆:">) + fmt("%2d", rec.solarYear) + text(lit<"年">) +
       fmt("%4d", rec.solarMonth) + text(lit<"月">) + fmt("%2d", rec.solarDay) +
       text(lit<"日">) + fmt("%2d", rec.birthHour) + text(lit<"時\n\r">);
  s += text(lit<"農曆:">) + fmt("%2d", rec.lunarYear) + text(lit<"年">);
  s += rec.leapMonth == 1 ? text(lit<"閏">) : std::string("  ");
  s += fmt("%2d", rec.lunarMonth) + text(lit<"月">) + fmt("%2d", rec.lunarDay) +
       text(lit<"日">) + text(hourName(rec.hourIndex)) + text(lit<"時\n">);
  return s;
}

std::string chartFile1(const BirthRecord& rec) {
  std::string s;
  s += std::string(rec.surname) + rec.givenName + "\n";
  s += num(rec.sex);
  s += num(rec.leapMonth);
  s += num(rec.solarYear);
  s += num(rec.solarMonth);
  s += num(rec.solarDay);
  s += num(rec.birthHour);
  s += num(rec.lunarYear);
  s += num(rec.lunarMonth);
  s += num(rec.lunarDay);
  s += text(hourName(rec.hourIndex)) + "\n";
  s += std::string(rec.surname) + "\n";
  return s;
}

std::string chartFile2(const BirthRecord& rec) {
  using namespace calendar;
  const int rest = rec.luckRemainderDays;  // [0, 359]
  // Each word by its position; every one ends in "\n".
  std::array<std::string, kChartWords + 1> w;  // index 0 unused
  w[kSurnameWord] = std::string(rec.surname) + "\n";
  w[kSexWord] = num(rec.sex);
  w[kLeapWord] = num(rec.leapMonth);
  w[kSolarYearWord] = num(rec.solarYear);
  w[kSolarMonthWord] = num(rec.solarMonth);
  w[kSolarDayWord] = num(rec.solarDay);
  w[kBirthHourWord] = num(rec.birthHour);
  w[kYearStemWord] = num(rec.yearStem);
  w[kYearBranchWord] = num(rec.yearBranch);
  w[kMonthStemWord] = num(rec.monthStem);
  w[kMonthBranchWord] = num(rec.monthBranch);
  w[kDayStemWord] = num(rec.dayStem);
  w[kDayBranchWord] = num(rec.dayBranch);
  w[kHourStemWord] = num(rec.hourStem);
  w[kHourBranchWord] = num(rec.hourBranch);
  w[kLuckDirectionWord] = num(rec.luckDirection);
  w[kLuckTextWord] = text(lit<"大運計得:">) + fmt("%d", rec.luckYears) + text(lit<"年">) +
                     fmt("%d", rest / 30) + text(lit<"月">) + fmt("%d", rest % 30) +
                     text(lit<"日.\n">);
  w[kLuckStartAgeWord] = num(rec.luckStartAge);
  w[kLuckDaysWord] = num(int16_t(rec.luckYears * 360 + rest));
  w[kYearPillarWord] =
      text(lit<"年柱:">) + text(stemName(rec.yearStem)) + text(branchName(rec.yearBranch)) + "\n";
  w[kMonthPillarWord] =
      text(lit<"月柱:">) + text(stemName(rec.monthStem)) + text(branchName(rec.monthBranch)) + "\n";
  w[kDayPillarWord] =
      text(lit<"日柱:">) + text(stemName(rec.dayStem)) + text(branchName(rec.dayBranch)) + "\n";
  w[kHourPillarWord] =
      text(lit<"時柱:">) + text(stemName(rec.hourStem)) + text(branchName(rec.hourBranch)) + "\n";
  w[kLuckRestMonthsWord] = num(rest / 30);
  w[kLuckRestDaysWord] = num(rest);
  w[kLuckChangeStemAWord] = num(rec.luckChangeStemA);
  w[kLuckChangeStemBWord] = num(rec.luckChangeStemB);
  w[kZeroWord] = "0 \n";
  w[kByTermsWord] = num(rec.byTermsFlag);
  w[kLuckRoundedUpWord] = num(rec.luckRoundedUp);
  w[kLateRatWord] = num(rec.hourIndex == 13 ? 1 : 0);
  w[kLunarYearWord] = num(rec.lunarYear);
  w[kLunarMonthWord] = num(rec.lunarMonth);
  w[kLunarDayWord] = num(rec.lunarDay);
  // The late rat hour is a 子 hour.
  w[kHourNameWord] = text(branchName(rec.hourIndex == 13 ? 1 : rec.hourIndex)) + "\n";
  std::string s;
  for (int k = 1; k <= kChartWords; ++k) s += w[size_t(k)];
  return s;
}

std::string chartFileName(int n) { return "_CNCALT" + std::to_string(n) + ".DAT"; }

std::string chartFilePath(const std::string& dir, int n) {
  return dir.empty() ? chartFileName(n) : dir + "/" + chartFileName(n);
}

int writeChartFiles(const std::string& dir, const BirthRecord& rec) {
  const std::string bodies[3] = {chartFile0(rec), chartFile1(rec), chartFile2(rec)};
  std::vector<platform::SetFile> files;
  for (int n = 0; n < 3; ++n) files.push_back({chartFileName(n), platform::toDosText(bodies[n])});
  return platform::commitFileSet(dir, files);
}

void recoverChartFiles(const std::string& dir) {
  platform::FolderLock lock;
  if (lock.acquire(dir, platform::FolderLock::Exclusive) && platform::fileSetPending(dir))
    platform::recoverFileSet(dir);
  // Files of the single-file replacement an earlier writer used.
  for (int n = 0; n < 3; ++n) platform::removeStaleTemps(chartFilePath(dir, n));
}

std::string chartBox(const BirthRecord& rec) {
  std::string s;
  if (noNameGiven(rec)) {
    s += text(rec.sex == 1 ? lit<"【男命】"> : lit<"【女命】">);
  } else {
    s += text(lit<"【">) + rec.surname + rec.givenName + " " +
         text(rec.sex == 1 ? lit<"先生】"> : lit<"小姐】">);
  }
  s += "\n";
  s += text(lit<"┌───────────────┐\n">);
  s += text(lit<"│國曆">) + fmt("%4d", rec.solarYear) + text(lit<"年">) +
       fmt("%4d", rec.solarMonth) + text(lit<"月">) + fmt("%2d", rec.solarDay) +
       text(lit<"日">) + fmt("%2d", rec.birthHour) + text(lit<"點      │\n">);
  s += text(lit<"│農曆">) + fmt("%4d", rec.lunarYear) + text(lit<"年">);
  s += rec.leapMonth != 0 ? text(lit<"閏">) : std::string("  ");
  s += fmt("%2d", rec.lunarMonth) + text(lit<"月">) + fmt("%2d", rec.lunarDay) +
       text(lit<"日">) + text(hourName(rec.hourIndex));
  // 夜子 takes two more columns than a one-character hour name.
  s += text(rec.birthHour < 23 ? lit<"時      │\n"> : lit<"時    │\n">);
  auto pillar = [&](std::string_view label, int16_t stem, int16_t branch) {
    return text(label) + text(stemName(stem)) + " " + text(branchName(branch));
  };
  const std::string pad19(19, ' ');
  s += pillar(lit<"│年柱: ">, rec.yearStem, rec.yearBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│月柱: ">, rec.monthStem, rec.monthBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│日柱: ">, rec.dayStem, rec.dayBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│時柱: ">, rec.hourStem, rec.hourBranch) + text(lit<"           [依節氣]│\n">);
  s += text(lit<"└───────────────┘\n">);
  std::string_view dir;
  if (rec.luckDirection == 1 && rec.sex == 1) {
    dir = lit<"[陽男順行:">;
  } else if (rec.luckDirection == 1 && rec.sex == 2) {
    dir = lit<"[陰女順行:">;
  } else if (rec.luckDirection == -1 && rec.sex == 2) {
    dir = lit<"[陽女逆行:">;
  } else {
    dir = lit<"[陰男逆行:">;
  }
  s += text(dir) + fmt("%d", rec.luckYears) + text(lit<"歲">) +
       fmt("%d", rec.luckRemainderDays) + text(lit<"天,判(">) +
       text(rec.luckRoundedUp == 1 ? lit<"借)"> : lit<"零)">) + fmt("%d", rec.luckStartAge) +
       text(lit<"歲上運] \n">);
  return s;
}

}  // namespace birthin
