// The MAP, DATA, TEXT and TASK readers of both profiles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/data_files.h"
#include "engine/map_file.h"
#include "engine/task_file.h"
#include "platform/big5.h"
#include "tests/engine/engine_harness.h"

namespace engine {
namespace {

using engine_test::b5;
using engine_test::Harness;

MapConfig readMap(std::string_view bytes, const MapSyntax& syntax = kTermgenProfile.map) {
  MapConfig m{};
  TextStream in(bytes);
  engine::readMap(in, syntax, m);
  return m;
}

TEST(TermgenMap, KeysAndWords) {
  struct Case {
    const char* name;
    std::string map, data, text, task;
    int16_t monitor;
    int16_t longNameLine = 0;
  } cases[] = {
      {"the suite's layout",
       "DATA: @ref8zr0.dat //...bza[]\r\nTEXT: _CNCALT2.DAT //...\r\nTASK: _T.TSK\r\nMONITOR OFF\r\n",
       "@ref8zr0.dat", "_CNCALT2.DAT", "_T.TSK", 0},
      {"DATA is tested first", "TEXT DATA.TXT\n", "DATA.TXT", "", "", 0},
      {"a comment line sets the TASK name", "// TASK list\n", "", "", "TASK", 0},
      {"later lines replace earlier ones", "DATA a\nDATA\tb c\n", "b", "", "", 0},
      {"a key alone keeps the name", "DATA a\nDATA\n", "a", "", "", 0},
      {"keys are case-sensitive", "data a\nText b\n", "", "", "", 0},
      {"a name of 24 bytes fits", "TASK " + std::string(24, 'n') + "\n", "", "",
       std::string(24, 'n'), 0},
      // A cut name could be another file: a longer one is refused, the
      // first such line noted (lines counted whole, a long one once).
      {"a longer name is refused",
       "TASK t\n" + std::string(200, '/') + "\nDATA: ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.DAT\nTEXT " +
           std::string(25, 'w') + "\n",
       "", "", "t", 0, 3},
      // A line is read in pieces of 159 bytes: a name that goes on past a
      // piece's end is the whole name, not the part the piece holds.
      {"a long name across a piece's end is refused",
       "DATA:" + std::string(148, ' ') + "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123.DAT\n", "", "", "", 0, 1},
      {"a short name across a piece's end is taken whole",
       "TASK:" + std::string(151, ' ') + "ABCDEF.TSK\n", "", "", "ABCDEF.TSK", 0},
      {"a name that ends with its piece",
       "TASK:" + std::string(144, ' ') + "ABCDEF.TSK //\n", "", "", "ABCDEF.TSK", 0},
      {"MONITOR ON", "MONITOR ON\n", "", "", "", 1},
      {"MONITOR On", "MONITOR On\n", "", "", "", 0},
      {"monitor stays on", "MONITOR ON\nMONITOR OFF\n", "", "", "", 1},
      {"a SHOW line is never a monitor line", "SHOW: 17 12 MONITOR ON\n", "", "", "", 0},
      {"binary garbage", std::string("\0\xFF\x1B\x80\n\n", 6) + std::string(500, 'x'), "", "", "",
       0},
  };
  for (const Case& c : cases) {
    const MapConfig m = readMap(c.map);
    EXPECT_EQ(m.dataFile, c.data) << c.name;
    EXPECT_EQ(m.textFile, c.text) << c.name;
    EXPECT_EQ(m.taskFile, c.task) << c.name;
    EXPECT_EQ(m.monitor, c.monitor) << c.name;
    EXPECT_EQ(m.longNameLine, c.longNameLine) << c.name;
  }
}

TEST(MapLine, WordOfSplitsAtWhiteSpace) {
  struct Case {
    const char* line;
    int index;
    const char* word;
  } cases[] = {
      {"DATA: a.dat //x", 1, "a.dat"}, {"DATA: a.dat //x", 0, "DATA:"},
      {"DATA: a.dat //x", 2, "//x"},   {"DATA: a.dat //x", 3, ""},
      {" \t SHOW:\v17\f12\r\n", 2, "12"}, {"", 0, ""}, {"   ", 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wordOf(c.line, c.index), c.word) << c.line << " #" << c.index;
}

// LUCKGEN's MAP lines give their value through wordOf and copyField: a key
// word without a value ("STAR" alone, "DATA:" and a NUL) is an empty name.
TEST(MapLine, CopyFieldTakesAMissingValueAsAnEmptyName) {
  struct Case {
    const char* line;
    const char* field;
  } cases[] = {
      {"STAR", ""}, {"DATA:", ""}, {"TEXT:   \t", ""}, {"TASK: t.tsk", "t.tsk"},
      {"JECI: 123456789012345678901234567890", "123456789012345678901234"},
  };
  for (const Case& c : cases) {
    char field[kFileNameField];
    std::memcpy(field, "OLD.DAT", 8);
    copyField(field, kFileNameField, wordOf(c.line, 1));
    EXPECT_STREQ(field, c.field) << c.line;
  }
  // A NUL after the key ends the line as the reader gives it.
  const char nul[] = "STAR\0x.dat";
  char field[kFileNameField] = "OLD.DAT";
  copyField(field, kFileNameField, wordOf(std::string_view(nul, strnlen(nul, sizeof nul)), 1));
  EXPECT_STREQ(field, "");
}

TEST(TermgenMap, LongLinesAreReadInPieces) {
  // The key in the second piece of a 200-byte line counts for that piece.
  const std::string line = std::string(159, '-') + " TASK x.tsk\n";
  EXPECT_STREQ(readMap(line).taskFile, "x.tsk");
}

TEST(LuckgenMap, ItsSyntaxReadsLongerPiecesAndClearsEmptyNames) {
  const MapSyntax& luck = kLuckgenProfile.map;
  // 199 bytes make one piece: the TASK word lies in the same piece as the
  // DATA word before it, which is looked for first.
  const std::string line = "DATA d.dat " + std::string(150, '-') + " TASK x.tsk\n";
  EXPECT_STREQ(readMap(line, luck).dataFile, "d.dat");
  EXPECT_STREQ(readMap(line, luck).taskFile, "");
  EXPECT_STREQ(readMap("DATA a\nDATA\n", luck).dataFile, "");
  // Its pieces are of 199 bytes: a name across a piece's end is whole.
  EXPECT_STREQ(readMap("DATA:" + std::string(190, ' ') + "ABCDEFGH.DAT\n", luck).dataFile,
               "ABCDEFGH.DAT");
}

TEST(DataFile, LinePieces) {
  struct Case {
    const char* name;
    std::string data;
    std::vector<std::pair<int, int16_t>> cells;
  } cases[] = {
      {"one per line", "5\n-7\n+3\n", {{0, 5}, {1, -7}, {2, 3}, {3, 99}}},
      {"an empty line keeps its cell", "1\n2\n3\n\n5\n", {{2, 3}, {3, 99}, {4, 5}}},
      {"twelve blanks and 5 fill two cells", std::string(12, ' ') + "5\n6\n",
       {{0, 99}, {1, 5}, {2, 6}}},
      {"eight characters and the line end are one read", "12345678\n9\n",
       {{0, int16_t(12345678 & 0xFFFF)}, {1, 9}}},
      {"nine characters: the line end is a piece of its own", "123456789\n4\n",
       {{0, int16_t(123456789 & 0xFFFF)}, {1, 99}, {2, 4}}},
      {"anything after the number is ignored", "12abc\n 4 5\n", {{0, 12}, {1, 4}}},
      {"DOS line ends and Ctrl-Z", "1\r\n2\r\n\x1A" "3\r\n", {{0, 1}, {1, 2}, {2, 99}}},
  };
  for (const Case& c : cases) {
    Harness h;
    for (int k = 0; k < 5; ++k) h.e->bza[k] = 99;
    TextStream in(c.data);
    loadData(*h.e, in);
    for (auto [k, v] : c.cells) EXPECT_EQ(h.e->bza[k], v) << c.name << ": cell " << k;
  }
}

TEST(DataFile, AtMost5000Cells) {
  std::string data;
  for (int k = 0; k < 6000; ++k) data += std::to_string(k % 100 + 1) + "\n";
  Harness h;
  TextStream in(data);
  EXPECT_EQ(loadData(*h.e, in), 5000);
  EXPECT_EQ(h.e->bza[4999], 4999 % 100 + 1);
  Harness l(kLuckgenProfile);
  TextStream in2(data);
  EXPECT_EQ(loadData(*l.e, in2), 5000);
  EXPECT_EQ(l.e->bza[4999], 4999 % 100 + 1);
}

TEST(DataFile, LuckgenIntegerStream) {
  Harness l(kLuckgenProfile);
  l.e->bza[3599] = 8;
  l.e->bza[6] = 66;
  TextStream in("7 1 2\n\n  -3\t+4 5x 6\n");
  EXPECT_EQ(loadData(*l.e, in), 6);  // "5x": 5 is read, then "x" ends it
  EXPECT_EQ(l.e->bza[0], 0);      // set to 0 after loading
  EXPECT_EQ(l.e->bza[1], 1);
  EXPECT_EQ(l.e->bza[3], -3);
  EXPECT_EQ(l.e->bza[4], 4);
  EXPECT_EQ(l.e->bza[5], 5);
  EXPECT_EQ(l.e->bza[6], 66);     // the cells after the stop keep their values
  EXPECT_EQ(l.e->bza[3599], 0);
}

TEST(DataFile, WhatTheSaveWritesReadsBackExactly) {
  engine_test::ScratchDir dir;
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    Harness h(*p);
    std::strcpy(h.e->map.dataFile, "ROUND.DAT");
    for (int k = 0; k < kCells; ++k) h.e->bza[k] = int16_t(k * 37 - 30000);
    ASSERT_TRUE(saveData(*h.e));
    Harness back(*p);
    ASSERT_TRUE(readDataFile(*back.e, "ROUND.DAT"));
    for (int k = 1; k < kCells; ++k) {
      if (k == 3599 && p == &kLuckgenProfile) continue;
      ASSERT_EQ(back.e->bza[k], h.e->bza[k]) << p->program << " cell " << k;
    }
  }
}

TEST(TextFile, Words) {
  Harness h;
  std::strcpy(h.e->text.entry[8], "kept");
  const std::string words = b5("甲子 乙丑\t 1990\r\n\r\n　x  \n5 6 7\n");
  TextStream in(words);
  EXPECT_EQ(loadText(*h.e, in), 7);
  EXPECT_EQ(h.e->text.entry[0], b5("甲子"));
  EXPECT_EQ(h.e->text.entry[2], std::string("1990"));
  EXPECT_EQ(h.e->text.entry[3], b5("　x"));  // the full-width blank is part of a word
  EXPECT_EQ(h.e->text.entry[6], std::string("7"));
  EXPECT_EQ(h.e->text.entry[7], std::string(""));
  EXPECT_EQ(h.e->text.entry[8], std::string("kept"));
}

TEST(TextFile, LimitsOfBothProfiles) {
  std::string words;
  for (int k = 0; k < 300; ++k) words += std::string(200, char('a' + k % 26)) + " ";
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    Harness h(*p);
    TextStream in(words);
    EXPECT_EQ(loadText(*h.e, in), p->textEntries) << p->program;
    // A longer word keeps its first bytes; the next entry is the next word.
    EXPECT_EQ(std::string(h.e->text.entry[1]), std::string(p->textWidth - 1, 'b'));
  }
}

TEST(TextFile, SavedWordsReadBackWithoutTheEmptyOnes) {
  engine_test::ScratchDir dir;
  Harness h;
  std::strcpy(h.e->map.textFile, "W.TXT");
  std::strcpy(h.e->text.entry[0], "a");
  std::strcpy(h.e->text.entry[2], "c");
  ASSERT_TRUE(saveText(*h.e));
  Harness back;
  ASSERT_TRUE(readTextTable(*back.e, "W.TXT"));
  EXPECT_STREQ(back.e->text.entry[0], "a");
  EXPECT_STREQ(back.e->text.entry[1], "c");
  EXPECT_STREQ(back.e->text.entry[2], "");
}

TEST(TextFile, MonitorTrace) {
  // TERMGEN traces the words and their count on standard output (the
  // report stream) and pauses; LUCKGEN clears the screen and writes the
  // bare words on the error stream, without a pause.
  struct Case {
    const Profile* p;
    std::string report, trace;
    int pauses, clears;
  } cases[] = {
      {&kTermgenProfile,
       "=>a\r\n=>b\r\n=>c\r\n=>d\r\n=>e\r\n=>f\r\n=>g\r\n" + b5("文字串共有 7個。") + "\r\n", "",
       1, 0},  // TERMGEN pauses after its count
      {&kLuckgenProfile, "", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n", 0, 1},  // LUCKGEN clears first
  };
  for (const Case& c : cases) {
    engine_test::ScreenLog screen;
    Harness h(*c.p);
    h.e->map.monitor = 1;
    h.e->screen = &screen;
    TextStream in("a b c d e f g\n");
    EXPECT_EQ(loadText(*h.e, in), 7) << c.p->program;
    EXPECT_EQ(h.reportBytes(), c.report) << c.p->program;
    EXPECT_EQ(h.traceBytes(), c.trace) << c.p->program;
    EXPECT_EQ(screen.pauses, c.pauses) << c.p->program;
    EXPECT_EQ(screen.clears, c.clears) << c.p->program;
    EXPECT_EQ(screen.drawn, "") << c.p->program;  // neither stream shows on the screen
  }
}

TEST(TaskFile, WordPairs) {
  Harness h;
  TextStream in("A.SCR first\nB.SCR\nC.SCR third\nD.SCR\n");
  EXPECT_EQ(loadTasks(*h.e, in), 3);
  // B.SCR has no remark, so C.SCR becomes its remark and the pairs shift.
  EXPECT_STREQ(h.e->tasks.name[1], "B.SCR");
  EXPECT_STREQ(h.e->tasks.remark[1], "C.SCR");
  EXPECT_STREQ(h.e->tasks.name[2], "third");
  EXPECT_STREQ(h.e->tasks.remark[2], "D.SCR");
  Harness odd;  // a last name without a remark still runs
  TextStream in2("A.SCR r\nB.SCR\n");
  EXPECT_EQ(loadTasks(*odd.e, in2), 2);
  EXPECT_STREQ(odd.e->tasks.remark[1], "");
  Harness empty;
  TextStream in3(" \r\n\r\n");
  EXPECT_EQ(loadTasks(*empty.e, in3), 0);
}

TEST(TaskFile, LimitsOfBothProfiles) {
  std::string list;
  for (int k = 0; k < 80; ++k) list += std::string(40, char('a' + k % 26)) + " r\n";
  Harness h;
  TextStream in(list);
  EXPECT_EQ(loadTasks(*h.e, in), 50);
  EXPECT_EQ(std::string(h.e->tasks.name[49]), std::string(24, char('a' + 49 % 26)));
  Harness l(kLuckgenProfile);
  TextStream in2(list);
  EXPECT_EQ(loadTasks(*l.e, in2), 30);
}

TEST(TaskFile, LuckgenNameAndRemark) {
  Harness l(kLuckgenProfile);
  TextStream in("A.SCR  yearly report part\nB.SCR\nC.SCR 12345678901234567890XYZ.SCR rest\n");
  EXPECT_EQ(loadTasks(*l.e, in), 3);
  EXPECT_STREQ(l.e->tasks.name[0], "A.SCR");
  EXPECT_STREQ(l.e->tasks.remark[0], "yearly report part");  // blanks are part of it
  EXPECT_STREQ(l.e->tasks.name[1], "B.SCR");
  EXPECT_STREQ(l.e->tasks.remark[1], "C.SCR 12345678901234");  // the next line, 20 bytes
  EXPECT_STREQ(l.e->tasks.name[2], "567890XYZ.SCR");          // the rest is the next name
  EXPECT_STREQ(l.e->tasks.remark[2], "rest");
}

TEST(TaskFile, MonitorTraces) {
  struct Case {
    const Profile* p;
    std::string expect;
  } cases[] = {
      {&kTermgenProfile, b5("派工檔:A.SCR 其他:one") + "\r\n" + b5("派工檔:B.SCR 其他:two") + "\r\n"},
      {&kLuckgenProfile, "Task0:A.SCR " + b5("[註]one") + "\r\nTask1:B.SCR " + b5("[註]two") + "\r\n"},
  };
  for (const Case& c : cases) {
    engine_test::ScreenLog screen;
    Harness h(*c.p);
    h.e->map.monitor = 1;
    h.e->screen = &screen;
    TextStream in("A.SCR one\nB.SCR two\n");
    loadTasks(*h.e, in);
    EXPECT_EQ(h.traceBytes(), c.expect) << c.p->program;
    EXPECT_EQ(screen.pauses, 2) << "one pause per entry";
  }
}

TEST(Readers, MissingFilesSaySoAndKeepTheTables) {
  engine_test::ScratchDir dir;
  Harness h;
  h.e->bza[1] = 4;
  EXPECT_FALSE(readDataFile(*h.e, "NONE.DAT"));
  EXPECT_FALSE(readTextTable(*h.e, ""));
  EXPECT_FALSE(readTaskFile(*h.e, "."));  // a directory is no file
  EXPECT_EQ(h.e->bza[1], 4);
  EXPECT_EQ(h.traceBytes(), big5::fromUtf8("termgen: 無法開啟 DATA 檔 NONE.DAT\r\n"
                                            "termgen: 無法開啟 TEXT 檔 (未指定)\r\n"
                                            "termgen: 無法開啟 TASK 檔 .\r\n"));
}

TEST(Readers, BinaryGarbageIsReadWithoutHarm) {
  std::string junk;
  unsigned x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 1103515245u + 12345u;
    junk += char(x >> 16);
  }
  for (const Profile* p : {&kTermgenProfile, &kLuckgenProfile}) {
    Harness h(*p);
    TextStream a(junk), b(junk), c(junk), d(junk);
    loadData(*h.e, a);
    EXPECT_LE(loadText(*h.e, b), p->textEntries);
    EXPECT_LE(loadTasks(*h.e, c), p->taskEntries);
    for (int k = 0; k < p->textEntries; ++k)
      EXPECT_LT(strnlen(h.e->text.entry[k], kMaxTextWidth), size_t(p->textWidth));
    h.run(junk);  // and as a script
    MapConfig m{};
    engine::readMap(d, p->map, m);
    EXPECT_LT(strnlen(m.dataFile, kFileNameField), size_t(kFileNameField));
  }
}

}  // namespace
}  // namespace engine
