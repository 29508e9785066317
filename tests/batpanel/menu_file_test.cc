#include "apps/batpanel/menu_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "apps/batpanel/panel.h"
#include "platform/big5.h"
#include "tests/support/temp_dir.h"

namespace {

using batpanel::MenuFile;

MenuFile parse(const std::string& utf8) {
  MenuFile m;
  batpanel::parseMenuText(big5::fromUtf8(utf8), m);
  batpanel::findItems(m);
  return m;
}

std::string u8(std::string_view big5) { return big5::toUtf8(big5); }

TEST(MenuFile, ExampleOfTheHelpScreen) {
  MenuFile m;
  batpanel::parseMenuText(batpanel::exampleMenuText(), m);
  batpanel::findItems(m);
  EXPECT_EQ(m.caseFolding, 1);
  EXPECT_EQ(m.color, batpanel::kSchemeMagenta);  // last colour word of the table's order
  EXPECT_EQ(m.menuColumn, 20);
  EXPECT_EQ(m.menuRow, 5);
  EXPECT_EQ(m.promptRow, 2);
  EXPECT_EQ(m.idleMinutes, 2);
  ASSERT_EQ(m.lineCount, 6);
  EXPECT_EQ(u8(m.lines[3]), "│(1)選項一 (2)選項一 (3)選項一   │");
  EXPECT_EQ(m.lines[0].size(), 36u);
  ASSERT_EQ(m.keyCount, 6);
  EXPECT_EQ(m.keys[3].key, 'A');
  EXPECT_EQ(m.keys[3].exitCode, 10);
  EXPECT_EQ(u8(m.keys[3].prompt), "執行第四項工作");
  ASSERT_EQ(m.itemCount, 6);
  EXPECT_EQ(m.itemsPerRow, 3);
  const char* labels[] = {"(1)選項一 ", "(2)選項一 ", "(3)選項一   ",
                          "(A)選項四 ", "(B)選項五 ", "(C)選項六   "};
  const char keys[] = {'1', '2', '3', 'A', 'B', 'C'};
  const int16_t cols[] = {2, 12, 22, 2, 12, 22};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(u8(m.items[i].label), labels[i]) << i;
    EXPECT_EQ(m.items[i].key, keys[i]);
    EXPECT_EQ(m.items[i].column, cols[i]);
    EXPECT_EQ(m.items[i].row, i < 3 ? 3 : 4);
    EXPECT_EQ(m.items[i].prompt, m.keys[i].prompt);
  }
}

struct SettingCase {
  const char* line;
  std::function<int(const MenuFile&)> field;
  int expected;
};

TEST(MenuFile, KeyWordsInTheirOrder) {
  auto caps = [](const MenuFile& m) { return int(m.caseFolding); };
  auto clrs = [](const MenuFile& m) { return int(m.clearFlag); };
  auto esc = [](const MenuFile& m) { return int(m.escapeFlag); };
  auto time = [](const MenuFile& m) { return int(m.idleMinutes); };
  auto h = [](const MenuFile& m) { return int(m.menuColumn); };
  auto v = [](const MenuFile& m) { return int(m.menuRow); };
  auto msgv = [](const MenuFile& m) { return int(m.promptRow); };
  auto color = [](const MenuFile& m) { return int(m.color); };
  auto keys = [](const MenuFile& m) { return int(m.keyCount); };
  const SettingCase cases[] = {
      {"CAPS=YES", caps, 0},
      {"CAPS=NO CAPS=YES", caps, 1},  // CAPS=NO comes first in the table
      {"CAPS=YES CLRS=NO", caps, 1},  // CLRS=NO decides: CAPS keeps its value
      {"CLRS=YES", clrs, 1},
      {"ESCOFF", esc, 1},
      {"TIME=5", time, 5},
      {"TIME=0", time, 0},
      {"TIME=", time, 2},             // a missing number keeps the value
      {"TIME=  \r", time, 2},
      {"TIME=x", time, 0},            // an unreadable one gives 0
      {"TIME=3\nTIME=", time, 3},
      {"  TIME=5", time, 0},          // read from the start of the line: "E=5"
      {"TIME 7 TIME=9", time, 7},     // read from the start: "7 TIME=9"
      {"MENU@H=12", h, 12},
      {"MENU@V=8", v, 8},
      {"MENU@V=x", v, 0},
      {"MENU@H=70000", h, int16_t(70000 & 0xFFFF)},  // 16-bit value
      {"MSGV 3", msgv, 3},
      {"MSGV", msgv, 0},
      {"MSGV 3\nMSGV", msgv, 3},
      {"MSGV 3\nMSGV x", msgv, 0},
      {"MENU@V=8\nMENU@V=", v, 8},
      {"MENU@H=12\nMENU@H= ", h, 12},
      {"// MSGV 3", msgv, 0},         // a remark
      {"COLOR RED", color, 4},
      {"COLOR=YELLOW BLUE", color, 14},  // YELLOW comes later in the order
      {"COLOR=BLACK WHITE", color, 15},
      {"COLOR=PINK", color, 2},
      {"MSGV 4 COLOR RED", color, 2},  // a MSGV line
      {"KEY 1 1 x COLOR RED", color, 2},
      {"KEY 1 1 x COLOR RED", keys, 1},
      {"a line without key words", keys, 0},
  };
  for (const SettingCase& c : cases) {
    MenuFile m = parse(std::string(c.line) + "\n");
    EXPECT_EQ(c.field(m), c.expected) << c.line;
  }
}

TEST(MenuFile, KeyLines) {
  MenuFile m = parse(
      "KEY x 7 第一項 的說明\n"
      "KEY y 8\n"
      "KEY z\n"
      "KEY\n"
      "KEY w abc text\n"
      "  KEY\tv\t-3\tp\r\n");
  ASSERT_EQ(m.keyCount, 5);
  EXPECT_EQ(m.keys[0].key, 'x');
  EXPECT_EQ(m.keys[0].exitCode, 7);
  EXPECT_EQ(u8(m.keys[0].prompt), "第一項 的說明");
  EXPECT_EQ(m.keys[1].exitCode, 8);
  EXPECT_EQ(m.keys[1].prompt, "");
  EXPECT_EQ(m.keys[2].key, 'z');
  EXPECT_EQ(m.keys[2].exitCode, 0);
  EXPECT_EQ(m.keys[3].key, 'w');  // no number: 0 and no prompt
  EXPECT_EQ(m.keys[3].exitCode, 0);
  EXPECT_EQ(m.keys[3].prompt, "");
  EXPECT_EQ(m.keys[4].key, 'v');
  EXPECT_EQ(m.keys[4].exitCode, -3);
  EXPECT_EQ(m.keys[4].prompt, "p\r");  // a lone CR is part of the text
}

TEST(MenuFile, TablesKeepTheirLimits) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += "KEY " + std::to_string(i % 10) + " " + std::to_string(i) + "\n";
  text += "KEY Q 1 " + std::string(60, 'a') + "中文中文中文中文中文中\n";
  text += "MENU{\n";
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + " TIME=9\n";
  MenuFile m = parse(text);
  EXPECT_EQ(m.keyCount, batpanel::kMaxKeyLines);
  EXPECT_EQ(m.keys[10].exitCode, 10);
  EXPECT_EQ(m.lineCount, batpanel::kMaxMenuLines);  // no MENU}: up to the end
  EXPECT_EQ(m.lines[24], "line 24 TIME=9");
  EXPECT_EQ(m.idleMinutes, 2);  // key words inside the picture are text

  MenuFile p = parse("KEY Q 1 " + std::string(60, 'a') + "中文中文中文中文中文中\n");
  ASSERT_EQ(p.keyCount, 1);
  EXPECT_EQ(p.keys[0].prompt.size(), 78u);  // 79 would split a character

  std::string longLine = "MENU{\n" + std::string(120, 'x') + "中文中文\n";
  MenuFile q = parse(longLine);
  ASSERT_EQ(q.lineCount, 1);
  EXPECT_EQ(q.lines[0].size(), 126u);
}

TEST(MenuFile, LongLinesReadAsSeveral) {
  MenuFile m = parse(std::string(254, ' ') + "TIME=4\n" + std::string(240, ' ') + "MSGV 6" +
                     std::string(20, 'x') + "\n");
  EXPECT_EQ(m.idleMinutes, 4);  // the rest of a long line is a line of its own
  EXPECT_EQ(m.promptRow, 6);
  MenuFile n = parse(std::string(250, ' ') + "MSGV 6\n");
  EXPECT_EQ(n.promptRow, 0);  // the number is in the line's second chunk
}

TEST(FindItems, ItemsEndAtTheNextItemOrTheFrame) {
  struct Case {
    std::string line;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"│(1)選項一 (2)選項一 (3)選項一   │", {"(1)選項一 ", "(2)選項一 ", "(3)選項一   "}},
      {"(1)one (2)two", {"(1)one "}},              // the last item has no end
      {"(1)a│(2)b (3)c│", {"(1)a"}},               // "│" ends the line's items
      {"no brackets here", {}},
      {"only (open", {}},
      {"(x)" + std::string(40, 'y') + "(z)", {"(x)" + std::string(28, 'y')}},  // 31 bytes
      {"()empty(", {"()empty"}},
  };
  for (const Case& c : cases) {
    MenuFile m = parse("MENU{\n" + c.line + "\nMENU}\n");
    ASSERT_EQ(m.itemCount, int16_t(c.labels.size())) << c.line;
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(u8(m.items[i].label), c.labels[i]);
  }
}

TEST(FindItems, FrameCharacterIsFoundOnCharacterBoundariesOnly) {
  // 0xA4 0xA2 is one character; the "x" after it must not be taken as the
  // second byte of a "│" (0xA2 0x78).
  std::string line = std::string("(1)") + "\xA4\xA2" + "x(2)b" + "\xA2\x78";
  MenuFile m;
  batpanel::parseMenuText("MENU{\n" + line + "\nMENU}\n", m);
  batpanel::findItems(m);
  ASSERT_EQ(m.itemCount, 2);
  EXPECT_EQ(m.items[0].label, std::string("(1)") + "\xA4\xA2" + "x");
  EXPECT_EQ(m.items[1].label, "(2)b");
  EXPECT_EQ(m.items[1].column, 6);
}

TEST(FindItems, ItemsPerRowAndPrompts) {
  MenuFile m = parse(
      "KEY 2 2 first\nKEY 2 5 second\n"
      "MENU{\n┌──┐\n│(1)a (2)b │\n│(3)c (4)d (5)e │\n└──┘\nMENU}\n");
  EXPECT_EQ(m.itemCount, 5);
  EXPECT_EQ(m.itemsPerRow, 2);
  EXPECT_EQ(m.items[1].prompt, "second");  // the last KEY line with the key
  EXPECT_EQ(m.items[0].prompt, "");
  EXPECT_EQ(m.items[2].row, 2);
}

TEST(ReadMenuFile, DosTextAndMissingFiles) {
  testing_support::TempDir dir("batpanel_menu");
  ASSERT_TRUE(dir.ok());
  dir.write("Demo.MNU", "MENU@H=3\r\nMENU{\r\n(1)a (2)b (3)\r\nMENU}\r\nKEY 1 4 x\r\n\x1aKEY 2 5 y\r\n");
  MenuFile m;
  ASSERT_TRUE(batpanel::readMenuFile(dir.file("demo.mnu"), m));  // any case
  EXPECT_EQ(m.menuColumn, 3);
  ASSERT_EQ(m.lineCount, 1);
  EXPECT_EQ(m.lines[0], "(1)a (2)b (3)");
  EXPECT_EQ(m.itemCount, 2);
  EXPECT_EQ(m.keyCount, 1);  // Ctrl-Z ends the file
  EXPECT_EQ(m.items[0].prompt, "x");

  MenuFile n;
  EXPECT_FALSE(batpanel::readMenuFile(dir.file("none.mnu"), n));
  EXPECT_FALSE(batpanel::readMenuFile(dir.path(), n));
}

}  // namespace
