// LUCKGEN: a monthly run of 120 periods (ten years from January 1995) with
// a task list of 300 statement lines that test and print the period's
// cells.  Reports periods per second (items_per_second).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/luckgen/luckgen.h"
#include "console/terminal.h"
#include "platform/big5.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/report.h"
#include "platform/speaker.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tone_log.h"

namespace {

constexpr int kPeriods = 120;
constexpr int kScriptLines = 300;

/// No console: the progress trace goes to the trace stream.
class NoTerminal : public console::Terminal {
 public:
  bool interactive() const override { return false; }
  void gotoXY(int, int) override {}
  int whereX() const override { return 1; }
  int whereY() const override { return 1; }
  void setColor(int, int) override {}
  int textColor() const override { return 7; }
  int backColor() const override { return 0; }
  void clearScreen() override {}
  void clearEol() override {}
  void setCursorShape(console::CursorShape) override {}
  console::CursorShape cursorShape() const override { return console::CursorShape::Normal; }
  void write(std::string_view) override {}
  void flush() override {}
  bool keyWaiting() override { return false; }
  int getKey() override { return -1; }
  int getKeyTimeout(int) override { return -1; }
  void enableMouse(console::MouseReports) override {}
  void repaint() override {}
  bool waitInput(int) override { return true; }
  bool pollMouse(console::MouseEvent&) override { return false; }
  platform::Clock& clock() override { return platform::realClock(); }
  platform::Speaker& speaker() override { return tones_; }

 private:
  testing_support::ToneLog tones_;
};

std::string line(int count, std::string groups, char mark, const std::string& text) {
  groups.resize(43, ' ');
  return std::to_string(count) + groups + mark + big5::fromUtf8(text) + "\r\n";
}

// Tests on the month and year cells, terms, numbers and relations.
std::string makeScript() {
  std::string s = "/ month report\r\n";
  for (int i = 0; i < kScriptLines; ++i) {
    const std::string cell = "E" + std::to_string(10 + i % 30);  // 1410..1439
    switch (i % 10) {
      case 0: s += line(3, "D834900DE45900pE01001", ' ', "西元"); break;
      case 1: s += line(2, "pE02002pE47024", '*', "月"); break;
      case 2: s += line(2, "E" + cell + "000" "p803003", '*', "流年"); break;
      case 3: s += line(2, "B" + cell + "000" "D" + cell + "900", '*', "值"); break;
      case 4: s += line(3, "EE16001pE16004DU52900", '*', "貴人"); break;
      case 5: s += line(2, "NE20000pE20007", '*', "刑沖"); break;
      case 6: s += line(3, "F900   H901002S901500", ' ', ""); break;
      case 7: s += line(2, "l005801r002802", '*', ""); break;
      case 8: s += line(2, "B836000p837003", '*', "三合"); break;
      case 9: s += line(1, "pE07009", '*', "星"); break;
    }
  }
  return s;
}

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

void BM_MonthlyRun(benchmark::State& state) {
  testing_support::TempDir dir("luckgen_bench", /*enter=*/true);
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string data = "0 7 11 6 4 1 7 7 7";
  for (int i = 9; i < 706; ++i) data += (i % 50 == 1 && i > 300) ? " " + std::to_string(i / 5) : " 3";
  writeFile("B.DAT", data + "\r\n");
  writeFile("B.SCR", makeScript());
  writeFile("B.TSK", "B.SCR month\r\n");
  writeFile("B.MAP", "DATA: B.DAT\r\nTASK: B.TSK\r\nSTAR: S.DAT\r\nRANG: 120\r\nSCOP: 2\r\n");
  writeFile("S.DAT", "1995 1 1\r\n");

  std::FILE* sink = std::fopen("/dev/null", "w");
  platform::ReportOut report(sink), trace(sink);
  report.setConvert(false);
  trace.setConvert(false);
  NoTerminal term;
  engine_front::EngineIo io{report, trace, [&term]() -> console::Terminal& { return term; }};
  const char* argv[] = {"luckgen", "B.MAP"};
  for (auto _ : state) {
    const int code = luckgen::luckgenRun(2, argv, io);
    if (code != 0) state.SkipWithError("the run failed");
  }
  state.SetItemsProcessed(state.iterations() * kPeriods);
  std::fclose(sink);
}
BENCHMARK(BM_MonthlyRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
