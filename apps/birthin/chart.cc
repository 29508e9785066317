#include "apps/birthin/chart.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/birthin/birthplace.h"
#include "calendar/chart_file.h"
#include "platform/big5.h"
#include "platform/file_set.h"
#include "platform/replace.h"
#include "platform/textfile.h"

namespace birthin {
namespace {

using big5::lit;
using calendar::BirthRecord;
using calendar::Pillars;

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
  return rec.input.surname.find("__") != std::string::npos;
}

std::string chartFile0(const BirthRecord& rec) {
  std::string s;
  if (noNameGiven(rec)) {
    s += text(rec.input.sex == calendar::Sex::Male ? lit<"男命\n\r"> : lit<"女命\n\r">);
  } else {
    s += text(lit<"姓名:">);
    s += rec.input.surname;
    s += ' ';
    s += rec.input.givenName;
    s += ' ';
    s += text(rec.input.sex == calendar::Sex::Male ? lit<"男\n\r"> : lit<" 女\n\r">);
  }
  s += text(lit<"國曆:">) + fmt("%2d", rec.moment.date.year) + text(lit<"年">) +
       fmt("%4d", rec.moment.date.month) + text(lit<"月">) + fmt("%2d", rec.moment.date.day) +
       text(lit<"日">) + fmt("%2d", rec.moment.hour) + text(lit<"時\n\r">);
  s += text(lit<"農曆:">) + fmt("%2d", rec.lunar.year) + text(lit<"年">);
  s += rec.lunar.leap == 1 ? text(lit<"閏">) : std::string("  ");
  s += fmt("%2d", rec.lunar.month) + text(lit<"月">) + fmt("%2d", rec.lunar.day) +
       text(lit<"日">) + text(hourName(rec.moment.hourIndex)) + text(lit<"時\n">);
  return s;
}

std::string chartFile1(const BirthRecord& rec) {
  std::string s;
  s += rec.input.surname + rec.input.givenName + "\n";
  s += num(int(rec.input.sex));
  s += num(rec.lunar.leap);
  s += num(rec.moment.date.year);
  s += num(rec.moment.date.month);
  s += num(rec.moment.date.day);
  s += num(rec.moment.hour);
  s += num(rec.lunar.year);
  s += num(rec.lunar.month);
  s += num(rec.lunar.day);
  s += text(hourName(rec.moment.hourIndex)) + "\n";
  s += rec.input.surname + "\n";
  return s;
}

std::string chartFile2(const BirthRecord& rec) {
  using namespace calendar;
  const BirthMoment& at = rec.moment;
  const Pillars& p = rec.pillars;
  const LuckStart& luck = rec.luck;
  const int rest = luck.remainderDays;  // [0, 359]
  const auto pillarWord = [](std::string_view label, int16_t stem, int16_t branch) {
    return text(label) + text(stemName(stem)) + text(branchName(branch)) + "\n";
  };
  // Each word by its position; every one ends in "\n".
  std::array<std::string, kChartWords + 1> w;  // index 0 unused
  w[kSurnameWord] = rec.input.surname + "\n";
  w[kSexWord] = num(int(rec.input.sex));
  w[kLeapWord] = num(rec.lunar.leap);
  w[kSolarYearWord] = num(at.date.year);
  w[kSolarMonthWord] = num(at.date.month);
  w[kSolarDayWord] = num(at.date.day);
  w[kBirthHourWord] = num(at.hour);
  w[kYearStemWord] = num(p.yearStem);
  w[kYearBranchWord] = num(p.yearBranch);
  w[kMonthStemWord] = num(p.monthStem);
  w[kMonthBranchWord] = num(p.monthBranch);
  w[kDayStemWord] = num(p.dayStem);
  w[kDayBranchWord] = num(p.dayBranch);
  w[kHourStemWord] = num(p.hourStem);
  w[kHourBranchWord] = num(p.hourBranch);
  w[kLuckDirectionWord] = num(luck.direction);
  w[kLuckTextWord] = text(lit<"大運計得:">) + fmt("%d", luck.years) + text(lit<"年">) +
                     fmt("%d", rest / 30) + text(lit<"月">) + fmt("%d", rest % 30) +
                     text(lit<"日.\n">);
  w[kLuckStartAgeWord] = num(luck.startAge);
  w[kLuckDaysWord] = num(int16_t(luck.years * 360 + rest));
  w[kYearPillarWord] = pillarWord(lit<"年柱:">, p.yearStem, p.yearBranch);
  w[kMonthPillarWord] = pillarWord(lit<"月柱:">, p.monthStem, p.monthBranch);
  w[kDayPillarWord] = pillarWord(lit<"日柱:">, p.dayStem, p.dayBranch);
  w[kHourPillarWord] = pillarWord(lit<"時柱:">, p.hourStem, p.hourBranch);
  w[kLuckRestMonthsWord] = num(rest / 30);
  w[kLuckRestDaysWord] = num(rest);
  w[kLuckChangeStemAWord] = num(luck.changeStemA);
  w[kLuckChangeStemBWord] = num(luck.changeStemB);
  w[kZeroWord] = "0 \n";
  w[kByTermsWord] = num(rec.byTermsFlag);
  w[kLuckRoundedUpWord] = num(luck.roundedUp);
  w[kLateRatWord] = num(at.hourIndex == 13 ? 1 : 0);
  w[kLunarYearWord] = num(rec.lunar.year);
  w[kLunarMonthWord] = num(rec.lunar.month);
  w[kLunarDayWord] = num(rec.lunar.day);
  // The late rat hour is a 子 hour.
  w[kHourNameWord] = text(branchName(at.hourIndex == 13 ? 1 : at.hourIndex)) + "\n";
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
  // The fourth file belongs to a chart with a place; the set of a chart
  // without one drops an earlier chart's.
  platform::SetFile place{std::string(kPlaceFileName), std::nullopt};
  if (rec.input.place) place.bytes = placeFileText(rec);
  files.push_back(place);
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
    s += text(rec.input.sex == calendar::Sex::Male ? lit<"【男命】"> : lit<"【女命】">);
  } else {
    s += text(lit<"【">) + rec.input.surname + rec.input.givenName + " " +
         text(rec.input.sex == calendar::Sex::Male ? lit<"先生】"> : lit<"小姐】">);
  }
  s += "\n";
  s += text(lit<"┌───────────────┐\n">);
  s += text(lit<"│國曆">) + fmt("%4d", rec.moment.date.year) + text(lit<"年">) +
       fmt("%4d", rec.moment.date.month) + text(lit<"月">) + fmt("%2d", rec.moment.date.day) +
       text(lit<"日">) + fmt("%2d", rec.moment.hour) + text(lit<"點      │\n">);
  s += text(lit<"│農曆">) + fmt("%4d", rec.lunar.year) + text(lit<"年">);
  s += rec.lunar.leap != 0 ? text(lit<"閏">) : std::string("  ");
  s += fmt("%2d", rec.lunar.month) + text(lit<"月">) + fmt("%2d", rec.lunar.day) +
       text(lit<"日">) + text(hourName(rec.moment.hourIndex));
  // 夜子 takes two more columns than a one-character hour name.
  s += text(rec.moment.hour < 23 ? lit<"時      │\n"> : lit<"時    │\n">);
  auto pillar = [&](std::string_view label, int16_t stem, int16_t branch) {
    return text(label) + text(stemName(stem)) + " " + text(branchName(branch));
  };
  const std::string pad19(19, ' ');
  const calendar::Pillars& p = rec.pillars;
  s += pillar(lit<"│年柱: ">, p.yearStem, p.yearBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│月柱: ">, p.monthStem, p.monthBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│日柱: ">, p.dayStem, p.dayBranch) + pad19 + text(lit<"│\n">);
  s += pillar(lit<"│時柱: ">, p.hourStem, p.hourBranch) + text(lit<"           [依節氣]│\n">);
  s += text(lit<"└───────────────┘\n">);
  std::string_view dir;
  if (rec.luck.direction == 1 && rec.input.sex == calendar::Sex::Male) {
    dir = lit<"[陽男順行:">;
  } else if (rec.luck.direction == 1 && rec.input.sex == calendar::Sex::Female) {
    dir = lit<"[陰女順行:">;
  } else if (rec.luck.direction == -1 && rec.input.sex == calendar::Sex::Female) {
    dir = lit<"[陽女逆行:">;
  } else {
    dir = lit<"[陰男逆行:">;
  }
  s += text(dir) + fmt("%d", rec.luck.years) + text(lit<"歲">) +
       fmt("%d", rec.luck.remainderDays) + text(lit<"天,判(">) +
       text(rec.luck.roundedUp == 1 ? lit<"借)"> : lit<"零)">) + fmt("%d", rec.luck.startAge) +
       text(lit<"歲上運] \n">);
  return s;
}

}  // namespace birthin
