// Flow-year (流年) and flow-month (流月) analysis: before the scripts of a
// period run, LUCKGEN works out what the period means for the chart and
// leaves the results in fixed cells of `bza`.  The scripts only test and
// print these cells.
//
// Cells read: 1..8 the natal pillars (stem, branch of year, month, day,
// hour; cell 5 is the day stem every ten god is seen from), 301 + 50k ..
// 305 + 50k the major-luck periods k = 0..8 (start age, stem, branch,
// ten-god code, a fourth value), 252..255 the values of "period -1", 754
// the lunar birth year (ROC), 866..870 the ten-god group counters, 1440 the
// solar month of the period.
//
// Codes: stems 1..10, branches 1..12, ten gods 0..9 (比肩 劫財 食神 傷官 偏財
// 正財 七殺 正官 偏印 正印), element relations 1..5 (生入 生出 剋入 剋出 旺相),
// branch pairs 0..3 (none, 刑, 沖, 合), combinations 41..44 (三合 水 火 木 金)
// and 51..54 (會方 水 火 木 金), solar terms 1..24 (立春 .. 大寒).
// All arithmetic is signed 16-bit.
#pragma once
#include <cstdint>
#include <span>

#include "apps/luckgen/lookups.h"
#include "calendar/chart_file.h"
#include "calendar/records.h"
#include "engine/profile.h"

namespace luckgen {

/// The cell array the analysis works on (the engine's `bza`).
using Cells = std::span<int16_t, engine::kCells>;

// Cells of the birth values, copied by the driver from the chart file
// (the TEXT file): cell 750 + i holds word calendar::kBirthValueWords[i].
constexpr int16_t kBirthCells = 750;
constexpr int16_t birthCell(calendar::ChartWord word) {
  return static_cast<int16_t>(kBirthCells + calendar::birthValueIndex(word));
}
constexpr int16_t kBirthYearCell = birthCell(calendar::kSolarYearWord);
constexpr int16_t kBirthMonthCell = birthCell(calendar::kSolarMonthWord);
constexpr int16_t kBirthDayCell = birthCell(calendar::kSolarDayWord);
constexpr int16_t kLunarBirthYearCell = birthCell(calendar::kLunarYearWord);
constexpr int16_t kLastBirthCell =
    static_cast<int16_t>(kBirthCells + calendar::kBirthValueWords.size() - 1);
// The scripts name these cells by number.
static_assert(kBirthYearCell == 750 && kBirthMonthCell == 751 && kBirthDayCell == 752);
static_assert(kLunarBirthYearCell == 754 && kLastBirthCell == 756);

// Cells of the year analysis.
constexpr int16_t kFirstLuckCell = 301;   // start age of period 0; + 50 per period
constexpr int16_t kLuckStride = 50;
constexpr int16_t kLuckPeriods = 9;       // periods 0..8
constexpr int16_t kRocYearCell = 799;
constexpr int16_t kAgeCell = 800;
constexpr int16_t kFlowStemCell = 801;
constexpr int16_t kFlowBranchCell = 802;
constexpr int16_t kLuckValuesCell = 805;  // 805..808: the current period's values
constexpr int16_t kLuckBranchCell = 806;
constexpr int16_t kLuckTenGodCell = 807;
constexpr int16_t kLuckIndexCell = 809;
constexpr int16_t kYearCell = 834;        // written by the driver
constexpr int16_t kGroupCounterCell = 866;  // 866..870, one per ten-god group

// Month blocks: twelve blocks of 40 cells, solar month 1 (寅) at 900.
constexpr int16_t kMonthBlocksCell = 900;
constexpr int16_t kMonthBlockSize = 40;
constexpr int16_t kMonthBlockCount = 12;

// Cells of the analysed month.
constexpr int16_t kMonthCopyCell = 1400;  // 1400..1439: the selected block
constexpr int16_t kSolarMonthCell = 1440;
constexpr int16_t kTermMonthCell = 1441;
constexpr int16_t kTermDayCell = 1442;
constexpr int16_t kNextMonthCell = 1443;
constexpr int16_t kLastDayCell = 1444;
constexpr int16_t kMonthCell = 1445;      // written by the driver
constexpr int16_t kDayCell = 1446;        // written by the driver
constexpr int16_t kJieNumberCell = 1447;
constexpr int16_t kQiNumberCell = 1448;
constexpr int16_t kMonthDayStemCell = 3050;
constexpr int16_t kMonthDayBranchCell = 3051;
constexpr int16_t kStemDayCell = 3052;
constexpr int16_t kStemDayPlus6Cell = 3053;
constexpr int16_t kQiDayCell = 3054;
constexpr int16_t kNextQiDayCell = 3055;

/// What the year analysis reports to the driver.
enum class FlowStatus : int16_t {
  Ok,
  AgeBelowOne,  // the year lies before the lunar birth year: nothing written
};

/// Ten-god rank of code 0..9 (0→12 1→13 2→8 3→5 4→6 5→7 6→4 7→10 8→14
/// 9→11); `otherwise` for any other code.
int16_t tenGodRank(int16_t code, int16_t otherwise);

/// Element relation code of a ten-god code: 0,1→5 2,3→2 4,5→4 6,7→3
/// 8,9→1; any other value is returned unchanged.
int16_t elementRelation(int16_t code);

/// Group 0..4 of a ten-god code (比劫 食傷 財 官殺 印); -1 outside 0..9.
int16_t tenGodGroup(int16_t code);

/// Shifted rank of month block cell +5, from the ten-god code `code` (+3)
/// and the relation code `rel` (+8): 2x - 3, where x moves the rank t by
/// 2, 1, 0, -1, -2 (t in 4..8) or -2 .. 2 (t in 10..14) for rel 1..5, and
/// x = rel for any other rank or a rel outside 1..5.
int16_t shiftedRank(int16_t code, int16_t rel);

/// Stem of the 寅 month in a flow year of stem 1..10 (甲/己 → 丙, 乙/庚 →
/// 戊, 丙/辛 → 庚, 丁/壬 → 壬, 戊/癸 → 甲).
int16_t firstMonthStem(int16_t yearStem);

/// Monthly flying star of the 寅 month in a flow year of branch 1..12
/// (子午卯酉 8, 辰戌丑未 5, 寅申巳亥 2).
int16_t firstFlyingStar(int16_t yearBranch);

/// Flow-year stem and branch of a Gregorian year (1984 gives 1, 1).
int16_t flowYearStem(int16_t year);
int16_t flowYearBranch(int16_t year);

/// The year cells 799..842, 863, 864 for Gregorian `year`, and one step of
/// the group counters 866..870.  Returns AgeBelowOne, writing nothing, when
/// year - 1910 - [754] is below 1.  At or beyond the last period's start
/// age the current period is the last one (k = 8).
FlowStatus flowYearValues(Cells bza, int16_t year);

/// The twelve month blocks at 900..1379 from the natal cells and the year
/// cells 801, 802 and 806 (so after flowYearValues).
void buildMonthBlocks(Cells bza);

/// flowYearValues, then buildMonthBlocks when the year was accepted.
FlowStatus analyseFlowYear(Cells bza, int16_t year);

/// Copies the block of solar month 1..12 to cells 1400..1439; another
/// month copies nothing.
void selectMonthBlock(Cells bza, int16_t solarMonth);

/// The solar-term days of Gregorian (year, month): cells 1441..1444, 1447,
/// 1448, 3054, 3055, read through get_term_time.  Returns false when month
/// is December and year + 1 has no table rows (1912..2101) (after the
/// message "年度已超出範圍了.." through io.message; cell 1443 stays 13 and
/// cell 1444 is only decreased by one), else true.  With io.monitor the cells 1440..1449
/// are traced one by one with key pauses.
bool monthTermDays(Cells bza, const LuckIo& io, int16_t year, int16_t month);

/// Day stem and branch of (year, month, day) at noon into cells 3050, 3051
/// (through `rec`, which keeps the previous values when the date cannot be
/// charted), and in 3052 the first day from `day` whose stem is the month
/// stem (cell 1401), 3053 that day + 6.
void monthStemDay(Cells bza, const LuckIo& io, int16_t year, int16_t month,
                  int16_t day, calendar::PillarRecord& rec);

}  // namespace luckgen
