#include "engine/script_line.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct OperandCase {
  const char* code;
  int16_t termgen, luckgen;
};

TEST(ParseOperand, BothTables) {
  const OperandCase cases[] = {
      {"000", 0, 0},        {"999", 999, 999},    {"A00", 1000, 1000}, {"Q84", 2684, 2684},
      {"Q98", 2698, 2698},  {"n99", 4999, 4999},  {"Z9 ", 359, 359},   {"B5 ", 115, 115},
      {"A05", 1005, 1005},  {"a00", 3600, 3600},  {"12 ", 12, 12},     {"5  ", 5, 5},
      {"1 5", 1, 1},        {"   ", 0, 0},        {" 12", 0, 12},      {"  5", 0, 0},
      {"o12", 12, 5012},    {"o99", 99, 5099},    {"[12", 12, 12},     {"`07", 7, 7},
      {"p05", 5, 5},        {"~3 ", 3, 3},        {"-12", 0, 12},      {":12", 0, 12},
      {"\xA5\xD2 ", 0, 0},  {"\x80" "12", 0, 12}, {"A-5", 10, 10},     {"[-5", -5, 0},
      {"", 0, 0},           {"7", 7, 7},
  };
  for (const OperandCase& c : cases) {
    EXPECT_EQ(parseOperand(c.code, OperandRule::DropOtherFirst), c.termgen) << '"' << c.code << '"';
    EXPECT_EQ(parseOperand(c.code, OperandRule::OtherFirstAsZero), c.luckgen) << '"' << c.code << '"';
  }
}

TEST(ParseOperand, LettersAndDigitsReachEveryCell) {
  // Three digits for 0..999 and a letter with two digits for 1000..4999.
  for (int v = 0; v < 5000; ++v) {
    std::string code;
    if (v < 1000) {
      code = std::to_string(v);
    } else {
      const int prefix = v / 100;
      code = std::string(1, prefix < 36 ? char('A' + prefix - 10) : char('a' + prefix - 36));
      code += char('0' + v / 10 % 10);
      code += char('0' + v % 10);
    }
    ASSERT_EQ(parseOperand(code, OperandRule::DropOtherFirst), v) << code;
  }
}

TEST(LabelNumber, ColumnsTwoToFive) {
  EXPECT_EQ(labelNumber("L0012"), 12);
  EXPECT_EQ(labelNumber("L  12"), 12);
  EXPECT_EQ(labelNumber("LEND"), 0);
  EXPECT_EQ(labelNumber("L"), 0);
  EXPECT_EQ(labelNumber("L123456"), 1234);  // column 6 on is not the label
  EXPECT_EQ(labelNumber("L-3"), -3);
}

std::string groups(const ScriptLine& l) {
  std::string s;
  for (int g = 0; g < kGroups; ++g)
    s += std::string(1, l.op[g]) + std::to_string(l.a[g]) + "," + std::to_string(l.b[g]) + " ";
  return s;
}

TEST(ParseScriptLine, ColumnsOfTheExampleLine) {
  ScriptLine l;
  const std::string line = "2E1005  AQ99n99" + std::string(29, ' ') + "*a text";
  ASSERT_EQ(line.find('*'), 44u);  // column 45
  parseScriptLine(line, kTermgenProfile, l);
  EXPECT_EQ(l.count, 2);
  EXPECT_EQ(groups(l), "E100,5 A2699,4999  0,0  0,0  0,0  0,0 ");
  EXPECT_EQ(l.mark, '*');
  EXPECT_EQ(std::string(l.text, size_t(l.length)), "a text");
  EXPECT_STREQ(l.text, "a text");
}

TEST(ParseScriptLine, ShortLinesAndShiftedCount) {
  struct Case {
    std::string line;
    int count;
    std::string groups;
    char mark;
    std::string text;
  } cases[] = {
      // Exactly 45 characters: mark, no text.  44: the line end is the mark.
      {"1E1005" + std::string(38, ' ') + "*", 1, "E100,5", '*', ""},
      {"1E1005" + std::string(38, ' '), 1, "E100,5", ' ', ""},
      // A blank before the count shifts every column one to the right.
      {" 1E1005" + std::string(38, ' ') + "*x", 1, "E100,5", '*', "x"},
      {"\t1E1005" + std::string(38, ' ') + "!x", 1, "E100,5", '!', "x"},
      // Too short to hold its groups: missing columns are blanks.
      {"2E1005  A1", 2, "E100,5 A1,0", ' ', ""},
      // Groups past the count are not read.
      {"1E1005  A1  2", 1, "E100,5  0,0", ' ', ""},
      // No count digit: a line without groups.
      {"", 0, " 0,0", ' ', ""},
      {"X1005", 0, " 0,0", ' ', ""},
      {"   ", 0, " 0,0", ' ', ""},
      // 7, 8, 9: there are only six groups.
      {"9E1005", 6, "E100,5", ' ', ""},
  };
  for (const Case& c : cases) {
    ScriptLine l;
    parseScriptLine(c.line, kTermgenProfile, l);
    EXPECT_EQ(l.count, c.count) << c.line;
    EXPECT_EQ(groups(l).substr(0, c.groups.size()), c.groups) << c.line;
    EXPECT_EQ(l.mark, c.mark) << c.line;
    EXPECT_EQ(std::string(l.text, size_t(l.length)), c.text) << c.line;
  }
}

TEST(ParseScriptLine, TextIsCutAtTheProfilesField) {
  const std::string line = "0" + std::string(43, ' ') + "*" + std::string(300, 'x');
  ScriptLine l;
  parseScriptLine(line, kTermgenProfile, l);
  EXPECT_EQ(l.length, 159);
  EXPECT_EQ(std::string(l.text).size(), 159u);
  parseScriptLine(line, kLuckgenProfile, l);
  EXPECT_EQ(l.length, 199);
}

TEST(ParseScriptLine, EveryFieldIsResetByTheNextLine) {
  ScriptLine l;
  parseScriptLine("6E1005  A1  2  B1  3  S1  4  N1  5  L1  6   *old", kTermgenProfile, l);
  EXPECT_EQ(groups(l), "E100,5 A1,2 B1,3 S1,4 N1,5 L1,6 ");
  EXPECT_EQ(l.mark, '*');
  parseScriptLine("1F7", kTermgenProfile, l);
  EXPECT_EQ(groups(l), "F7,0  0,0  0,0  0,0  0,0  0,0 ");
  EXPECT_EQ(l.mark, ' ');
  EXPECT_EQ(l.length, 0);
}

}  // namespace
}  // namespace engine
