// The evaluator through the runner: small scripts, exact report bytes and
// the cells they leave.
#include "engine/evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/big5.h"
#include "tests/engine/engine_harness.h"

namespace engine {
namespace {

using engine_test::b5;
using engine_test::G;
using engine_test::Harness;
using engine_test::stmt;

using Cells = std::vector<std::pair<int, int16_t>>;

struct Case {
  const char* name;
  Cells before;
  std::string script;
  std::string report;  // exact bytes, CR LF line ends
  Cells after;
};

void runCases(const Profile& profile, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Harness h(profile);
    for (auto [k, v] : c.before) h.e->bza[k] = v;
    EXPECT_EQ(h.run(c.script), c.report) << c.name;
    for (auto [k, v] : c.after) EXPECT_EQ(h.e->bza[k], v) << c.name << ": cell " << k;
  }
}

TEST(Evaluator, LineLogic) {
  runCases(kTermgenProfile, {
      {"false test, then A: nothing", {{100, 4}},
       stmt({{'E', "100", "5"}, {'A', "200", "7"}}, '*', "yes"), "", {{200, 0}}},
      {"true test, then A: set and printed", {{100, 5}},
       stmt({{'E', "100", "5"}, {'A', "200", "7"}}, '*', "yes"), "yes\r\n", {{200, 7}}},
      {"O after a failed test still clears", {{100, 1}, {150, 2}, {199, 3}, {200, 4}},
       stmt({{'E', "100", "5"}, {'O', "100", "199"}}, '*', "no"), "",
       {{100, 0}, {150, 0}, {199, 0}, {200, 4}}},
      {"O alone never prints", {{5, 9}}, stmt({{'O', "5", "5"}}, '*', "no"), "", {{5, 0}}},
      {"O with A > B clears nothing", {{5, 9}}, stmt({{'O', "6", "5"}}, '*', "no"), "",
       {{5, 9}}},
      {"x alone always prints", {}, stmt({{'x', "5", "0"}}, '*', "x"), "x\r\n", {{5, 0}}},
      {"tests after a failure still run, conditionals do not", {{1, 1}},
       stmt({{'E', "1", "0"}, {'E', "1", "1"}, {'F', "2", ""}}, '*', "t"), "", {{2, 0}}},
      {"conditional after a passing test", {{1, 1}},
       stmt({{'E', "1", "1"}, {'F', "2", ""}, {'F', "2", ""}}, '*', "t"), "t\r\n", {{2, 2}}},
      {"unknown letter fails", {}, stmt({{'?', "1", "1"}}, '*', "t"), "", {}},
      {"blank group fails", {}, stmt({{' ', "", ""}}, '*', "t"), "", {}},
      {"count 0 never prints", {}, stmt({{'F', "1", ""}}, '*', "t", 0), "", {{1, 0}}},
      {"groups beyond the count are not evaluated", {},
       stmt({{'F', "1", ""}, {'F', "2", ""}}, '*', "t", 1), "t\r\n", {{1, 1}, {2, 0}}},
      {"count 9 reads as six groups", {},
       stmt({{'F', "1", ""}, {'F', "1", ""}, {'F', "1", ""}, {'F', "1", ""}, {'F', "1", ""}, {'F', "1", ""}}, '*', "t", 9),
       "t\r\n", {{1, 6}}},
  });
}

TEST(Evaluator, Tests) {
  // Each test letter with a true and a false case; comparisons are signed.
  struct T {
    char op;
    int16_t x, y;  // [1] and [2] (or B for the constant tests)
    bool constant;
    bool expect;
  } tests[] = {
      {'E', 5, 5, true, true},   {'E', 5, 6, true, false},  {'N', 5, 6, true, true},
      {'N', 5, 5, true, false},  {'B', 6, 5, true, true},   {'B', 5, 5, true, false},
      {'S', -1, 0, true, true},  {'S', 0, 0, true, false},  {'Q', -3, -3, false, true},
      {'Q', 1, 2, false, false}, {'T', 1, 2, false, true},  {'T', 2, 2, false, false},
      {'P', 2, -2, false, true}, {'P', -2, 2, false, false}, {'L', -2, 2, false, true},
      {'L', 2, 2, false, false},
  };
  for (const T& t : tests) {
    Harness h;
    h.e->bza[1] = t.x;
    h.e->bza[2] = t.y;
    const std::string b = t.constant ? std::to_string(t.y) : "2";
    EXPECT_EQ(h.run(stmt({{t.op, "1", b}}, '*', "y")), t.expect ? "y\r\n" : "")
        << t.op << " " << t.x << " " << t.y;
  }
}

TEST(Evaluator, CellOperations) {
  runCases(kTermgenProfile, {
      {"A", {}, stmt({{'A', "10", "42"}}), "\r\n", {{10, 42}}},
      {"H wraps", {{10, 32767}}, stmt({{'H', "10", "1"}}), "\r\n", {{10, -32768}}},
      {"M", {{10, 5}}, stmt({{'M', "10", "7"}}), "\r\n", {{10, -2}}},
      {"X keeps the low 16 bits", {{10, 300}}, stmt({{'X', "10", "300"}}), "\r\n",
       {{10, int16_t(90000 - 65536)}}},
      {"Y truncates towards zero", {{10, -7}}, stmt({{'Y', "10", "2"}}), "\r\n", {{10, -3}}},
      {"% has the sign of [A]", {{10, -7}}, stmt({{'%', "10", "2"}}), "\r\n", {{10, -1}}},
      {"F", {{10, -1}}, stmt({{'F', "10", ""}}), "\r\n", {{10, 0}}},
      {"G", {{11, 9}}, stmt({{'G', "10", "11"}}), "\r\n", {{10, 9}}},
      {"C", {{10, 2}, {11, 9}}, stmt({{'C', "10", "11"}}), "\r\n", {{10, 11}}},
      {"I", {{10, 2}, {11, 9}}, stmt({{'I', "10", "11"}}), "\r\n", {{10, -7}}},
      {"=", {{10, 20}}, stmt({{'=', "10", "5"}}), "\r\n", {{20, 5}}},
      {"!", {{10, 20}, {11, 8}}, stmt({{'!', "10", "11"}}), "\r\n", {{20, 8}}},
      {"@", {{11, 20}, {20, 6}}, stmt({{'@', "10", "11"}}), "\r\n", {{10, 6}}},
      {"&", {{11, 3}, {2692, 77}}, stmt({{'&', "10", "11"}}), "\r\n", {{13, 77}}},
      {"x of a word without a number", {}, stmt({{'x', "10", "0"}}), "\r\n", {{10, 0}}},
  });
}

TEST(Evaluator, XReadsTheTextTable) {
  Harness h;
  std::strcpy(h.e->text.entry[1], "  -12abc");
  std::strcpy(h.e->text.entry[2], "70000");
  h.run(stmt({{'x', "10", "1"}, {'x', "11", "2"}}));
  EXPECT_EQ(h.e->bza[10], -12);
  EXPECT_EQ(h.e->bza[11], int16_t(70000 - 65536));
}

TEST(Evaluator, IWritesTheTextTable) {
  Harness h;
  h.e->bza[7] = -305;
  EXPECT_EQ(h.run(stmt({{'i', "3", "7"}}, '*', "i")), "i\r\n");
  EXPECT_STREQ(h.e->text.entry[3], "-305");
}

TEST(Evaluator, OutOfRangeGroupsFailAndChangeNothing) {
  runCases(kTermgenProfile, {
      {"Y by 0", {{10, 7}}, stmt({{'Y', "10", "0"}}, '*', "n"), "", {{10, 7}}},
      {"% by 0", {{10, 7}}, stmt({{'%', "10", "0"}}, '*', "n"), "", {{10, 7}}},
      {"-32768 / -1", {{10, -32768}}, stmt({{'Y', "10", "[-1"}}, '*', "n"), "",
       {{10, -32768}}},
      {"-32768 % -1", {{10, -32768}}, stmt({{'%', "10", "[-1"}}, '*', "n"), "",
       {{10, -32768}}},
      {"= through a pointer past the cells", {{10, 5000}}, stmt({{'=', "10", "1"}}, '*', "n"),
       "", {{10, 5000}}},
      {"= through a negative pointer", {{10, -1}}, stmt({{'=', "10", "1"}}, '*', "n"), "", {}},
      {"! through a pointer past the cells", {{10, 9999}}, stmt({{'!', "10", "1"}}, '*', "n"),
       "", {}},
      {"@ from a pointer past the cells", {{11, 5000}, {10, 3}},
       stmt({{'@', "10", "11"}}, '*', "n"), "", {{10, 3}}},
      {"& past the cells", {{11, 2}, {2692, 9}}, stmt({{'&', "n99", "11"}}, '*', "n"), "",
       {{4999, 0}}},
      {"& before the cells", {{11, -5}, {2692, 9}}, stmt({{'&', "2", "11"}}, '*', "n"), "", {}},
      {"z past the TextTable", {}, stmt({{'z', "250", "0"}}, '*', "n"), "", {}},
      {"x past the TextTable", {{10, 4}}, stmt({{'x', "10", "250"}}, '*', "n"), "", {{10, 4}}},
      {"i past the TextTable", {}, stmt({{'i', "250", "1"}}, '*', "n"), "", {}},
      {"O past the cells", {{4999, 3}}, stmt({{'O', "n99", "[99"}, {'E', "n99", "3"}}, '*', "n"),
       "", {{4999, 3}}},
      {"a failed group stops the line's later conditionals", {{10, 7}},
       stmt({{'Y', "10", "0"}, {'A', "11", "1"}}, '*', "n"), "", {{11, 0}}},
  });
}

TEST(Evaluator, NumberOutput) {
  runCases(kTermgenProfile, {
      {"mode 0, B 0 prepends %2d", {{10, 5}}, stmt({{'D', "10", "0"}}, '*', "x"), " 5x\r\n", {}},
      {"mode 0, B 901 appends [A]+1", {{10, 5}}, stmt({{'D', "10", "901"}}, '*', "x"),
       "x 6\r\n", {}},
      {"mode 0, wide values are not cut", {{10, 123}}, stmt({{'D', "10", "0"}}, '*', "x"),
       "123x\r\n", {}},
      {"mode 0, negative", {{10, -5}}, stmt({{'D', "10", "0"}}, '*', "x"), "-5x\r\n", {}},
      {"mode 3 prepends %3d", {{10, 5}, {2698, 3}}, stmt({{'D', "10", "0"}}, '*', "x"),
       "  5x\r\n", {}},
      {"mode 13 appends %3d", {{10, 5}, {2698, 13}}, stmt({{'D', "10", "0"}}, '*', "x"),
       "x  5\r\n", {}},
      {"mode 4 prepends %4d", {{10, 5}, {2698, 4}}, stmt({{'D', "10", "2"}}, '*', "x"),
       "   7x\r\n", {}},
      {"mode 14 appends %4d", {{10, 5}, {2698, 14}}, stmt({{'D', "10", "0"}}, '*', "x"),
       "x   5\r\n", {}},
      {"mode 99 appends the banner", {{2698, 99}}, stmt({{'D', "", ""}}, '*', "x"),
       "xBANNER\r\n", {}},
      {"b with B 3", {{10, 42}}, stmt({{'b', "10", "3"}}, '*', "lost"), "   42\r\n", {}},
      {"b with B 902", {{10, 42}}, stmt({{'b', "10", "902"}}, '*', "lost"), "42   \r\n", {}},
      {"b with B 0", {{10, -42}}, stmt({{'b', "10", "0"}}, '*', "lost"), "-42\r\n", {}},
  });
}

TEST(Evaluator, ComposedTextIsCutAtTheField) {
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    Harness h(*p);
    h.e->bza[10] = 42;
    // B 4999: 4100 blanks after the number, far past any field.
    std::string out = h.run(stmt({{'b', "10", "n99"}, {'D', "10", "901"}}, '*', "x"));
    ASSERT_EQ(out.size(), size_t(p->textField - 1) + 2) << p->program;
    EXPECT_EQ(out.substr(0, 3), "42 ");
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
    // Prepending to a full text keeps the field's length.
    out = h.run(stmt({{'b', "10", "n99"}, {'D', "10", "0"}}, '*', "x"));
    EXPECT_EQ(out.substr(0, 4), "4242") << p->program;
    EXPECT_EQ(out.size(), size_t(p->textField - 1) + 2);
  }
}

TEST(Evaluator, TextEntryLayouts) {
  Harness h;
  std::strcpy(h.e->text.entry[0], b5("甲子").c_str());
  std::strcpy(h.e->text.entry[1], b5("甲").c_str());
  struct Z {
    const char* entry;
    const char* b;
    std::string out;
  } cases[] = {
      {"0", "104", b5("甲子") + "x"},       // four bytes fill the field
      {"1", "206", "    " + b5("甲") + "x"},
      {"1", "104", b5("甲") + "  x"},
      {"1", "203", " " + b5("甲") + "x"},
      {"1", "110", b5("甲") + "        x"},
      {"1", "105", b5("甲") + "    x"},     // any other width is 6
      {"1", "299", "    " + b5("甲") + "x"},
      {"0", "102", b5("甲子") + "x"},       // a longer entry is not cut
      {"1", "3", "   " + b5("甲") + "x"},
      {"1", "0", b5("甲") + "x"},
      {"1", "902", "x   " + b5("甲")},
      {"1", "900", "x " + b5("甲")},  // B - 899 blanks
      {"1", "300", std::string(300, ' ').substr(0, 159)},
  };
  for (const Z& z : cases) {
    const std::string out = h.run(stmt({{'z', z.entry, z.b}}, '*', "x"));
    EXPECT_EQ(out, z.out.substr(0, 159) + "\r\n") << z.entry << " " << z.b;
  }
}

TEST(Evaluator, LuckgenTextEntryHasOnlyTheBlanksForm) {
  Harness h(kLuckgenProfile);
  std::strcpy(h.e->text.entry[1], b5("甲").c_str());
  EXPECT_EQ(h.run(stmt({{'z', "1", "104"}}, '*', "x")), std::string(104, ' ') + b5("甲") + "x\r\n");
  EXPECT_EQ(h.run(stmt({{'z', "1", "902"}}, '*', "x")), "x   " + b5("甲") + "\r\n");
  EXPECT_EQ(h.run(stmt({{'z', "64", "0"}}, '*', "x")), "");  // past its 64 entries
}

TEST(Evaluator, LuckgenOperationSet) {
  runCases(kLuckgenProfile, {
      {"no %", {{10, 7}}, stmt({{'%', "10", "2"}}, '*', "n"), "", {{10, 7}}},
      {"no i", {{7, 3}}, stmt({{'i', "3", "7"}}, '*', "n"), "", {}},
      {"no u", {}, stmt({{'u', "", ""}}, '*', "n"), "", {}},
      {"^ increments [A + [B]]", {{11, 3}, {13, 8}}, stmt({{'^', "10", "11"}}, '*', "y"),
       "y\r\n", {{13, 9}}},
      {"+ adds B to [[A]]", {{10, 20}, {20, 5}}, stmt({{'+', "10", "7"}}, '*', "y"), "y\r\n",
       {{20, 12}}},
      {"# compares cell A + [B] with 2693", {{0, 5}, {105, 9}, {2693, 9}},
       stmt({{'#', "100", "0"}}, '*', "y"), "y\r\n", {}},
      {"# false", {{0, 5}, {100, 9}, {2693, 9}}, stmt({{'#', "100", "0"}}, '*', "y"), "", {}},
      {"$", {{0, 5}, {105, 8}, {2693, 9}}, stmt({{'$', "100", "0"}}, '*', "y"), "y\r\n", {}},
      {"<", {{0, 5}, {105, -8}, {2693, 9}}, stmt({{'<', "100", "0"}}, '*', "y"), "y\r\n", {}},
      {">", {{0, 5}, {105, 10}, {2693, 9}}, stmt({{'>', "100", "0"}}, '*', "y"), "y\r\n", {}},
      {"> is a test: evaluated after a failure", {{0, 5}, {105, 10}, {2693, 9}},
       stmt({{'E', "0", "0"}, {'>', "100", "0"}, {'F', "1", ""}}, '*', "n"), "", {{1, 0}}},
      {"o codes past the cells fail", {{4999, 1}}, stmt({{'A', "o12", "5"}}, '*', "n"), "", {}},
      {"a blank then two digits is a number", {}, stmt({{'A', "10", " 12"}}, '*', "y"), "y\r\n",
       {{10, 12}}},
  });
  Harness t;  // TERMGEN knows none of LUCKGEN's additions
  t.e->bza[0] = 5;
  t.e->bza[105] = 9;
  t.e->bza[2693] = 9;
  EXPECT_EQ(t.run(stmt({{'#', "100", "0"}}, '*', "n")), "");
  EXPECT_EQ(t.run(stmt({{'^', "100", "0"}}, '*', "n")), "");
}

TEST(Evaluator, RelationOperationsWriteTheProfilesResultCell) {
  struct Rel {
    char op;
    int16_t x, y;     // [10] and [11]
    int cell;         // where the result goes (-1: the profile's R)
    int16_t result;
  } rels[] = {
      {'l', 1, 3, 2690, 2}, {'g', 1, 0, 11, 10},  {'c', 1, 3, -1, 1},  {'d', 1, 4, -1, 0},
      {'y', 1, 4, -1, 1},   {'t', 8, 7, -1, 1},   {'t', 8, 8, -1, 0},  {'w', 1, 6, -1, 1},
      {'m', 1, 3, -1, 1},   {'j', 1, 6, -1, 1},   {'s', 1, 10, -1, 1}, {'v', 1, 12, -1, 1},
      {'r', 1, 7, -1, 2},   {'r', 3, 12, -1, 3},  {'a', 1, 9, -1, 6},  {'a', 1, 1, -1, 8},
      {'n', 338, 0, 11, 1}, {'o', 0, 5, 11, 24},  {'o', 360, 5, 11, 2},
  };
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    for (const Rel& r : rels) {
      Harness h(*p);
      h.e->bza[10] = r.x;
      h.e->bza[11] = r.y;
      const int cell = r.cell < 0 ? p->relationCell : r.cell;
      h.e->bza[cell] = -99;
      EXPECT_EQ(h.run(stmt({{r.op, "10", "11"}}, '*', "r")), "r\r\n") << p->program << r.op;
      EXPECT_EQ(h.e->bza[cell], r.result) << p->program << " " << r.op << " " << r.x << ","
                                          << r.y;
    }
  }
  EXPECT_EQ(kTermgenProfile.relationCell, 2693);
  EXPECT_EQ(kLuckgenProfile.relationCell, 2690);
}

TEST(Evaluator, BranchTrioNeedsCell2692) {
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    Harness h(*p);
    h.e->bza[10] = 5;  // 辰
    h.e->bza[11] = 1;  // 子
    h.e->bza[p->relationCell] = -99;
    EXPECT_EQ(h.run(stmt({{'h', "10", "11"}, {'F', "12", ""}}, '*', "h")), "");
    EXPECT_EQ(h.e->bza[p->relationCell], -99);
    EXPECT_EQ(h.e->bza[12], 0);
    h.e->bza[2692] = 9;  // 申 子 辰: 三合水
    EXPECT_EQ(h.run(stmt({{'h', "10", "11"}}, '*', "h")), "h\r\n");
    EXPECT_EQ(h.e->bza[p->relationCell], 41);
  }
}

TEST(Evaluator, TermOperationAndItsBuffer) {
  Harness h;
  h.e->bza[10] = 10;  // 北方 / 正北 for kind 10 value 1 below
  h.e->bza[11] = 1;
  // Before the first term: a kind without a term appends nothing.
  EXPECT_EQ(h.run(stmt({{'p', "11", "19"}}, '*', "[")), "[\r\n");
  // After a term, no term shows the four blanks left behind.
  EXPECT_EQ(h.run(stmt({{'p', "10", "1"}, {'p', "11", "19"}}, '*', "[")),
            "[" + b5("癸") + "    \r\n");
  EXPECT_EQ(h.run(stmt({{'p', "11", "23"}}, '*', "[")), "[    \r\n");
  // A 'p' that is not carried out leaves the buffer alone.
  h.run(stmt({{'E', "11", "0"}, {'p', "10", "1"}}, '*', ""));
  EXPECT_EQ(h.run(stmt({{'p', "11", "0"}}, '*', "")), "    \r\n");
}

TEST(Evaluator, TermOperationCatalogues) {
  // Kind 10 value 1 and kind 4 value 21 differ between the catalogues.
  struct T {
    const Profile* p;
    int16_t value, kind;
    std::string term;
  } terms[] = {
      {&kTermgenProfile, 1, 10, b5("北方")}, {&kLuckgenProfile, 1, 10, b5("正北")},
      {&kTermgenProfile, 21, 4, b5("月將")}, {&kLuckgenProfile, 21, 4, b5("　　")},
      {&kTermgenProfile, 100, 13, b5("一００")}, {&kLuckgenProfile, 9, 16, b5("９")},
  };
  for (const T& t : terms) {
    Harness h(*t.p);
    h.e->bza[10] = t.value;
    EXPECT_EQ(h.run(stmt({{'p', "10", std::to_string(t.kind)}}, '*', "")), t.term + "\r\n")
        << t.p->program << " kind " << t.kind;
  }
}

TEST(Evaluator, SaveCellsWritesAndReadsBack) {
  engine_test::ScratchDir dir;
  Harness h;
  std::strcpy(h.e->map.dataFile, "CELLS.DAT");
  h.e->bza[0] = -32768;
  h.e->bza[4999] = 32767;
  h.e->bza[7] = 12;
  EXPECT_EQ(h.run(stmt({{'U', "", ""}}, '*', "u")), "u\r\n");
  const std::string file = engine_test::ScratchDir::read("CELLS.DAT");
  EXPECT_EQ(file.substr(0, 20), "-32768\r\n0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 5000);
  EXPECT_EQ(file.substr(file.size() - 7), "32767\r\n");
  // Read back, the cells are as saved.
  EXPECT_EQ(h.e->bza[7], 12);
  EXPECT_EQ(h.e->bza[0], -32768);

  Harness l(kLuckgenProfile);
  std::strcpy(l.e->map.dataFile, "LUCK.DAT");
  l.e->bza[3] = 4;
  EXPECT_EQ(l.run(stmt({{'U', "", ""}}, '*', "u")), "");  // never passes
  EXPECT_EQ(engine_test::ScratchDir::read("LUCK.DAT").substr(0, 12), "0\r\n0\r\n0\r\n4\r\n");
}

TEST(Evaluator, SaveWordsWritesEveryEntry) {
  engine_test::ScratchDir dir;
  Harness h;
  std::strcpy(h.e->map.textFile, "WORDS.TXT");
  std::strcpy(h.e->text.entry[0], "a");
  std::strcpy(h.e->text.entry[2], "c");
  EXPECT_EQ(h.run(stmt({{'u', "", ""}}, '*', "w")), "w\r\n");
  const std::string file = engine_test::ScratchDir::read("WORDS.TXT");
  EXPECT_EQ(file.substr(0, 10), "a\r\n\r\nc\r\n\r\n");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 250);
}

TEST(Evaluator, FailedSaveKeepsTheOldFileAndSaysSo) {
  engine_test::ScratchDir dir;
  Harness h;
  std::strcpy(h.e->map.dataFile, "nodir/CELLS.DAT");
  h.e->bza[1] = 5;
  h.run(stmt({{'U', "", ""}}, '*', "u"));
  EXPECT_EQ(h.traceBytes(),
            big5::fromUtf8("termgen: 無法寫入 DATA 檔 nodir/CELLS.DAT，原檔保持不變\r\n"));
  EXPECT_EQ(h.e->bza[1], 5);  // no read-back of an old file over the cells
  Harness n;                  // no DATA file named at all
  n.run(stmt({{'U', "", ""}}, '*', "u"));
  EXPECT_EQ(n.traceBytes(), big5::fromUtf8("termgen: 沒有 DATA 檔可存入 bza\r\n"));
}

}  // namespace
}  // namespace engine
