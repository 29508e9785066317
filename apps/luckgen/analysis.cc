#include "apps/luckgen/analysis.h"

#include <array>
#include <cstdio>
#include <string>

#include "apps/luckgen/lookups.h"
#include "engine/relations.h"
#include "platform/big5.h"

namespace luckgen {
namespace {

using engine::relation_tables::wrap16;

constexpr int16_t s16(int v) { return wrap16(v); }

// Natal cells.
constexpr int16_t kYearBranch = 2, kMonthBranch = 4, kDayStem = 5, kDayBranch = 6,
                  kHourStem = 7, kHourBranch = 8;

// Ten-god rank by code 0..9.
constexpr std::array<int16_t, 10> kRank = {12, 13, 8, 5, 6, 7, 4, 10, 14, 11};
static_assert(kRank.size() == 10);

// Leading branches of the combinations, by code - 41 (三合 子 午 卯 酉) and by
// code - 51 (會方 亥 巳 寅 申); the order of water, fire, wood, metal.
constexpr std::array<int16_t, 4> kTrineLead = {1, 7, 4, 10};
constexpr std::array<int16_t, 4> kMeetingLead = {12, 6, 3, 9};

/// v reduced by n while above n (the analysis' "less 10 while above 10").
int16_t reduceAbove(int v, int n) {
  if (v > n) v = (v - 1) % n + 1;  // [1, n]
  return s16(v);
}

int16_t cell(Cells bza, int i) { return bza[static_cast<size_t>(i)]; }
void setCell(Cells bza, int i, int v) { bza[static_cast<size_t>(i)] = s16(v); }

/// The month's cells 1440..1449 for the monitor: "節條:", then one line a
/// cell, each waiting for a key (on the screen at column 50 of row 24, the
/// cursor put back after it), then the press-any-key pause.
void traceMonthCells(Cells bza, engine::Engine& e) {
  e.traceOut(big5::lit<"節條:\n">);
  engine::Monitor* screen = e.traceScreen();
  for (int c = kSolarMonthCell; c <= kSolarMonthCell + 9; ++c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "bza[%d]=%d(hit..)\n", c, cell(bza, c));
    engine::Monitor::Place back{};
    if (screen) {
      back = screen->where();
      screen->moveTo({50, 24});
    }
    e.traceOut(buf);
    if (e.screen) e.screen->waitKey();
    if (screen) screen->moveTo(back);
  }
  e.pause();
}

}  // namespace

int16_t tenGodRank(int16_t code, int16_t otherwise) {
  return code >= 0 && code <= 9 ? kRank[static_cast<size_t>(code)] : otherwise;
}

int16_t elementRelation(int16_t code) {
  switch (code) {
    case 0: case 1: return 5;
    case 2: case 3: return 2;
    case 4: case 5: return 4;
    case 6: case 7: return 3;
    case 8: case 9: return 1;
    default: return code;
  }
}

int16_t tenGodGroup(int16_t code) { return code >= 0 && code <= 9 ? s16(code / 2) : -1; }

int16_t shiftedRank(int16_t code, int16_t rel) {
  const int16_t t = tenGodRank(code, code);
  int x = rel;
  if (rel >= 1 && rel <= 5) {
    if (t >= 4 && t <= 8) x = t + 3 - rel;         // t + 2 .. t - 2
    else if (t >= 10 && t <= 14) x = t - 3 + rel;  // t - 2 .. t + 2
  }
  return s16(2 * x - 3);
}

int16_t firstMonthStem(int16_t yearStem) {
  // 甲己 → 丙, 乙庚 → 戊, 丙辛 → 庚, 丁壬 → 壬, 戊癸 → 甲.
  const int k = ((yearStem - 1) % 5 + 5) % 5;  // [0, 4]
  return s16(reduceAbove(2 * k + 3, 10));
}

int16_t firstFlyingStar(int16_t yearBranch) {
  // 子卯午酉 (1 mod 3) 8, 丑辰未戌 (2 mod 3) 5, 寅巳申亥 (0 mod 3) 2.
  constexpr std::array<int16_t, 3> byRest = {2, 8, 5};
  return byRest[static_cast<size_t>(((yearBranch % 3) + 3) % 3)];
}

int16_t flowYearStem(int16_t year) { return reduceAbove(((year % 10) + 10) % 10 + 7, 10); }
int16_t flowYearBranch(int16_t year) { return reduceAbove(((year % 12) + 12) % 12 + 9, 12); }

FlowStatus flowYearValues(Cells bza, int16_t year) {
  const int16_t age = s16(year - 1910 - cell(bza, kLunarBirthYearCell));
  if (age < 1) return FlowStatus::AgeBelowOne;

  // The current major-luck period: the one before the first that starts
  // later than the age; the last one when none does.
  int16_t p = kLuckPeriods - 1;
  for (int16_t k = 0; k < kLuckPeriods; ++k) {
    if (cell(bza, kFirstLuckCell + kLuckStride * k) > age) {
      p = s16(k - 1);
      break;
    }
  }
  setCell(bza, kLuckIndexCell, p);
  for (int i = 0; i < 4; ++i) setCell(bza, kLuckValuesCell + i, cell(bza, 302 + kLuckStride * p + i));

  const int16_t dayStem = cell(bza, kDayStem);
  const int16_t flowStem = flowYearStem(year);
  const int16_t flow = flowYearBranch(year);
  setCell(bza, kRocYearCell, year - 1911);
  setCell(bza, kAgeCell, age);
  setCell(bza, kFlowStemCell, flowStem);
  setCell(bza, kFlowBranchCell, flow);
  setCell(bza, 803, engine::tenGod(dayStem, flowStem));
  setCell(bza, 804, engine::tenGodOfBranch(dayStem, flow));

  const int16_t luck = cell(bza, kLuckBranchCell);
  const std::array<int16_t, 5> branches = {cell(bza, kYearBranch), cell(bza, kMonthBranch),
                                           cell(bza, kDayBranch), cell(bza, kHourBranch), luck};
  for (int i = 0; i < 5; ++i) setCell(bza, 810 + i, engine::branchPair(flow, branches[size_t(i)]));
  int out = 815;
  for (size_t i = 0; i < 5; ++i)
    for (size_t j = i + 1; j < 5; ++j)
      setCell(bza, out++, engine::branchTrio(flow, branches[i], branches[j]));  // 815..824

  const int16_t yearBranch = cell(bza, kYearBranch), dayBranch = cell(bza, kDayBranch);
  setCell(bza, 825, engine::isNoblemanBranch(dayStem, flow));
  setCell(bza, 826, engine::isLuBranch(dayStem, flow));
  setCell(bza, 827, engine::isHorseBranch(dayBranch, flow));
  setCell(bza, 828, engine::isVoidBranch(dayStem, dayBranch, flow));
  setCell(bza, 829, engine::isBladeBranch(dayStem, flow));
  setCell(bza, 830, engine::isLiteraryBranch(dayStem, flow));
  setCell(bza, 831, engine::isPeachBranch(yearBranch, flow));
  setCell(bza, 832, engine::isLostSpiritBranch(dayBranch, flow));
  setCell(bza, 833, engine::isOppositeBranch(yearBranch, flow));

  // 835: the year's element relation against the group counters, which
  // count the luck periods' ten gods from period to period.
  const int16_t luckGroup = tenGodGroup(cell(bza, kLuckTenGodCell));
  if (luckGroup >= 0)
    setCell(bza, kGroupCounterCell + luckGroup, cell(bza, kGroupCounterCell + luckGroup) + 1);
  const int16_t c = cell(bza, 803);
  int16_t relation = c;
  const int16_t g = tenGodGroup(c);
  if (g >= 0) {
    constexpr std::array<int, 5> steps = {1, -1, 2, 3, 0};  // results 1..5
    for (size_t i = 0; i < steps.size(); ++i) {
      const int group = ((g + steps[i]) % 5 + 5) % 5;
      if (cell(bza, kGroupCounterCell + group) != 0) {
        relation = s16(int(i) + 1);
        break;
      }
    }
  }
  setCell(bza, 835, relation);

  int stars = 0;
  for (int i = 825; i <= 833; ++i) stars += cell(bza, i);
  setCell(bza, 840, stars);
  int harm = 0;
  for (int i = 810; i <= 814; ++i) {
    if (cell(bza, i) == 1) harm |= 1;
    if (cell(bza, i) == 2) harm |= 2;
  }
  setCell(bza, 841, harm);

  // Combination scan over 815..824.
  int16_t sum = 0, flag = 0;
  for (int i = 815; i <= 824; ++i) {
    const int16_t v = cell(bza, i);
    sum = s16(sum + v);
    if (v > 50 && v <= 54) {
      flag = 2;
      setCell(bza, 838, engine::tenGodOfBranch(dayStem, kMeetingLead[size_t(v - 51)]));
    }
    if (v > 40 && v < 45) {
      flag = flag == 2 ? 3 : 1;
      setCell(bza, 837, engine::tenGodOfBranch(dayStem, kTrineLead[size_t(v - 41)]));
    }
  }
  setCell(bza, 842, sum);
  setCell(bza, 836, flag);

  setCell(bza, 863, tenGodRank(c, cell(bza, 863)));
  setCell(bza, 864, cell(bza, 863) + cell(bza, 835));
  return FlowStatus::Ok;
}

void buildMonthBlocks(Cells bza) {
  const int16_t dayStem = cell(bza, kDayStem);
  const int16_t flowStem = cell(bza, kFlowStemCell);
  const int16_t flow = cell(bza, kFlowBranchCell);
  const int16_t luck = cell(bza, kLuckBranchCell);
  const int16_t yearB = cell(bza, kYearBranch), monthB = cell(bza, kMonthBranch),
                dayB = cell(bza, kDayBranch), hourB = cell(bza, kHourBranch);
  const int16_t stem0 = firstMonthStem(flowStem);
  int16_t star = firstFlyingStar(flow);

  // Pairs of +26..+39: year, month, day, hour, luck and flow branches.
  const std::array<int16_t, 6> b = {yearB, monthB, dayB, hourB, luck, flow};
  struct Pair { uint8_t x, y; };
  constexpr std::array<Pair, 14> trioPairs = {{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                               {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                               {2, 3}, {2, 4}, {2, 5},
                                               {3, 4}, {3, 5}}};

  for (int m = 0; m < kMonthBlockCount; ++m) {
    const int base = kMonthBlocksCell + kMonthBlockSize * m;
    const int16_t stem = reduceAbove(stem0 + m, 10);
    const int16_t branch = s16((m + 2) % 12 + 1);  // 寅 (3) .. 子 (1), 丑 (2)
    const int16_t godOfYear = engine::tenGod(flowStem, stem);
    const int16_t branchGod = engine::tenGod(flowStem, engine::mainStemOfBranch(branch));
    setCell(bza, base + 0, 0);
    setCell(bza, base + 1, stem);
    setCell(bza, base + 2, branch);
    setCell(bza, base + 3, engine::tenGod(dayStem, stem));
    setCell(bza, base + 4, engine::tenGodOfBranch(dayStem, branch));
    setCell(bza, base + 7, star);
    setCell(bza, base + 8, elementRelation(godOfYear));
    setCell(bza, base + 5, shiftedRank(cell(bza, base + 3), cell(bza, base + 8)));
    setCell(bza, base + 9, godOfYear);
    setCell(bza, base + 10, branchGod);
    setCell(bza, base + 11, elementRelation(branchGod));
    setCell(bza, base + 12, engine::tenGod(cell(bza, kHourStem), stem));
    setCell(bza, base + 13, engine::tenGod(stem, flowStem));
    setCell(bza, base + 14, engine::tenGod(engine::mainStemOfBranch(branch),
                                          engine::mainStemOfBranch(flow)));
    setCell(bza, base + 15, engine::isVoidBranch(dayStem, dayB, branch));
    setCell(bza, base + 16, engine::isNoblemanBranch(dayStem, branch));
    setCell(bza, base + 17, engine::isLuBranch(dayStem, branch));
    setCell(bza, base + 18, engine::isHorseBranch(dayB, branch));
    setCell(bza, base + 19, engine::isBladeBranch(dayStem, branch));
    for (int i = 0; i < 4; ++i) setCell(bza, base + 20 + i, engine::branchPair(branch, b[size_t(i)]));
    setCell(bza, base + 24, engine::branchPair(branch, luck));
    setCell(bza, base + 25, engine::branchPair(branch, flow));
    for (size_t i = 0; i < trioPairs.size(); ++i)
      setCell(bza, base + 26 + int(i),
              engine::branchTrio(branch, b[trioPairs[i].x], b[trioPairs[i].y]));
    star = star == 1 ? 9 : s16(star - 1);
  }
}

FlowStatus analyseFlowYear(Cells bza, int16_t year) {
  const FlowStatus s = flowYearValues(bza, year);
  if (s == FlowStatus::Ok) buildMonthBlocks(bza);
  return s;
}

void selectMonthBlock(Cells bza, int16_t solarMonth) {
  if (solarMonth < 1 || solarMonth > kMonthBlockCount) return;
  const int from = kMonthBlocksCell + kMonthBlockSize * (solarMonth - 1);
  for (int i = 0; i < kMonthBlockSize; ++i) setCell(bza, kMonthCopyCell + i, cell(bza, from + i));
}

bool monthTermDays(Cells bza, const LuckIo& io, int16_t year, int16_t month) {
  bool found = true;
  int16_t termMonth = s16(cell(bza, kSolarMonthCell) + 1);
  if (termMonth == 13) termMonth = 1;
  setCell(bza, kTermMonthCell, termMonth);
  setCell(bza, kJieNumberCell, month == 1 ? 23 : 2 * month - 3);
  setCell(bza, kQiNumberCell, month == 1 ? 24 : 2 * month - 2);
  setCell(bza, kTermDayCell, get_term_time(io, year, 0, month, 0));
  setCell(bza, kQiDayCell, get_term_time(io, year, 1, month, 0));

  const int16_t next = s16(termMonth + 1);
  setCell(bza, kNextMonthCell, next);
  if (next <= 12) {
    setCell(bza, kLastDayCell, get_term_time(io, year, 0, s16(month + 1), 0));
    setCell(bza, kNextQiDayCell, get_term_time(io, year, 1, s16(month + 1), 0));
  } else if (year + 1 >= calendar::kFirstTableGregorian && year + 1 <= calendar::kLastTableGregorian) {
    setCell(bza, kNextMonthCell, 1);
    setCell(bza, kLastDayCell, get_term_time(io, s16(year + 1), 0, 1, 0));
  } else {
    if (io.message) io.message(big5::lit<"年度已超出範圍了..">);
    found = false;
  }
  setCell(bza, kLastDayCell, cell(bza, kLastDayCell) - 1);
  if (io.monitor && io.engine) traceMonthCells(bza, *io.engine);
  return found;
}

void monthStemDay(Cells bza, const LuckIo& io, int16_t year, int16_t month,
                  int16_t day, calendar::PillarRecord& rec) {
  date_to_chart(io, year, month, day, 12, rec);
  setCell(bza, kMonthDayStemCell, rec.pillars.dayStem);
  setCell(bza, kMonthDayBranchCell, rec.pillars.dayBranch);
  const int16_t monthStem = cell(bza, kMonthCopyCell + 1);
  int16_t s = cell(bza, kMonthDayStemCell);
  for (int i = 0; i < 10; ++i) {
    if (s == monthStem) {
      setCell(bza, kStemDayCell, day + i);
      setCell(bza, kStemDayPlus6Cell, cell(bza, kStemDayCell) + 6);
      return;
    }
    s = s16(s % 10 + 1);
  }
}

}  // namespace luckgen
