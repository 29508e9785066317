#include "engine/terms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/big5.h"

namespace engine {
namespace {

constexpr TermCatalogue I = TermCatalogue::Interpreter;
constexpr TermCatalogue L = TermCatalogue::Luck;

const char* name(TermCatalogue c) { return c == I ? "interpreter" : "luck"; }

// The Big5 term for (value, kind), or nullopt when the buffer was left as
// it was.
std::optional<std::string> render(TermCatalogue c, int16_t value, TermKind kind) {
  TermBuffer b;
  std::strcpy(b.text, "\x01untouched");
  renderTerm(value, kind, b, c);
  if (std::strcmp(b.text, "\x01untouched") == 0) return std::nullopt;
  return std::string(termText(b));
}

std::string hex(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char ch : s) {
    std::snprintf(buf, sizeof buf, "%02X ", ch);
    out += buf;
  }
  return out;
}

struct Case {
  TermCatalogue cat;
  TermKind kind;
  int16_t value;
  const char* utf8;  // nullptr: no term
};

TEST(RenderTerm, EdgeCases) {
  const Case cases[] = {
      {I, 1, 1, "甲"},        {I, 1, 10, "癸"},        {I, 1, 0, "　"},          {L, 1, 11, "　"},
      {I, 2, 1, "子"},        {I, 2, 12, "亥"},        {L, 2, 13, "　"},         {I, 3, 0, "比肩"},
      {L, 3, 9, "正印"},      {I, 3, 10, "　　"},      {L, 3, -1, "　　"},       {I, 4, 0, "　　"},
      {I, 4, 1, "天乙"},      {L, 4, 20, "弔客"},      {I, 4, 21, "月將"},       {I, 4, 23, "魁星"},
      {I, 4, 24, "　　"},     {L, 4, 21, "　　"},      {I, 5, 1, "水"},          {L, 5, 5, "土"},
      {I, 5, 6, "　"},        {I, 6, 3, "剋入"},       {L, 6, 0, "　　"},        {I, 7, 0, "　"},
      {I, 7, 1, "刑"},        {L, 7, 2, "沖"},         {I, 7, 3, "合"},          {I, 7, 41, "三合水"},
      {L, 7, 44, "三合金"},   {I, 7, 51, "會方水"},    {I, 7, 52, "會方火"},     {L, 7, 53, "會方木"},
      {I, 7, 54, "會方金"},   {L, 7, 54, "會方金"},    {I, 7, 4, "　　　"},      {L, 7, 45, "　　　"},
      {I, 7, -1, "　　　"},   {I, 7, 55, "　　　"},    {I, 8, 5, "中"},          {L, 8, 9, "離"},
      {I, 8, 0, "　"},        {I, 9, 1, "一白"},       {L, 9, 9, "九紫"},        {I, 9, 10, "　　"},
      {I, 10, 1, "北方"},     {L, 10, 1, "正北"},      {I, 10, 7, "西方"},       {L, 10, 7, "正西"},
      {L, 10, 5, "中央"},     {I, 10, 0, "　　"},      {I, 11, 5, "財方"},       {L, 11, 6, "　　"},
      {I, 12, 0, "緩旺"},     {L, 12, 9, "急盛"},      {I, 12, 10, "　　"},
      // Interpreter catalogue from kind 14.
      {I, 14, 1, "紫微"},     {I, 14, 32, "化忌"},     {I, 14, 0, "　　"},       {I, 14, 33, "　　"},
      {I, 15, 0, "  "},       {I, 15, 9, "⑨"},         {I, 15, 10, nullptr},     {I, 15, -1, nullptr},
      {I, 16, 0, "  "},       {I, 16, 1, "[命宮]"},    {I, 16, 12, "[父母]"},    {I, 16, 13, nullptr},
      {I, 17, 0, "  "},       {I, 17, 1, "§"},         {I, 17, 12, "◎"},         {I, 17, 13, nullptr},
      {I, 18, 0, "  "},       {I, 18, 1, "(生)"},      {I, 18, 12, "(養)"},      {I, 18, -5, nullptr},
      {I, 19, 0, nullptr},    {I, 19, 1, nullptr},     {I, 20, 1, "鼠"},         {I, 20, 12, "豬"},
      {I, 20, 0, "??"},       {I, 21, 0, "????"},      {I, 22, 0, "????"},       {I, 21, 31, "????"},
      {I, 22, 32, "????"},    {I, 23, 1, nullptr},     {I, 24, 1, nullptr},      {I, 28, 1, nullptr},
      // Luck catalogue from kind 14.
      {L, 14, 0, "比"},       {L, 14, 4, "才"},        {L, 14, 9, "印"},         {L, 14, 10, "　"},
      {L, 15, 1, "貴"},       {L, 15, 20, "弔"},       {L, 15, 0, "﹣"},         {L, 15, 21, "﹣"},
      {L, 16, 0, "０"},       {L, 16, 9, "９"},        {L, 16, 10, "10"},        {L, 16, 80, "80"},
      {L, 16, 81, "  "},      {L, 16, -1, "  "},       {L, 17, 1, "星期一"},     {L, 17, 7, "星期日"},
      {L, 17, 0, "      "},   {L, 17, 8, "      "},   {L, 18, 1, "　正"},       {L, 18, 10, "　十"},
      {L, 18, 11, "十一"},    {L, 18, 12, "十二"},     {L, 18, 0, nullptr},      {L, 18, 13, nullptr},
      {L, 19, 0, "建"},       {L, 19, 11, "閉"},       {L, 19, 12, nullptr},     {L, 19, -1, nullptr},
      {L, 20, 1, "鼠"},       {L, 20, 0, nullptr},     {L, 20, 13, nullptr},     {L, 21, 0, "　　"},
      {L, 22, 0, "　　"},     {L, 21, 31, "　　"},     {L, 22, 32, "　　"},      {L, 23, 1, nullptr},
      {L, 24, 1, "立春"},     {L, 24, 24, "大寒"},     {L, 24, 0, "　　"},       {L, 24, 25, "　　"},
      {L, 25, 1, nullptr},    {L, 26, 1, nullptr},     {L, 27, 1, nullptr},      {L, 28, 1, "角"},
      {L, 28, 28, "軫"},      {L, 28, 18, "昂"},       {L, 28, 0, nullptr},      {L, 28, 29, nullptr},
      {L, 29, 1, nullptr},
      // Unknown kinds in both catalogues.
      {I, 0, 1, nullptr},     {L, 0, 1, nullptr},      {I, -1, 1, nullptr},      {L, -32768, 1, nullptr},
      {I, 32767, 1, nullptr}, {L, 32767, 1, nullptr},
  };
  for (const Case& c : cases) {
    const auto got = render(c.cat, c.value, c.kind);
    if (c.utf8 == nullptr) {
      EXPECT_FALSE(got.has_value()) << name(c.cat) << " kind " << c.kind << " value " << c.value
                                    << " gave " << big5::toUtf8(got.value_or(""));
    } else {
      ASSERT_TRUE(got.has_value()) << name(c.cat) << " kind " << c.kind << " value " << c.value;
      EXPECT_EQ(*got, big5::fromUtf8(c.utf8))
          << name(c.cat) << " kind " << c.kind << " value " << c.value << ": "
          << big5::toUtf8(*got) << " instead of " << c.utf8;
    }
  }
}

// Byte values of the characters the tables draw from the symbol and
// extension areas of Big5.
TEST(RenderTerm, SymbolBytes) {
  struct Bytes {
    TermCatalogue cat;
    TermKind kind;
    int16_t value;
    std::string bytes;
  };
  std::vector<Bytes> cases = {
      {I, 1, 0, "\xA1\x40"},         {L, 15, 0, "\xA1\xDF"},  {L, 16, 0, "\xA2\xAF"},
      {L, 16, 9, "\xA2\xB8"},        {I, 3, 10, "\xA1\x40\xA1\x40"},
      {I, 7, 4, "\xA1\x40\xA1\x40\xA1\x40"},
      {I, 13, 100, "\xA4\x40\xA2\xAF\xA2\xAF"},  // 一００
      {L, 18, 1, "\xA1\x40\xA5\xBF"},            // 　正
      // 十 and 卅 are the hanzi 0xA451 and 0xA4CA, not the numeral symbols
      // 0xA2CC and 0xA2CE that share their Unicode form.
      {I, 13, 10, "\xA4\x51"},                      // 十
      {I, 21, 10, "\xAA\xEC\xA4\x51"},            // 初十
      {I, 22, 31, "\xA4\xCA\xA4\x40"},            // 卅一
      {L, 18, 11, "\xA4\x51\xA4\x40"},            // 十一
  };
  const unsigned char marks[12][2] = {{0xA1, 0xB1}, {0xA1, 0xB6}, {0xA1, 0xB5}, {0xA1, 0xBC},
                                      {0xA1, 0xBD}, {0xA1, 0xBA}, {0xA1, 0xBB}, {0xA1, 0xB8},
                                      {0xA1, 0xB9}, {0xA1, 0xB3}, {0xA1, 0xB4}, {0xA1, 0xB7}};
  for (int16_t v = 1; v <= 12; ++v)
    cases.push_back({I, 17, v, std::string(reinterpret_cast<const char*>(marks[v - 1]), 2)});
  for (int16_t v = 1; v <= 9; ++v)
    cases.push_back({I, 15, v, std::string{'\xC6', static_cast<char>(0xA0 + v)}});
  for (int16_t v = 0; v <= 9; ++v)
    cases.push_back({L, 16, v, std::string{'\xA2', static_cast<char>(0xAF + v)}});
  for (const Bytes& c : cases) {
    const auto got = render(c.cat, c.value, c.kind);
    ASSERT_TRUE(got.has_value()) << "kind " << c.kind << " value " << c.value;
    EXPECT_EQ(hex(*got), hex(c.bytes)) << "kind " << c.kind << " value " << c.value;
  }
}

// Every term of a kind has the same width in screen columns as its
// default, apart from the exceptions checked after the table.
TEST(RenderTerm, WidthsPerKind) {
  struct Width {
    TermCatalogue cat;
    TermKind kind;
    size_t bytes;
  };
  const Width widths[] = {
      {I, 1, 2},  {I, 2, 2},  {I, 3, 4},  {I, 4, 4},  {I, 5, 2},  {I, 6, 4},  {I, 8, 2},
      {I, 9, 4},  {I, 10, 4}, {I, 11, 4}, {I, 12, 4}, {I, 14, 4}, {I, 15, 2}, {I, 17, 2},
      {I, 20, 2}, {I, 21, 4}, {I, 22, 4}, {L, 1, 2},  {L, 2, 2},  {L, 3, 4},  {L, 4, 4},
      {L, 5, 2},  {L, 6, 4},  {L, 8, 2},  {L, 9, 4},  {L, 10, 4}, {L, 11, 4}, {L, 12, 4},
      {L, 14, 2}, {L, 15, 2}, {L, 16, 2}, {L, 17, 6}, {L, 18, 4}, {L, 19, 2}, {L, 20, 2},
      {L, 21, 4}, {L, 22, 4}, {L, 24, 4}, {L, 28, 2},
  };
  for (const Width& w : widths)
    for (int v = -2; v <= 100; ++v) {
      const auto got = render(w.cat, static_cast<int16_t>(v), w.kind);
      if (got) {
        EXPECT_EQ(got->size(), w.bytes) << name(w.cat) << " kind " << w.kind << " value " << v;
      }
    }
  // Kind 7: two or six columns; interpreter kinds 16 and 18: six and four
  // columns, except value 0.
  for (TermCatalogue c : {I, L})
    for (int v = -2; v <= 60; ++v) {
      const size_t n = render(c, static_cast<int16_t>(v), 7)->size();
      EXPECT_TRUE(n == 2 || n == 6) << v;
    }
  for (int16_t v = 1; v <= 12; ++v) {
    EXPECT_EQ(render(I, v, 16)->size(), 6u) << v;
    EXPECT_EQ(render(I, v, 18)->size(), 4u) << v;
  }
}

TEST(RenderTerm, DayNamesFollowTheirRule) {
  const char* digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (TermCatalogue c : {I, L})
    for (int16_t d = 1; d <= 31; ++d) {
      std::string lunar, month;
      if (d < 10) {
        lunar = std::string("初") + digits[d];
        month = std::string("  ") + digits[d];
      } else if (d == 10) {
        lunar = "初十";
        month = "  十";
      } else if (d < 20) {
        lunar = month = std::string("十") + digits[d - 10];
      } else if (d == 20) {
        lunar = month = "二十";
      } else if (d < 30) {
        lunar = month = std::string("廿") + digits[d - 20];
      } else if (d == 30) {
        lunar = month = "三十";
      } else {
        month = "卅一";
      }
      if (d <= 30) {
        EXPECT_EQ(render(c, d, 21), big5::fromUtf8(lunar)) << d;
      }
      EXPECT_EQ(render(c, d, 22), big5::fromUtf8(month)) << d;
    }
}

TEST(RenderTerm, ChineseNumerals) {
  struct Num {
    int16_t value;
    const char* utf8;
  };
  const Num cases[] = {{0, ""},          {5, "五"},         {10, "十"},         {11, "十一"},
                       {12, "十二"},     {19, "十九"},      {20, "二十"},       {21, "二十一"},
                       {99, "九十九"},   {100, "一００"},   {105, "一０五"},    {110, "一一０"},
                       {123, "一二三"},  {2010, "二０一０"}, {-5, "五"},         {-12, "一二"},
                       {115, "一一五"},  {189, "一八九"},  {2100, "二一００"},
                       {-1, "一"},       {-100, "一"},       {-32768, "三二七六八"},
                       {32767, "三二七六七"}, {10000, "一００００"}};
  for (TermCatalogue c : {I, L})
    for (const Num& n : cases) {
      const auto got = render(c, n.value, 13);
      ASSERT_TRUE(got.has_value()) << n.value;
      EXPECT_EQ(*got, big5::fromUtf8(n.utf8)) << n.value << ": " << big5::toUtf8(*got);
    }
}

// Kind 13 replaces the buffer even with the empty string, and no value
// ever overruns the buffer.
TEST(RenderTerm, NumeralsFitTheBufferForEveryValue) {
  TermBuffer b;
  std::strcpy(b.text, "old");
  renderTerm(0, 13, b, I);
  EXPECT_EQ(termText(b), "");
  for (int v = -32768; v <= 32767; ++v) {
    renderTerm(static_cast<int16_t>(v), 13, b, L);
    ASSERT_LE(std::strlen(b.text), 10u) << v;
    ASSERT_EQ(std::strlen(b.text) % 2, 0u) << v;
  }
}

// The script operation 'p': the term as is, then four spaces are left in
// the buffer; a kind without a term shows what the buffer held before.
TEST(PrintTerm, BufferRule) {
  TermBuffer buffer, scratch;
  EXPECT_EQ(termText(buffer), "");
  EXPECT_EQ(printTerm(10, 15, buffer, scratch, I), "");  // no term before any: nothing
  EXPECT_EQ(termText(buffer), "    ");
  EXPECT_EQ(printTerm(1, 1, buffer, scratch, I), big5::fromUtf8("甲"));
  EXPECT_EQ(termText(buffer), "    ");
  EXPECT_EQ(printTerm(10, 15, buffer, scratch, I), "    ");
  EXPECT_EQ(printTerm(1, 19, buffer, scratch, I), "    ");
  EXPECT_EQ(printTerm(1, 23, buffer, scratch, I), "    ");
  EXPECT_EQ(printTerm(0, 15, buffer, scratch, I), "  ");
  EXPECT_EQ(printTerm(0, 20, buffer, scratch, L), "    ");
  EXPECT_EQ(printTerm(0, 20, buffer, scratch, I), "??");
}

TEST(PrintTerm, ManualSequenceMatches) {
  TermBuffer buffer;
  renderTerm(3, 10, buffer, L);
  EXPECT_EQ(termText(buffer), big5::fromUtf8("正東"));
  spendTermBuffer(buffer);
  EXPECT_EQ(termText(buffer), "    ");
}

}  // namespace
}  // namespace engine
