// Chart relation functions: the small rules of Chinese astrology that script
// operations and the flow-period analysis call.  Every function is a pure
// table look-up or short formula on signed 16-bit values, with no state.
//
// Numbering: stems 1..10 (甲..癸, odd = yang), branches 1..12 (子..亥),
// trigrams by their Luo Shu number 1..9 (5 = centre, no trigram).
// Arguments outside a table's range never index outside it: such look-ups
// answer 0 (or "no match") as each contract says.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace relation_tables {

/// Wraps an int to signed 16 bits, the cell arithmetic of the engine.
constexpr int16_t wrap16(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

/// Stem held by branches 0..12 as their main hidden stem (index 0: none).
inline constexpr std::array<int16_t, 13> mainStem = {0, 10, 6, 1, 2, 5, 3, 4, 6, 7, 8, 5, 9};
static_assert(mainStem.size() == 13);

/// Branch-pair tables, indexed 0..12 (index 0 holds 0 in each).
inline constexpr std::array<int16_t, 13> punishment = {0, 4, 8, 9, 1, 5, 3, 7, 11, 6, 10, 2, 12};
inline constexpr std::array<int16_t, 13> clash = {0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
inline constexpr std::array<int16_t, 13> harmony = {0, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
static_assert(punishment.size() == 13 && clash.size() == 13 && harmony.size() == 13);

/// Stem tests, indexed by stem 1..10 (index 0 unused, matches nothing).
inline constexpr std::array<int16_t, 11> blade = {0, 4, 3, 7, 6, 7, 6, 10, 9, 1, 12};
inline constexpr std::array<int16_t, 11> lu = {0, 3, 4, 6, 7, 6, 7, 9, 10, 12, 1};
inline constexpr std::array<int16_t, 11> literary = {0, 6, 7, 9, 10, 9, 10, 12, 1, 3, 4};
inline constexpr std::array<int16_t, 11> noblemanA = {0, 2, 1, 10, 10, 2, 1, 2, 3, 4, 4};
inline constexpr std::array<int16_t, 11> noblemanB = {0, 8, 9, 12, 12, 8, 9, 8, 7, 6, 6};
static_assert(blade.size() == 11 && lu.size() == 11 && literary.size() == 11);
static_assert(noblemanA.size() == 11 && noblemanB.size() == 11);

/// Branch tests, indexed by the first branch 1..12 (index 0 unused).
inline constexpr std::array<int16_t, 13> horse = {0, 3, 12, 9, 6, 3, 12, 9, 6, 3, 12, 9, 6};
inline constexpr std::array<int16_t, 13> robbery = {0, 6, 3, 12, 9, 6, 3, 12, 9, 6, 3, 12, 9};
inline constexpr std::array<int16_t, 13> peach = {0, 10, 7, 4, 1, 10, 7, 4, 1, 10, 7, 4, 1};
inline constexpr std::array<int16_t, 13> lostSpirit = {0, 12, 9, 6, 3, 12, 9, 6, 3, 12, 9, 6, 3};
inline constexpr std::array<int16_t, 13> opposite = {0, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6};
static_assert(horse.size() == 13 && robbery.size() == 13 && peach.size() == 13);
static_assert(lostSpirit.size() == 13 && opposite.size() == 13);

/// Lines of trigrams 0..9 as a 3-bit mask (top 4, middle 2, bottom 1);
/// -1 where there is no trigram (0 and the centre 5).
inline constexpr std::array<int8_t, 10> trigramLines = {-1, 2, 0, 1, 6, -1, 7, 3, 4, 5};
static_assert(trigramLines.size() == 10);

/// Result of trigramChange by the mask of differing lines (top 4, middle 2,
/// bottom 1): none 8, bottom 3, middle 7, middle+bottom 2, top 1,
/// top+bottom 4, top+middle 5, all 6.
inline constexpr std::array<int16_t, 8> changeByMask = {8, 3, 7, 2, 1, 4, 5, 6};
static_assert(changeByMask.size() == 8);

/// Trigram number of each run of three compass sectors (sectors 1-3 north,
/// 4-6 north-east, ... 22-24 north-west).
inline constexpr std::array<int16_t, 8> sectorTrigram = {1, 8, 3, 4, 9, 2, 7, 6};
static_assert(sectorTrigram.size() == 8);

/// Entry `i` of `t`, or `none` when i is outside the table.
template <std::size_t N>
constexpr int at(const std::array<int16_t, N>& t, int16_t i, int none) {
  return (i >= 0 && static_cast<std::size_t>(i) < N) ? t[static_cast<std::size_t>(i)] : none;
}
/// A value no int16_t equals: "the table has no entry here".
inline constexpr int kNoEntry = -100000;

}  // namespace relation_tables

/// Ten-god index 0..9 (kind 3 of the term tables) of stem `t` seen from the
/// day stem `s`: d = t - s, +2 when s is even and t odd, +10 when negative.
/// Pure 16-bit formula; stems outside 1..10 give whatever it computes.
constexpr int16_t tenGod(int16_t s, int16_t t) {
  int16_t d = relation_tables::wrap16(t - s);
  if (s % 2 == 0 && t % 2 != 0) d = relation_tables::wrap16(d + 2);
  if (d < 0) d = relation_tables::wrap16(d + 10);
  return d;
}

/// Main stem 1..10 hidden in branch `b` (1..12); 0 for any other value.
constexpr int16_t mainStemOfBranch(int16_t b) {
  return b >= 1 && b <= 12 ? relation_tables::mainStem[static_cast<std::size_t>(b)] : 0;
}

/// Ten god of the main stem of branch `b` seen from day stem `s`.
constexpr int16_t tenGodOfBranch(int16_t s, int16_t b) { return tenGod(s, mainStemOfBranch(b)); }

/// Three-branch combination by product and sum (both 16-bit): 41..44 the
/// triple harmonies 水 火 木 金, 51..54 the directional meetings 水 火 木 金,
/// 0 otherwise.  Order of the three branches does not matter.
constexpr int16_t branchTrio(int16_t x, int16_t y, int16_t z) {
  using relation_tables::wrap16;
  const int16_t p = wrap16(wrap16(x * y) * z);
  const int16_t q = wrap16(x + y + z);
  struct Rule { int16_t p, q, result; };
  constexpr std::array<Rule, 8> rules = {{{45, 15, 41}, {231, 21, 42}, {384, 24, 43},
                                          {120, 18, 44}, {24, 15, 51}, {336, 21, 52},
                                          {60, 12, 53}, {990, 30, 54}}};
  for (const Rule& r : rules)
    if (r.p == p && r.q == q) return r.result;
  return 0;
}

/// Relation of two branches: 1 刑 (punishment, either way round), 2 沖
/// (clash), 3 合 (six harmony), 0 none; a later rule overrides an earlier
/// one in that order.  Indexes 0..12 use the tables (index 0 holds 0, so
/// branchPair(0, 0) is 3); other values have no entry and match nothing.
constexpr int16_t branchPair(int16_t x, int16_t y) {
  using namespace relation_tables;
  int16_t r = 0;
  if (at(punishment, x, kNoEntry) == y) r = 1;
  if (at(punishment, y, kNoEntry) == x) r = 1;
  if (at(clash, x, kNoEntry) == y) r = 2;
  if (at(harmony, x, kNoEntry) == y) r = 3;
  return r;
}

/// True when `b` is the blade branch (羊刃) of stem `s` (false also for s
/// outside 1..10).
constexpr bool isBladeBranch(int16_t s, int16_t b) {
  return s >= 1 && s <= 10 && relation_tables::blade[static_cast<std::size_t>(s)] == b;
}
/// True when `b` is one of the two nobleman branches (天乙) of stem `s`.
constexpr bool isNoblemanBranch(int16_t s, int16_t b) {
  return s >= 1 && s <= 10 &&
         (relation_tables::noblemanA[static_cast<std::size_t>(s)] == b ||
          relation_tables::noblemanB[static_cast<std::size_t>(s)] == b);
}
/// True when `b` is the prosperity branch (祿神) of stem `s`.
constexpr bool isLuBranch(int16_t s, int16_t b) {
  return s >= 1 && s <= 10 && relation_tables::lu[static_cast<std::size_t>(s)] == b;
}
/// True when `b` is the literary branch (文昌) of stem `s`.
constexpr bool isLiteraryBranch(int16_t s, int16_t b) {
  return s >= 1 && s <= 10 && relation_tables::literary[static_cast<std::size_t>(s)] == b;
}

/// True when `b` is the travelling-horse branch (驛馬) of branch `a`
/// (false also for a outside 1..12).
constexpr bool isHorseBranch(int16_t a, int16_t b) {
  return a >= 1 && a <= 12 && relation_tables::horse[static_cast<std::size_t>(a)] == b;
}
/// True when `b` is the robbery branch (劫煞) of branch `a`.
constexpr bool isRobberyBranch(int16_t a, int16_t b) {
  return a >= 1 && a <= 12 && relation_tables::robbery[static_cast<std::size_t>(a)] == b;
}
/// True when `b` is the peach-blossom branch (咸池) of branch `a`.
constexpr bool isPeachBranch(int16_t a, int16_t b) {
  return a >= 1 && a <= 12 && relation_tables::peach[static_cast<std::size_t>(a)] == b;
}
/// True when `b` is the lost-spirit branch (亡神) of branch `a`.
constexpr bool isLostSpiritBranch(int16_t a, int16_t b) {
  return a >= 1 && a <= 12 && relation_tables::lostSpirit[static_cast<std::size_t>(a)] == b;
}
/// True when `b` is the great-waste branch (大耗, the opposite) of `a`.
constexpr bool isOppositeBranch(int16_t a, int16_t b) {
  return a >= 1 && a <= 12 && relation_tables::opposite[static_cast<std::size_t>(a)] == b;
}

/// True when branch `x` is one of the two void branches (空亡) of the pillar
/// (stem s, branch b): d = b - s, +12 when d <= 0; x is d or d - 1.
constexpr bool isVoidBranch(int16_t s, int16_t b, int16_t x) {
  int16_t d = relation_tables::wrap16(b - s);
  if (d <= 0) d = static_cast<int16_t>(d + 12);
  return x == d || x == d - 1;
}

/// Which lines differ between trigrams m and n (1 top, 2 middle+bottom,
/// 3 bottom, 4 top+bottom, 5 top+middle, 6 all, 7 middle, 8 none);
/// 0 when either is 5 or outside 1..9.
constexpr int16_t trigramChange(int16_t m, int16_t n) {
  using relation_tables::trigramLines;
  if (m < 0 || m > 9 || n < 0 || n > 9) return 0;
  const int a = trigramLines[static_cast<std::size_t>(m)];
  const int b = trigramLines[static_cast<std::size_t>(n)];
  if (a < 0 || b < 0) return 0;
  return relation_tables::changeByMask[static_cast<std::size_t>(a ^ b)];
}

/// Compass sector 1..24 of a whole-degree angle (15-degree sectors counted
/// clockwise, sector 2 centred on north: 353..360 and 1..7); angles 0,
/// negative or above 360 fall into sector 24.  With mode 8 the result is
/// instead the sector's trigram number (1 N, 8 NE, 3 E, 4 SE, 9 S, 2 SW,
/// 7 W, 6 NW); any other mode gives the sector.
constexpr int16_t mountainOf(int16_t angle, int16_t mode) {
  int16_t sector = 24;
  if (angle >= 1 && angle <= 7)
    sector = 2;
  else if (angle >= 8 && angle <= 360)
    sector = static_cast<int16_t>(((angle - 8) / 15 + 2) % 24 + 1);  // 353..360 -> 2
  return mode == 8 ? relation_tables::sectorTrigram[static_cast<std::size_t>((sector - 1) / 3)]
                   : sector;
}

}  // namespace engine
