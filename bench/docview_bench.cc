// DOCVIEW viewer keys on a 32,767-line document of 80-character lines: E,
// Up x 50, Home, PgDn x 50, L to line 30000 and F for a text on the last
// line.  Each run reports the median and the slowest time of one key, and
// the process's peak memory (resident set and heap in use).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "apps/docview/viewer.h"
#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "tests/support/fake_printer.h"

namespace {

long g_startRssKb = 0;  // peak resident set before the document is made or read

// A terminal that drops its output and plays queued keys.
class NullTerminal : public console::Terminal {
 public:
  void push(std::string_view keys) {
    for (unsigned char c : keys) keys_.push_back(c);
  }
  void pushExt(int scan) {
    keys_.push_back(0);
    keys_.push_back(scan);
  }
  bool interactive() const override { return true; }
  void gotoXY(int c, int r) override { col_ = c, row_ = r; }
  int whereX() const override { return col_; }
  int whereY() const override { return row_; }
  void setColor(int f, int b) override { fg_ = f, bg_ = b; }
  int textColor() const override { return fg_; }
  int backColor() const override { return bg_; }
  void clearScreen() override {}
  void clearEol() override {}
  void setCursorShape(console::CursorShape s) override { shape_ = s; }
  console::CursorShape cursorShape() const override { return shape_; }
  void write(std::string_view s) override { benchmark::DoNotOptimize(s.data()); }
  void flush() override {}
  bool keyWaiting() override { return !keys_.empty(); }
  int getKey() override {
    if (keys_.empty()) return -1;
    int k = keys_.front();
    keys_.pop_front();
    return k;
  }
  int getKeyTimeout(int) override { return getKey(); }
  void enableMouse(console::MouseReports) override {}
  void repaint() override {}
  bool waitInput(int) override { return true; }
  bool pollMouse(console::MouseEvent&) override { return false; }
  platform::Clock& clock() override { return platform::realClock(); }
  platform::Speaker& speaker() override { return speaker_; }

 private:
  struct Silent : platform::Speaker {
    void tone(int, int) override {}
    void silence() override {}
  } speaker_;
  std::deque<int> keys_;
  int col_ = 1, row_ = 1, fg_ = 7, bg_ = 0;
  console::CursorShape shape_ = console::CursorShape::Normal;
};

const std::string& documentPath() {
  static std::string path = [] {
    std::string p = "/tmp/docview_bench_" + std::to_string(::getpid()) + ".txt";
    std::FILE* f = std::fopen(p.c_str(), "wb");
    char line[128];
    for (int i = 1; i <= 32767; ++i) {
      const char* word = i == 32767 ? "the last line" : "an ordinary line";
      std::snprintf(line, sizeof line, "%05d %-74s\r\n", i, word);  // 80 characters
      std::fputs(line, f);
    }
    std::fclose(f);
    return p;
  }();
  return path;
}

struct Bench {
  NullTerminal term;
  testing_support::FakePrinter printer;
  docview::DocviewState st{term, printer};
  docview::Viewer v{};
  std::vector<double> keyMs;  // every timed key

  Bench() {
    if (!docview::viewOpen(st, v, documentPath())) std::abort();
  }
  void untimed(docview::ViewCommand c) { docview::viewCommand(st, v, c); }
  double timed(std::string_view keys, int scan = -1) {
    if (scan >= 0) term.pushExt(scan); else term.push(keys);
    auto t0 = std::chrono::steady_clock::now();
    docview::viewCommand(st, v, docview::readViewCommand(term));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    keyMs.push_back(ms);
    return ms;
  }
};

void report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_rss_kb"] = double(ru.ru_maxrss);
  state.counters["rss_growth_kb"] = double(ru.ru_maxrss - g_startRssKb);
  state.counters["heap_kb"] = double(mallinfo2().uordblks) / 1024.0;
}

void BM_End(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::First);
    state.SetIterationTime(b.timed("E") / 1000.0);
  }
  report(state, b.keyMs);
}

void BM_Up50(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::Last);
    double sum = 0;
    for (int i = 0; i < 50; ++i) sum += b.timed("", 72);
    state.SetIterationTime(sum / 1000.0);
  }
  report(state, b.keyMs);
}

void BM_Home(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::Last);
    state.SetIterationTime(b.timed("", 71) / 1000.0);
  }
  report(state, b.keyMs);
}

void BM_PgDn50(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::First);
    double sum = 0;
    for (int i = 0; i < 50; ++i) sum += b.timed("", 81);
    state.SetIterationTime(sum / 1000.0);
  }
  report(state, b.keyMs);
}

void BM_GoLine30000(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::First);
    state.SetIterationTime(b.timed("L30000") / 1000.0);  // a full field needs no Enter
    if (b.v.pageTop != 30000) state.SkipWithError("go to line did not reach line 30000");
  }
  report(state, b.keyMs);
}

void BM_SearchLastLine(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.untimed(docview::ViewCommand::First);
    state.SetIterationTime(b.timed("Fthe last line\r") / 1000.0);
    if (b.v.pageTop != b.v.lastTop - 1) state.SkipWithError("search did not reach the last line");
  }
  report(state, b.keyMs);
}

BENCHMARK(BM_End)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Up50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Home)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PgDn50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoLine30000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchLastLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rusage ru{};
  ::getrusage(RUSAGE_SELF, &ru);
  g_startRssKb = ru.ru_maxrss;
  documentPath();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(documentPath().c_str());
  return 0;
}
