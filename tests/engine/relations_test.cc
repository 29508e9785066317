#include "engine/relations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace engine {
namespace {

// The functions are usable at compile time.
static_assert(tenGod(1, 2) == 1);
static_assert(branchTrio(5, 9, 1) == 41);
static_assert(mountainOf(360, 0) == 2);

struct Case2 {
  int16_t a, b, want;
};
struct Case3 {
  int16_t a, b, c, want;
};

TEST(TenGod, Examples) {
  const Case2 cases[] = {{1, 2, 1}, {2, 1, 1}, {3, 1, 8}, {4, 1, 9}, {1, 1, 0},
                         {1, 10, 9}, {10, 1, 3}, {2, 9, 9}, {1, 3, 2}};
  for (const Case2& c : cases) EXPECT_EQ(tenGod(c.a, c.b), c.want) << c.a << "," << c.b;
}

// Every pair of stems against the five-element reading of the ten gods:
// element 0 wood .. 4 water, two stems each; the relation of the elements
// picks the pair of gods and equal polarity picks the first of the pair.
TEST(TenGod, AgreesWithElementCycleForAllStems) {
  for (int16_t s = 1; s <= 10; ++s) {
    for (int16_t t = 1; t <= 10; ++t) {
      const int es = (s - 1) / 2, et = (t - 1) / 2;
      const int rel = (et - es + 5) % 5;  // 0 same, 1 I produce, 2 I control, 3 controls me, 4 produces me
      const int want = 2 * rel + ((s % 2) == (t % 2) ? 0 : 1);
      EXPECT_EQ(tenGod(s, t), want) << s << "," << t;
    }
  }
}

TEST(TenGod, OutOfRangeStemsFollowTheFormula) {
  EXPECT_EQ(tenGod(0, 0), 0);
  EXPECT_EQ(tenGod(1, 20), 19);
  EXPECT_EQ(tenGod(-32768, 32767), 1);  // 16-bit wrap: d = -1, then +2 (even, odd)
}

TEST(MainStemOfBranch, TableAndOutOfRange) {
  const int16_t want[13] = {0, 10, 6, 1, 2, 5, 3, 4, 6, 7, 8, 5, 9};
  for (int16_t b = 0; b <= 12; ++b) EXPECT_EQ(mainStemOfBranch(b), want[b]) << b;
  for (int16_t b : {-1, 13, 32767, -32768}) EXPECT_EQ(mainStemOfBranch(b), 0) << b;
}

TEST(TenGodOfBranch, UsesMainStem) {
  EXPECT_EQ(tenGodOfBranch(1, 1), 9);   // 子 holds 癸: 正印 of 甲
  EXPECT_EQ(tenGodOfBranch(1, 3), 0);   // 寅 holds 甲
  EXPECT_EQ(tenGodOfBranch(7, 7), 7);   // 午 holds 丁: yin fire over yang metal, 正官
  EXPECT_EQ(tenGodOfBranch(1, 0), tenGod(1, 0));  // no main stem: stem 0
}

TEST(BranchTrio, Examples) {
  const Case3 cases[] = {{5, 9, 1, 41}, {1, 5, 9, 41}, {1, 5, 10, 0}, {3, 7, 11, 42},
                         {12, 4, 8, 43}, {6, 10, 2, 44}, {12, 1, 2, 51}, {6, 7, 8, 52},
                         {3, 4, 5, 53},  {9, 10, 11, 54}, {0, 0, 0, 0}, {1, 1, 1, 0}};
  for (const Case3& c : cases)
    EXPECT_EQ(branchTrio(c.a, c.b, c.c), c.want) << c.a << "," << c.b << "," << c.c;
}

// Among branches 1..12 exactly the eight sets (in any order) match.
TEST(BranchTrio, ExactlyTheEightSetsOverAllTriples) {
  struct Set {
    std::array<int16_t, 3> members;
    int16_t result;
  };
  const Set sets[] = {{{1, 5, 9}, 41}, {{3, 7, 11}, 42}, {{4, 8, 12}, 43}, {{2, 6, 10}, 44},
                      {{1, 2, 12}, 51}, {{6, 7, 8}, 52}, {{3, 4, 5}, 53}, {{9, 10, 11}, 54}};
  for (int16_t x = 1; x <= 12; ++x)
    for (int16_t y = 1; y <= 12; ++y)
      for (int16_t z = 1; z <= 12; ++z) {
        std::array<int16_t, 3> t = {x, y, z};
        std::sort(t.begin(), t.end());
        int16_t want = 0;
        for (const Set& s : sets)
          if (s.members == t) want = s.result;
        ASSERT_EQ(branchTrio(x, y, z), want) << x << "," << y << "," << z;
      }
}

TEST(BranchPair, Examples) {
  const Case2 cases[] = {{1, 4, 1},  {4, 1, 1},  {5, 5, 1},  {7, 7, 1},  {10, 10, 1},
                         {12, 12, 1}, {1, 7, 2}, {3, 12, 3}, {1, 3, 0},  {0, 0, 3},
                         {3, 6, 1},  {6, 9, 3} /* 刑 and 合: 合 wins */,  {1, 2, 3},  {2, 8, 2},  {3, 9, 2},
                         {1, 1, 0}};
  for (const Case2& c : cases) EXPECT_EQ(branchPair(c.a, c.b), c.want) << c.a << "," << c.b;
}

TEST(BranchPair, SymmetricOverBranches) {
  for (int16_t x = 1; x <= 12; ++x)
    for (int16_t y = 1; y <= 12; ++y) EXPECT_EQ(branchPair(x, y), branchPair(y, x)) << x << "," << y;
}

TEST(BranchPair, OutOfRangeHasNoEntry) {
  for (int16_t x : {-1, 13, 100, 32767, -32768})
    for (int16_t y = -1; y <= 13; ++y) {
      EXPECT_EQ(branchPair(x, y), 0) << x << "," << y;
      EXPECT_EQ(branchPair(y, x), 0) << y << "," << x;
    }
}

using StemTest = bool (*)(int16_t, int16_t);

// Each test is 1 for exactly the listed branches of each stem.
TEST(StemTests, TablesForAllStemsAndBranches) {
  struct Row {
    const char* name;
    StemTest fn;
    std::array<std::array<int16_t, 2>, 10> hits;  // 0 = no second branch
  };
  const Row rows[] = {
      {"blade", isBladeBranch, {{{4, 0}, {3, 0}, {7, 0}, {6, 0}, {7, 0}, {6, 0}, {10, 0}, {9, 0}, {1, 0}, {12, 0}}}},
      {"lu", isLuBranch, {{{3, 0}, {4, 0}, {6, 0}, {7, 0}, {6, 0}, {7, 0}, {9, 0}, {10, 0}, {12, 0}, {1, 0}}}},
      {"literary", isLiteraryBranch, {{{6, 0}, {7, 0}, {9, 0}, {10, 0}, {9, 0}, {10, 0}, {12, 0}, {1, 0}, {3, 0}, {4, 0}}}},
      {"nobleman", isNoblemanBranch, {{{2, 8}, {1, 9}, {10, 12}, {10, 12}, {2, 8}, {1, 9}, {2, 8}, {3, 7}, {4, 6}, {4, 6}}}},
  };
  for (const Row& r : rows)
    for (int16_t s = 1; s <= 10; ++s)
      for (int16_t b = -1; b <= 13; ++b) {
        const auto& h = r.hits[s - 1];
        const int16_t want = (b == h[0] || (h[1] != 0 && b == h[1])) ? 1 : 0;
        EXPECT_EQ(r.fn(s, b), want) << r.name << " " << s << "," << b;
      }
}

TEST(StemTests, NoblemanExamples) {
  EXPECT_EQ(isNoblemanBranch(8, 7), 1);
  EXPECT_EQ(isNoblemanBranch(8, 8), 0);
}

TEST(StemTests, StemOutOfRangeIsZero) {
  for (StemTest fn : {isBladeBranch, isLuBranch, isLiteraryBranch, isNoblemanBranch})
    for (int16_t s : {0, 11, -1, 32767, -32768})
      for (int16_t b = -1; b <= 13; ++b) EXPECT_EQ(fn(s, b), 0) << s << "," << b;
}

TEST(BranchTests, TablesForAllBranches) {
  struct Row {
    const char* name;
    StemTest fn;
    std::array<int16_t, 12> hit;
  };
  const Row rows[] = {
      {"horse", isHorseBranch, {3, 12, 9, 6, 3, 12, 9, 6, 3, 12, 9, 6}},
      {"robbery", isRobberyBranch, {6, 3, 12, 9, 6, 3, 12, 9, 6, 3, 12, 9}},
      {"peach", isPeachBranch, {10, 7, 4, 1, 10, 7, 4, 1, 10, 7, 4, 1}},
      {"lostSpirit", isLostSpiritBranch, {12, 9, 6, 3, 12, 9, 6, 3, 12, 9, 6, 3}},
      {"opposite", isOppositeBranch, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
  };
  for (const Row& r : rows) {
    for (int16_t a = 1; a <= 12; ++a)
      for (int16_t b = -1; b <= 13; ++b)
        EXPECT_EQ(r.fn(a, b), b == r.hit[a - 1] ? 1 : 0) << r.name << " " << a << "," << b;
    for (int16_t a : {0, 13, -1, 32767})
      for (int16_t b = -1; b <= 13; ++b) EXPECT_EQ(r.fn(a, b), 0) << r.name << " " << a << "," << b;
  }
}

TEST(IsVoidBranch, Examples) {
  const Case3 cases[] = {{10, 12, 1, 1}, {10, 12, 2, 1}, {10, 12, 3, 0}, {1, 1, 12, 1},
                         {1, 1, 11, 1},  {1, 1, 10, 0},  {1, 11, 10, 1}, {1, 11, 9, 1},
                         {1, 11, 11, 0}};
  for (const Case3& c : cases)
    EXPECT_EQ(isVoidBranch(c.a, c.b, c.c), c.want) << c.a << "," << c.b << "," << c.c;
}

// For each of the sixty pillars the void branches are the two that its
// ten-day cycle (from its 甲 pillar) leaves out.
TEST(IsVoidBranch, AllSixtyPillars) {
  for (int16_t s = 1; s <= 10; ++s)
    for (int16_t b = 1; b <= 12; ++b) {
      if (s % 2 != b % 2) continue;
      const int start = ((b - (s - 1)) % 12 + 12 - 1) % 12;  // 0-based branch of the 甲 pillar
      for (int16_t x = 1; x <= 12; ++x) {
        const int offset = ((x - 1) - start + 12) % 12;
        EXPECT_EQ(isVoidBranch(s, b, x), offset >= 10 ? 1 : 0) << s << "," << b << "," << x;
      }
    }
}

TEST(TrigramChange, Examples) {
  const Case2 cases[] = {{1, 1, 8}, {1, 9, 6}, {6, 2, 6}, {2, 8, 1}, {2, 3, 3},
                         {2, 1, 7}, {2, 7, 2}, {2, 9, 4}, {2, 4, 5}};
  for (const Case2& c : cases) EXPECT_EQ(trigramChange(c.a, c.b), c.want) << c.a << "," << c.b;
}

TEST(TrigramChange, PropertiesOverAllTrigrams) {
  const int16_t trigrams[] = {1, 2, 3, 4, 6, 7, 8, 9};
  for (int16_t m : trigrams)
    for (int16_t n : trigrams) {
      EXPECT_EQ(trigramChange(m, n), trigramChange(n, m));
      EXPECT_EQ(trigramChange(m, n) == 8, m == n) << m << "," << n;
      EXPECT_GE(trigramChange(m, n), 1);
      EXPECT_LE(trigramChange(m, n), 8);
    }
  // From one trigram every result 1..8 is reached exactly once.
  for (int16_t m : trigrams) {
    int seen = 0;
    for (int16_t n : trigrams) seen |= 1 << trigramChange(m, n);
    EXPECT_EQ(seen, 0x1FE) << m;
  }
}

TEST(TrigramChange, CentreAndOutOfRangeAreZero) {
  for (int16_t bad : {5, 0, 10, -1, 32767, -32768})
    for (int16_t n = 0; n <= 10; ++n) {
      EXPECT_EQ(trigramChange(bad, n), 0) << bad << "," << n;
      EXPECT_EQ(trigramChange(n, bad), 0) << n << "," << bad;
    }
}

TEST(MountainOf, Examples) {
  const Case2 cases[] = {{0, 0, 24},  {360, 0, 2}, {337, 8, 6}, {338, 8, 1}, {22, 0, 3},
                         {23, 0, 4},  {1, 0, 2},   {7, 0, 2},   {353, 0, 2}, {352, 0, 1},
                         {338, 0, 1}, {337, 0, 24}, {323, 0, 24}, {-1, 0, 24}, {361, 0, 24},
                         {32767, 8, 6}, {-32768, 8, 6}, {180, 8, 9}, {90, 8, 3}, {90, 3, 8}};
  for (const Case2& c : cases) EXPECT_EQ(mountainOf(c.a, c.b), c.want) << c.a << "," << c.b;
}

// Walking the compass from 338 degrees round to 337, each sector holds
// fifteen consecutive degrees and the trigram follows every third sector.
TEST(MountainOf, SectorsOfFifteenDegreesClockwise) {
  const int16_t trigramOfRun[8] = {1, 8, 3, 4, 9, 2, 7, 6};
  for (int step = 0; step < 360; ++step) {
    int angle = 338 + step;
    if (angle > 360) angle -= 360;
    const int16_t sector = static_cast<int16_t>(step / 15 + 1);
    EXPECT_EQ(mountainOf(static_cast<int16_t>(angle), 0), sector) << angle;
    EXPECT_EQ(mountainOf(static_cast<int16_t>(angle), 8), trigramOfRun[(sector - 1) / 3]) << angle;
  }
}

}  // namespace
}  // namespace engine
