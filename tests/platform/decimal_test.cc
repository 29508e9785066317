// The decimal conversions of the suite's files and arguments.
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Atoi16, DosAtoiInSixteenBits) {
  struct Case {
    const char* s;
    int16_t v;
    // Tells a parsed number from none at all, since "x12" and "-" also give 0.
    bool digits;
  } cases[] = {{"  42abc", 42, true}, {"-7", -7, true},     {"+5", 5, true},
               {"x12", 0, false},     {"", 0, false},       {"-", 0, false},
               {"32767", 32767, true}, {"32768", -32768, true},
               {"65537", 1, true},    {"-32768", -32768, true}, {"\t\n 9", 9, true},
               // 10^20 - 1 is 0xFFFF in its low 16 bits.
               {"99999999999999999999", -1, true}};
  // Values beyond 16 bits wrap rather than saturate: 65537 - 65536 leaves 1, and 32768 becomes
  // -32768.
  for (const Case& c : cases) {
    bool digits = false;
    EXPECT_EQ(platform::atoi16(c.s, &digits), c.v) << c.s;
    EXPECT_EQ(digits, c.digits) << c.s;
  }
}

TEST(FormatInt, RightAlignedAsPrintfPercentStarD) {
  struct Case {
    // The width is a minimum: 1234 in width 3 keeps its four characters, and a minus sign counts
    // towards it.
    int v, width;
    const char* text;
  } cases[] = {{0, 0, "0"},     {7, 3, "  7"},   {-7, 3, " -7"},          {1234, 3, "1234"},
               {-32768, 0, "-32768"}, {32767, 6, " 32767"}, {-2147483647 - 1, 0, "-2147483648"}};
  for (const Case& c : cases) {
    // The longest unpadded result, -2147483648, takes 11 characters. The returned length bounds
    // the string, so the check needs no terminator.
    char buf[12];
    EXPECT_EQ(std::string(buf, size_t(platform::formatInt(c.v, c.width, buf))), c.text) << c.v;
  }
}

}  // namespace
