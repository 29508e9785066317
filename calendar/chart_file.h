// The layout of _CNCALT2.DAT, the chart file BIRTHIN writes and TERMGEN
// and LUCKGEN read as their TEXT file: one word per line, so word k is line
// k (counted from 1).  BIRTHIN's writer places each value by these names
// and LUCKGEN's reader finds its birth values by them; a word moved here
// moves in both.
#pragma once
#include <array>

namespace calendar {

/// Word positions of _CNCALT2.DAT, counted from 1.  ORDER: the file's line
/// order; the numbers are those of the files users already have.
enum ChartWord : int {
  kSurnameWord = 1,        // the surname ("__" when none was given)
  kSexWord = 2,            // 1 male, 2 female
  kLeapWord = 3,           // 1 leap month
  kSolarYearWord = 4,      // Gregorian date, ROC year
  kSolarMonthWord = 5,
  kSolarDayWord = 6,
  kBirthHourWord = 7,      // clock hour 0..23
  kYearStemWord = 8,       // the pillars: stem, branch of year, month, day, hour
  kYearBranchWord = 9,
  kMonthStemWord = 10,
  kMonthBranchWord = 11,
  kDayStemWord = 12,
  kDayBranchWord = 13,
  kHourStemWord = 14,
  kHourBranchWord = 15,
  kLuckDirectionWord = 16,  // +1 forward, -1 backward
  kLuckTextWord = 17,       // "大運計得:Y年M月D日."
  kLuckStartAgeWord = 18,
  kLuckDaysWord = 19,       // the count in days: years x 360 + remainder
  kYearPillarWord = 20,     // "年柱:" and the pillar's names
  kMonthPillarWord = 21,
  kDayPillarWord = 22,
  kHourPillarWord = 23,
  kLuckRestMonthsWord = 24,  // remainder / 30
  kLuckRestDaysWord = 25,    // the remainder in days, [0, 359]
  kLuckChangeStemAWord = 26,
  kLuckChangeStemBWord = 27,
  kZeroWord = 28,            // always "0 "
  kByTermsWord = 29,         // 1: pillars reckoned by solar terms
  kLuckRoundedUpWord = 30,
  kLateRatWord = 31,         // 1 for the late rat hour (23:00)
  kLunarYearWord = 32,       // lunar date, ROC numbering
  kLunarMonthWord = 33,
  kLunarDayWord = 34,
  kHourNameWord = 35,        // the branch name of the birth hour
};

/// Words in the file.
constexpr int kChartWords = 35;
static_assert(kHourNameWord == kChartWords);

/// The birth values a reader of the chart file takes, in the order of its
/// cells (LUCKGEN's 750..756): the Gregorian date and hour, then the lunar
/// date.
inline constexpr std::array<ChartWord, 7> kBirthValueWords = {
    kSolarYearWord, kSolarMonthWord, kSolarDayWord, kBirthHourWord,
    kLunarYearWord, kLunarMonthWord, kLunarDayWord};

/// Position of `word` in kBirthValueWords; -1 when it is not one of them.
constexpr int birthValueIndex(ChartWord word) {
  for (int i = 0; i < static_cast<int>(kBirthValueWords.size()); ++i)
    if (kBirthValueWords[static_cast<size_t>(i)] == word) return i;
  return -1;
}

}  // namespace calendar
