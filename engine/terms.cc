// Term tables of both catalogues.  Sources keep the terms as UTF-8; the
// compiler converts them to Big5, into fixed-size slots.
#include "engine/terms.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "platform/big5.h"

namespace engine {
namespace {

// ---- Raw tables (UTF-8).  ORDER: each runs from its kind's first value.

constexpr std::array<const char*, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                 "己", "庚", "辛", "壬", "癸"};
constexpr std::array<const char*, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                    "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<const char*, 10> kTenGods = {"比肩", "劫財", "食神", "傷官", "偏財",
                                                   "正財", "七殺", "正官", "偏印", "正印"};
// Values 0..23; the luck catalogue uses only 0..20.
constexpr std::array<const char*, 24> kStars = {
    "　　", "天乙", "祿神", "羊刃", "驛馬", "空亡", "大耗", "天德", "月德", "咸池", "亡神", "文昌",
    "劫煞", "將星", "天醫", "華蓋", "紅艷", "孤辰", "寡宿", "喪門", "弔客", "月將", "桃花", "魁星"};
constexpr std::array<const char*, 5> kElements = {"水", "火", "木", "金", "土"};
constexpr std::array<const char*, 5> kElementRelations = {"生入", "生出", "剋入", "剋出", "旺相"};
// Kind 7 is a set: values 0..3, 41..44, 51..54 in this order.
constexpr std::array<const char*, 12> kBranchRelations = {
    "　", "刑", "沖", "合", "三合水", "三合火", "三合木", "三合金", "會方水", "會方火", "會方木", "會方金"};
constexpr std::array<const char*, 9> kPalaces = {"坎", "坤", "震", "巽", "中",
                                                  "乾", "兌", "艮", "離"};
constexpr std::array<const char*, 9> kFlyingStars = {"一白", "二黑", "三碧", "四綠", "五黃",
                                                      "六白", "七赤", "八白", "九紫"};
constexpr std::array<const char*, 9> kDirectionsInterpreter = {
    "北方", "西南", "東方", "東南", "中央", "西北", "西方", "東北", "南方"};
constexpr std::array<const char*, 9> kDirectionsLuck = {"正北", "西南", "正東", "東南", "中央",
                                                         "西北", "正西", "東北", "正南"};
constexpr std::array<const char*, 5> kDirectionQualities = {"生方", "旺方", "泄方", "殺方", "財方"};
constexpr std::array<const char*, 10> kTrends = {"緩旺", "急旺", "緩跌", "急跌", "緩弱",
                                                  "急弱", "緩滯", "急滯", "緩盛", "急盛"};
constexpr std::array<const char*, 32> kZiWeiStars = {
    "紫微", "天機", "太陽", "武曲", "天同", "廉貞", "天府", "太陰", "貪狼", "巨門", "天相",
    "天梁", "七殺", "破軍", "天魁", "天鉞", "陀羅", "祿存", "擎羊", "左輔", "右弼", "文昌",
    "文曲", "火星", "鈴星", "地劫", "地空", "天馬", "化祿", "化權", "化科", "化忌"};
constexpr std::array<const char*, 10> kCircledDigits = {"  ", "①", "②", "③", "④",
                                                         "⑤", "⑥", "⑦", "⑧", "⑨"};
constexpr std::array<const char*, 13> kZiWeiPalaces = {
    "  ",     "[命宮]", "[兄弟]", "[夫妻]", "[子女]", "[財帛]", "[疾厄]",
    "[遷移]", "[交友]", "[事業]", "[田宅]", "[福德]", "[父母]"};
constexpr std::array<const char*, 13> kMarks = {"  ", "§", "▲", "△", "□", "■", "◇",
                                                 "◆", "☆", "★", "○", "●", "◎"};
constexpr std::array<const char*, 13> kGrowthStages = {
    "  ",   "(生)", "(沐)", "(冠)", "(祿)", "(帝)", "(衰)",
    "(病)", "(死)", "(墓)", "(絕)", "(胎)", "(養)"};
constexpr std::array<const char*, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龍", "蛇",
                                                   "馬", "羊", "猴", "雞", "狗", "豬"};
constexpr std::array<const char*, 30> kLunarDays = {
    "初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
    "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
    "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
constexpr std::array<const char*, 31> kMonthDays = {
    "  一", "  二", "  三", "  四", "  五", "  六", "  七", "  八", "  九", "  十", "十一",
    "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十", "廿一", "廿二",
    "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十", "卅一"};
constexpr std::array<const char*, 10> kTenGodsShort = {"比", "劫", "食", "傷", "才",
                                                        "財", "殺", "官", "梟", "印"};
constexpr std::array<const char*, 20> kStarsShort = {"貴", "祿", "刃", "馬", "空", "耗", "天",
                                                      "月", "咸", "亡", "昌", "劫", "將", "醫",
                                                      "蓋", "艷", "孤", "寡", "喪", "弔"};
// Kind 16 of the luck catalogue: 0..9 as one full-width digit, 10..80 as
// two ASCII digits (made in code).
constexpr std::array<const char*, 10> kWideDigits = {"０", "１", "２", "３", "４",
                                                      "５", "６", "７", "８", "９"};
constexpr std::array<const char*, 7> kWeekdays = {"星期一", "星期二", "星期三", "星期四",
                                                   "星期五", "星期六", "星期日"};
constexpr std::array<const char*, 12> kLunarMonths = {"　正", "　二", "　三", "　四",
                                                       "　五", "　六", "　七", "　八",
                                                       "　九", "　十", "十一", "十二"};
constexpr std::array<const char*, 12> kDayOfficers = {"建", "除", "滿", "平", "定", "執",
                                                       "破", "危", "成", "收", "開", "閉"};
constexpr std::array<const char*, 24> kSolarTerms = {
    "立春", "雨水", "驚蟄", "春分", "清明", "穀雨", "立夏", "小滿", "芒種", "夏至", "小暑", "大暑",
    "立秋", "處暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};
constexpr std::array<const char*, 28> kMansions = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女", "虛", "危", "室", "壁",
    "奎", "婁", "胃", "昂", "畢", "觜", "參", "井", "鬼", "柳", "星", "張", "翼", "軫"};
// Characters of the Chinese numerals of kind 13: 0 is "０", 1..9, then 十.
constexpr std::array<const char*, 11> kNumeralChars = {"０", "一", "二", "三", "四", "五",
                                                        "六", "七", "八", "九", "十"};

constexpr const char* kBlank1 = "　";
constexpr const char* kBlank2 = "　　";
constexpr const char* kBlank3 = "　　　";

// How a kind turns a value into a term.
enum class Shape : uint8_t {
  None,       // no table: never a term
  Run,        // terms for first..first+count-1, else the default
  Relation,   // kind 7's set of twelve values
  Numeral,    // kind 13: Chinese numerals
  TwoColumn,  // luck kind 16: number in two columns
};

struct RawKind {
  Shape shape = Shape::None;
  int16_t first = 0;
  std::span<const char* const> terms{};
  const char* fallback = nullptr;  // nullptr: out of range gives no term
};

constexpr RawKind run(int16_t first, std::span<const char* const> terms, const char* fallback) {
  return {Shape::Run, first, terms, fallback};
}

// ORDER: indexed by kind number, from 0.
constexpr std::array<RawKind, 23> kInterpreterKinds = {{
    {},                                                // 0
    run(1, kStems, kBlank1),                           // 1
    run(1, kBranches, kBlank1),                        // 2
    run(0, kTenGods, kBlank2),                         // 3
    run(0, kStars, kBlank2),                           // 4: 0..23
    run(1, kElements, kBlank1),                        // 5
    run(1, kElementRelations, kBlank2),                // 6
    {Shape::Relation, 0, kBranchRelations, kBlank3},   // 7
    run(1, kPalaces, kBlank1),                         // 8
    run(1, kFlyingStars, kBlank2),                     // 9
    run(1, kDirectionsInterpreter, kBlank2),           // 10
    run(1, kDirectionQualities, kBlank2),              // 11
    run(0, kTrends, kBlank2),                          // 12
    {Shape::Numeral, 0, kNumeralChars, nullptr},       // 13
    run(1, kZiWeiStars, kBlank2),                      // 14
    run(0, kCircledDigits, nullptr),                   // 15
    run(0, kZiWeiPalaces, nullptr),                    // 16
    run(0, kMarks, nullptr),                           // 17
    run(0, kGrowthStages, nullptr),                    // 18
    {},                                                // 19
    run(1, kAnimals, "??"),                            // 20
    run(1, kLunarDays, "????"),                        // 21
    run(1, kMonthDays, "????"),                        // 22
}};
static_assert(kInterpreterKinds.size() == 23);

constexpr std::array<RawKind, 29> kLuckKinds = {{
    {},                                                         // 0
    run(1, kStems, kBlank1),                                    // 1
    run(1, kBranches, kBlank1),                                 // 2
    run(0, kTenGods, kBlank2),                                  // 3
    run(0, std::span<const char* const>(kStars).first(21), kBlank2),  // 4: 0..20
    run(1, kElements, kBlank1),                                 // 5
    run(1, kElementRelations, kBlank2),                         // 6
    {Shape::Relation, 0, kBranchRelations, kBlank3},            // 7
    run(1, kPalaces, kBlank1),                                  // 8
    run(1, kFlyingStars, kBlank2),                              // 9
    run(1, kDirectionsLuck, kBlank2),                           // 10
    run(1, kDirectionQualities, kBlank2),                       // 11
    run(0, kTrends, kBlank2),                                   // 12
    {Shape::Numeral, 0, kNumeralChars, nullptr},                // 13
    run(0, kTenGodsShort, kBlank1),                             // 14
    run(1, kStarsShort, "﹣"),                                  // 15: 0 is the default too
    {Shape::TwoColumn, 0, kWideDigits, "  "},                   // 16
    run(1, kWeekdays, "      "),                                // 17
    run(1, kLunarMonths, nullptr),                              // 18
    run(0, kDayOfficers, nullptr),                              // 19
    run(1, kAnimals, nullptr),                                  // 20
    run(1, kLunarDays, kBlank2),                                // 21
    run(1, kMonthDays, kBlank2),                                // 22
    {},                                                         // 23
    run(1, kSolarTerms, kBlank2),                               // 24
    {},                                                         // 25
    {},                                                         // 26
    {},                                                         // 27
    run(1, kMansions, nullptr),                                 // 28
}};
static_assert(kLuckKinds.size() == 29);

constexpr size_t termCount() {
  size_t n = 0;
  for (const RawKind& k : kInterpreterKinds) n += k.terms.size();
  for (const RawKind& k : kLuckKinds) n += k.terms.size();
  return n;
}
// Every table term of both catalogues has one slot (shared tables twice).
constexpr size_t kPoolSize = termCount();

// ---- Converted tables (Big5), built by the compiler.

struct Term {
  uint8_t len = 0;
  char bytes[7] = {};  // every table term is at most 6 bytes
};

struct Kind {
  Shape shape = Shape::None;
  int16_t first = 0;
  int16_t count = 0;
  bool hasFallback = false;
  int16_t at = 0;  // the kind's first term in Store::pool
  Term fallback;
};

constexpr size_t kMaxKinds = 29;

struct Catalogue {
  std::array<Kind, kMaxKinds> kinds;
  size_t kindCount = 0;
};

struct Store {
  std::array<Term, kPoolSize> pool;
  size_t used = 0;
  Catalogue interpreter;
  Catalogue luck;
};

constexpr Term convert(const char* utf8) {
  const size_t n = std::char_traits<char>::length(utf8);
  Term t;
  char b5[sizeof t.bytes * 2] = {};
  const size_t len = big5::detail::literalToBig5(utf8, n, nullptr);
  if (len >= sizeof t.bytes) throw "a term longer than its slot";
  big5::detail::literalToBig5(utf8, n, b5);
  t.len = static_cast<uint8_t>(len);
  for (size_t i = 0; i < len; ++i) t.bytes[i] = b5[i];
  return t;
}

template <size_t N>
constexpr void build(Store& s, Catalogue& c, const std::array<RawKind, N>& raw) {
  static_assert(N <= kMaxKinds);
  c.kindCount = N;
  for (size_t k = 0; k < N; ++k) {
    Kind& out = c.kinds[k];
    out.shape = raw[k].shape;
    out.first = raw[k].first;
    out.count = static_cast<int16_t>(raw[k].terms.size());
    out.at = static_cast<int16_t>(s.used);
    for (const char* t : raw[k].terms) s.pool[s.used++] = convert(t);
    out.hasFallback = raw[k].fallback != nullptr;
    if (out.hasFallback) out.fallback = convert(raw[k].fallback);
  }
}

constexpr Store kStore = [] {
  Store built;
  build(built, built.interpreter, kInterpreterKinds);
  build(built, built.luck, kLuckKinds);
  return built;
}();

void put(TermBuffer& buffer, const char* bytes, size_t len) {
  if (len >= sizeof buffer.text) len = sizeof buffer.text - 1;
  std::memcpy(buffer.text, bytes, len);
  buffer.text[len] = '\0';
}

void put(TermBuffer& buffer, const Term& t) { put(buffer, t.bytes, t.len); }

// Slot of kind 7's value in its table, or -1.
int relationSlot(int16_t value) {
  if (value >= 0 && value <= 3) return value;
  if (value >= 41 && value <= 44) return value - 41 + 4;
  if (value >= 51 && value <= 54) return value - 51 + 8;
  return -1;
}

// Kind 13: the decimal form of the value read digit by digit.
void renderNumeral(int16_t value, const Term* chars, TermBuffer& buffer) {
  char digits[8];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);  // at most "-32768"
  char out[sizeof buffer.text];
  size_t len = 0;
  auto append = [&](const Term& t) {
    if (len + t.len < sizeof out) {
      std::memcpy(out + len, t.bytes, t.len);
      len += t.len;
    }
  };
  const Term& ten = chars[10];
  for (int i = 0; i < n; ++i) {
    if (n == 2 && i == 1 && value >= 20) append(ten);
    const char c = digits[i];
    if (c == '1')
      append(n == 2 && i == 0 ? ten : chars[1]);
    else if (c >= '2' && c <= '9')
      append(chars[c - '0']);
    else if (c == '0' && value >= 100)
      append(chars[0]);
  }
  put(buffer, out, len);
}

}  // namespace

void renderTerm(int16_t value, TermKind kind, TermBuffer& buffer, TermCatalogue catalogue) {
  const Catalogue& c = catalogue == TermCatalogue::Luck ? kStore.luck : kStore.interpreter;
  if (kind < 0 || static_cast<size_t>(kind) >= c.kindCount) return;
  const Kind& k = c.kinds[static_cast<size_t>(kind)];
  const Term* terms = kStore.pool.data() + k.at;
  switch (k.shape) {
    case Shape::None:
      return;
    case Shape::Numeral:
      renderNumeral(value, terms, buffer);
      return;
    case Shape::Relation: {
      const int slot = relationSlot(value);
      if (slot >= 0 && slot < k.count)
        put(buffer, terms[slot]);
      else
        put(buffer, k.fallback);
      return;
    }
    case Shape::TwoColumn:
      if (value >= 0 && value <= 9) {
        put(buffer, terms[value]);
      } else if (value >= 10 && value <= 80) {
        const char two[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
        put(buffer, two, 2);
      } else {
        put(buffer, k.fallback);
      }
      return;
    case Shape::Run: {
      const int slot = value - k.first;
      if (slot >= 0 && slot < k.count)
        put(buffer, terms[slot]);
      else if (k.hasFallback)
        put(buffer, k.fallback);
      return;
    }
  }
}

std::string_view termText(const TermBuffer& buffer) {
  return std::string_view(buffer.text, strnlen(buffer.text, sizeof buffer.text));
}

void spendTermBuffer(TermBuffer& buffer) { put(buffer, "    ", 4); }

std::string_view printTerm(int16_t value, TermKind kind, TermBuffer& buffer, TermBuffer& scratch,
                           TermCatalogue catalogue) {
  renderTerm(value, kind, buffer, catalogue);
  scratch = buffer;
  spendTermBuffer(buffer);
  return termText(scratch);
}

}  // namespace engine
