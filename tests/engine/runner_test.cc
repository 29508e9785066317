// The script runner: end marks, footers, labels and jumps, the stop
// operation, line reading; and the task and pass loops around it.
#include "engine/runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/big5.h"
#include "tests/engine/engine_harness.h"

namespace engine {
namespace {

using engine_test::b5;
using engine_test::G;
using engine_test::Harness;
using engine_test::ScratchDir;
using engine_test::stmt;

// A line that always passes and prints `text` with `mark`.
std::string say(std::string_view text, char mark = '*') {
  return stmt({{'x', "4", "0"}}, mark, text);
}

TEST(Runner, EndMarks) {
  Harness h;
  EXPECT_EQ(h.run(say("a") + say("b", ' ') + say("c") + say("d", '!') + say("e", '#')),
            "a\r\nbc\r\nd\f\r\ne");
}

TEST(Runner, CommentsLabelsAndLinesWithoutGroupsPrintNothing) {
  Harness h;
  EXPECT_EQ(h.run("/" + say("comment") + "L0001\n\n   \nX" + say("no count") + say("ok")),
            "ok\r\n");
}

TEST(Runner, DosTextAndLineBuffer) {
  Harness h;
  // CR LF is a line end, Ctrl-Z ends the file, a NUL byte ends its line.
  std::string script = say("a");
  script.insert(script.size() - 1, "\r");
  script += say("b").substr(0, 46) + std::string("\0junk", 5) + "\n";
  script += say("c") + "\x1A" + say("after the end");
  EXPECT_EQ(h.run(script), "a\r\nb\r\nc\r\n");
  // A line longer than the buffer: the rest is read as a line of its own,
  // here a statement that adds 1 to cell 10.
  const std::string longText(159 - 45, 't');
  std::string split = say(longText);
  split.insert(split.size() - 1, stmt({{'F', "10", ""}}, '*', "rest"));
  split.pop_back();  // one line end for the whole line
  EXPECT_EQ(h.run(split), longText + "\r\nrest\r\n");
  EXPECT_EQ(h.e->bza[10], 1);
  Harness l(kLuckgenProfile);  // 200-byte buffer: the same line is whole
  EXPECT_EQ(l.run(split).substr(0, longText.size() + 1), longText + "1");
  EXPECT_EQ(l.e->bza[10], 0);
}

TEST(Runner, SkipToLabel) {
  struct Case {
    const char* name;
    std::string script, report;
  } cases[] = {
      {"K skips comments and other labels up to its label",
       "L0012\n" + stmt({{'K', "12", ""}}, '*', "k") + say("no") + "/ comment\nL0005\n" +
           say("no") + "L0012\n" + say("yes"),
       "k\r\nyes\r\n"},
      {"a label before the K is not found; the file ends silently",
       "L0012\n" + stmt({{'K', "12", ""}}, '*', "k") + say("no") + "L0011\n" + say("no"), "k\r\n"},
      {"J 999 at the start skips to label 1",
       stmt({{'J', "999", ""}}, '*', "j") + say("no") + "L0002\n" + say("no") + "L  1\n" +
           say("yes"),
       "j\r\nyes\r\n"},
      {"J with another target only passes",
       stmt({{'J', "5", ""}}, '*', "j") + "L0005\n" + say("yes"), "j\r\nyes\r\n"},
      {"after a label was reached, J 999 seeks label 0",
       stmt({{'K', "12", ""}}, '*', "k") + "L0012\n" + stmt({{'J', "999", ""}}, '*', "j") +
           "L0012\n" + say("no") + "LEND\n" + say("yes"),
       "k\r\nj\r\nyes\r\n"},
      {"labels met while not skipping change nothing",
       "L0001\n" + say("a") + stmt({{'J', "999", ""}}, '*', "j") + say("no") + "L0001\n" +
           say("b"),
       "a\r\nj\r\nb\r\n"},
      {"K that is not carried out does not skip",
       stmt({{'E', "4", "1"}, {'K', "12", ""}}, '*', "k") + say("yes"), "yes\r\n"},
      {"the jump of a line that fails still happens",
       stmt({{'K', "3", ""}, {'E', "4", "1"}}, '*', "k") + say("no") + "L0003\n" + say("yes"),
       "yes\r\n"},
  };
  for (const Case& c : cases) {
    Harness h;
    EXPECT_EQ(h.run(c.script), c.report) << c.name;
  }
}

TEST(Runner, StopEndsTheFileAfterItsLine) {
  std::string script;
  for (int i = 1; i <= 9; ++i) script += say(std::to_string(i));
  script += stmt({{'Z', "", ""}}, '*', "stop") + say("11");
  Harness h;
  EXPECT_EQ(h.run(script), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
  // The next run starts afresh.
  EXPECT_EQ(h.run(say("next")), "next\r\n");
  // Z fails: later conditional groups of its line do not run.
  h.run(stmt({{'Z', "", ""}, {'F', "10", ""}, {'O', "11", "11"}}) + say("no"));
  EXPECT_EQ(h.e->bza[10], 0);
}

std::string footerLine(std::string_view text) {
  return std::string(text) + std::string(60 - text.size(), ' ') + "BANNER\r\n";
}

TEST(Runner, PageFooters) {
  Harness h;
  h.e->bza[kOutputModeCell] = 99;
  std::string script, expect;
  for (int i = 1; i <= 53; ++i) {
    script += say("t");
    expect += (i == 26 || i == 52) ? footerLine("t") : "t\r\n";
  }
  EXPECT_EQ(h.run(script), expect);
  // A text of 56 bytes puts the banner on a line of its own; 55 does not.
  std::string many;
  for (int i = 1; i <= 25; ++i) many += say("");
  const std::string t55(55, 'x'), t56(56, 'y');
  std::string out = h.run(many + say(t56));
  EXPECT_EQ(out.substr(50), t56 + "\r\n" + std::string(60, ' ') + "BANNER\r\n");
  out = h.run(many + say(t55));
  EXPECT_EQ(out.substr(50), footerLine(t55));
  // Every "!" line, without touching the counter; earlier texts of the
  // same report line are not counted.
  EXPECT_EQ(h.run(say("ab", ' ') + say("c", '!')),
            "abc" + std::string(59, ' ') + "BANNER\f\r\n");
  // The counter counts "*" lines while the mode is not 99.
  Harness m;
  script.clear();
  for (int i = 1; i <= 25; ++i) script += say("");
  script += stmt({{'A', "Q98", "99"}}, '*', "f");
  std::string blankLines;
  for (int i = 1; i <= 25; ++i) blankLines += "\r\n";
  EXPECT_EQ(m.run(script), blankLines + footerLine("f"));
}

TEST(Runner, LuckgenHasNoFooter) {
  Harness l(kLuckgenProfile);
  l.e->bza[kOutputModeCell] = 99;
  std::string script;
  for (int i = 0; i < 30; ++i) script += say("t");
  script += say("p", '!');
  std::string expect;
  for (int i = 0; i < 30; ++i) expect += "t\r\n";
  EXPECT_EQ(l.run(script), expect + "p\f\r\n");
}

// --- task and pass loops, with files in a scratch directory ---

struct TaskRun : ::testing::Test {
  ScratchDir dir;
  Harness h;
  void tasks(std::initializer_list<const char*> names) {
    int k = 0;
    for (const char* n : names) std::strcpy(h.e->tasks.name[k++], n);
    h.e->tasks.n = static_cast<int16_t>(k);
  }
};

TEST_F(TaskRun, PassesThroughCell2689) {
  dir.write("A.SCR", stmt({{'D', "Q88", "0"}}, '*', ""));
  tasks({"A.SCR"});
  h.e->bza[kCountCell] = 3;
  h.e->bza[kLoopCell] = 7;
  runPasses(*h.e);
  EXPECT_EQ(h.reportBytes(), " 0\r\n 1\r\n 2\r\n");
  EXPECT_EQ(h.e->bza[kLoopCell], 3);
}

TEST_F(TaskRun, OnePassWhenTheCountIsNotPositive) {
  dir.write("A.SCR", stmt({{'D', "Q88", "0"}}, '*', ""));
  tasks({"A.SCR"});
  for (int16_t count : {0, -4}) {
    h.e->bza[kCountCell] = count;
    h.e->bza[kLoopCell] = 7;
    runPasses(*h.e);
    EXPECT_EQ(h.reportBytes(), " 7\r\n") << count;
    EXPECT_EQ(h.e->bza[kLoopCell], 1);
  }
}

TEST_F(TaskRun, AScriptCanLengthenTheRun) {
  // The first pass sets the count to 2: the count is read after each pass.
  dir.write("A.SCR", stmt({{'E', "Q88", "0"}, {'A', "Q89", "2"}}) + stmt({{'D', "Q88", "0"}}));
  tasks({"A.SCR"});
  h.e->bza[kCountCell] = 1;
  runPasses(*h.e);
  EXPECT_EQ(h.reportBytes(), "\r\n 0\r\n 1\r\n");
}

TEST_F(TaskRun, RepeatsThroughCell2684) {
  // On its first run the script asks for N runs; it prints cell 2685.
  for (int16_t n : {3, 20}) {
    dir.write("R.SCR", stmt({{'E', "Q84", "0"}, {'E', "Q85", "0"}, {'A', "Q84", std::to_string(n)}},
                            ' ') +
                           stmt({{'D', "Q85", "0"}}));
    dir.write("B.SCR", say("b"));
    Harness fresh;
    std::strcpy(fresh.e->tasks.name[0], "R.SCR");
    std::strcpy(fresh.e->tasks.name[1], "B.SCR");
    fresh.e->tasks.n = 2;
    runTaskList(*fresh.e);
    std::string expect;
    const int runs = n > 12 ? 12 : n;
    for (int k = 0; k < runs; ++k) expect += (k < 10 ? " " : "") + std::to_string(k) + "\r\n";
    EXPECT_EQ(fresh.reportBytes(), expect + "b\r\n") << n;
    EXPECT_EQ(fresh.e->bza[kRepeatCountCell], 0);
    EXPECT_EQ(fresh.e->bza[kRepeatIndexCell], runs - 1);
  }
}

TEST_F(TaskRun, LuckgenRunsEachTaskOnce) {
  dir.write("R.SCR", stmt({{'A', "Q84", "5"}}, '*', "r"));
  Harness l(kLuckgenProfile);
  std::strcpy(l.e->tasks.name[0], "R.SCR");
  l.e->tasks.n = 1;
  runTaskList(*l.e);
  EXPECT_EQ(l.reportBytes(), "r\r\n");
  EXPECT_EQ(l.e->bza[kRepeatCountCell], 5);
}

TEST_F(TaskRun, StopAndMissingScriptsEndOnlyTheirTask) {
  dir.write("S.SCR", say("s1") + stmt({{'Z', "", ""}}) + say("s2"));
  dir.write("N.SCR", say("n"));
  tasks({"S.SCR", "GONE.SCR", "N.SCR", "S.SCR"});
  runTaskList(*h.e);
  EXPECT_EQ(h.reportBytes(), "s1\r\nn\r\ns1\r\n");
  EXPECT_EQ(h.traceBytes(), big5::fromUtf8("termgen: 無法開啟腳本檔 GONE.SCR\r\n"));
}

TEST_F(TaskRun, ScriptNamesMatchWithoutCase) {
  dir.write("Upper.Scr", say("u"));
  tasks({"UPPER.SCR"});
  runTaskList(*h.e);
  EXPECT_EQ(h.reportBytes(), "u\r\n");
}

TEST_F(TaskRun, AScriptIsReadOnceAndAgainOnlyWhenItChanges) {
  dir.write("A.SCR", say("a"));
  tasks({"A.SCR", "a.scr"});
  h.e->bza[kCountCell] = 3;
  runPasses(*h.e);
  EXPECT_EQ(h.reportBytes(), "a\r\na\r\na\r\na\r\na\r\na\r\n");
  EXPECT_EQ(h.e->scripts.reads(), 1);  // not once a run, nor once a name
  dir.write("A.SCR", say("new"));
  tasks({"A.SCR"});
  runTaskList(*h.e);
  runTaskList(*h.e);
  EXPECT_EQ(h.reportBytes(), "new\r\nnew\r\n");
  EXPECT_EQ(h.e->scripts.reads(), 2);
  std::remove("A.SCR");
  runTaskList(*h.e);
  EXPECT_EQ(h.reportBytes(), "");
  EXPECT_EQ(h.traceBytes(), big5::fromUtf8("termgen: 無法開啟腳本檔 A.SCR\r\n"));
}

TEST_F(TaskRun, AScriptTheRunSavesOverIsReadAgain) {
  // The script is also the DATA file: its first pass saves the cells over
  // it, so the second pass runs the saved numbers, which print nothing.
  dir.write("D.SCR", say("x") + stmt({{'U', "0", "0"}}, ' '));
  std::strcpy(h.e->map.dataFile, "D.SCR");
  tasks({"D.SCR"});
  h.e->bza[kCountCell] = 2;
  runPasses(*h.e);
  EXPECT_EQ(h.reportBytes(), "x\r\n");
  EXPECT_EQ(h.e->scripts.reads(), 2);
  EXPECT_EQ(dir.read("D.SCR").substr(0, 3), "0\r\n");
}

// A script of more lines than are kept in memory is run by reading it in
// parts, the same lines in the same order: a K jump from the first part
// finds its label in the second, and the stop operation ends the file.
TEST_F(TaskRun, AScriptLongerThanOnePartRunsWhole) {
  const size_t lines = kScriptPart + kScriptPart / 2;
  std::string script, expect;
  for (size_t i = 0; i < lines; ++i) {
    if (i == 10) script += stmt({{'K', "7", ""}}, '*', "jump");
    const std::string n = std::to_string(i);
    script += say(n);
    if (i < 10 || i > kScriptPart + 5) expect += n + "\r\n";
    if (i == 10) expect += "jump\r\n";
    if (i == kScriptPart + 5) script += "L0007\n";
  }
  script += stmt({{'Z', "", ""}}) + say("after the stop");
  dir.write("LONG.SCR", script);
  tasks({"LONG.SCR", "LONG.SCR"});
  runTaskList(*h.e);
  EXPECT_EQ(h.reportBytes(), expect + expect);
  EXPECT_EQ(h.e->scripts.reads(), 1);  // its stamp kept, its lines not
}

TEST_F(TaskRun, EmptyTaskListRunsNothing) {
  tasks({});
  runPasses(*h.e);
  EXPECT_EQ(h.reportBytes(), "");
  EXPECT_EQ(h.e->bza[kLoopCell], 1);
}

}  // namespace
}  // namespace engine
