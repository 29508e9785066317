// Out-of-range arguments, as LUCKGEN's STAR and MAP files can give them:
// every lookup and conversion answers within its table (the sanitizer build
// checks the memory side) and refuses what it cannot place.
#include <gtest/gtest.h>

#include "calendar/convert.h"
#include "calendar/luck.h"
#include "calendar/pillars.h"
#include "calendar/tables.h"

namespace {


constexpr int16_t kOdd[] = {-32768, -13, -1, 0, 1, 2, 12, 13, 31, 32, 99, 100, 1911, 32767};

TEST(BadInput, LookupsAnswerZeroOutsideTheirFields) {
  for (int16_t v : kOdd) {
    char leap = '1';
    const int16_t size = calendar::nl_month_size(4, v, leap);
    EXPECT_EQ(leap, '0');  // 1915 has no leap month
    // A month number that no entry holds reads as a hidden month (29 days
    // outside the big-month years).
    if (v < 1 || v > 12) {
      EXPECT_EQ(size, 29) << v;
    } else {
      EXPECT_TRUE(size == 29 || size == 30) << v;
    }
    // 立春 1961: "0409", 雨水: "1905".
    const std::string_view row = calendar::jcRow(50);
    EXPECT_EQ(calendar::termTime(row, v, 2, 0), v == 0 ? 4 : (v == 1 ? 19 : 0)) << v;
    EXPECT_EQ(calendar::termTime(row, 0, 2, v), v == 0 ? 4 : (v == 1 ? 9 : 0)) << v;
    if (v < 1 || v > 12) {
      EXPECT_EQ(calendar::termTime(row, 0, v, 0), 0) << v;
    }
    EXPECT_TRUE(calendar::nlEntry(calendar::nlRow(50), v).empty() == (v < 1 || v > 12));
    EXPECT_EQ(calendar::jcField(calendar::jcRow(50), v, 0) != 0, v >= 0 && v <= 23) << v;
  }
}

TEST(BadInput, LunarDatesOutsideTheTableAreRefused) {
  for (int16_t y : kOdd)
    for (int16_t m : kOdd)
      for (int16_t d : kOdd)
        for (int16_t leap : {int16_t(-1), int16_t(0), int16_t(1), int16_t(2)}) {
          calendar::RocDate out{7, 7, 7};
          const bool ok = calendar::gregorianOfLunar(y, m, d, leap, out);
          if (!ok) {
            ASSERT_TRUE(out.year == 7 && out.month == 7 && out.day == 7);
          } else {
            ASSERT_TRUE(y >= 1 && y <= calendar::kLastTableYear && m >= 1 && m <= 12 && d >= 1 && d <= 30 &&
                        (leap == 0 || leap == 1))
                << y << "/" << m << "/" << d << " leap " << leap;
            calendar::LunarDate back;
            ASSERT_TRUE(calendar::lunarOfGregorian(calendar::nlRow(out.year), out.year,
                                                   out.month, out.day, back));
            ASSERT_TRUE(back.year == y && back.month == m && back.day == d && back.leap == leap);
          }
        }
}

}  // namespace
