// Script engine: a script of 10,000 statement lines mixing tests, cell
// operations, 'p' and 'z', run for 12 passes with the report going to a
// file.  Reports statement lines per second and the peak resident memory,
// which must not grow with the number of runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/runner.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace {

constexpr int kLines = 10000;
constexpr int kPasses = 12;

std::string pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// One statement line: count, groups (each "Lxxxyyy"), mark and text.
std::string line(int count, const std::string& groups, char mark, const std::string& text) {
  return std::to_string(count) + pad(groups, 43) + mark + text + "\r\n";
}

std::string makeScript() {
  const std::string stem = big5::fromUtf8("天干");
  std::string s = "/ benchmark script\r\n";
  for (int i = 0; i < kLines; ++i) {
    const std::string c = std::to_string(100 + i % 50);
    switch (i % 10) {
      case 0: s += line(1, "E" + pad(c, 3) + "0  ", '*', "test " + c); break;
      case 1: s += line(2, "N" + pad(c, 3) + "1  H" + pad(c, 3) + "1  ", ' ', "add"); break;
      case 2: s += line(2, "B2001  p201" "1  ", '*', stem); break;
      case 3: s += line(1, "z" + std::to_string(i % 8) + "  104", '*', ":"); break;
      case 4: s += line(3, "S2005  F200   C300200", ' ', ""); break;
      case 5: s += line(2, "Q" + pad(c, 3) + pad(c, 3) + "D300901", '*', "n="); break;
      case 6: s += line(2, "%2007  p2002  ", '*', ""); break;
      case 7: s += line(1, "T1001", '*', "never"); break;
      case 8: s += line(2, "l201202r201202", ' ', ""); break;
      case 9: s += line(2, "L2003  z1  902", '*', "x"); break;
    }
  }
  return s;
}

long peakRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

void BM_ScriptPasses(benchmark::State& state) {
  char dir[] = "/tmp/enginebenchXXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) {
    state.SkipWithError("no scratch directory");
    return;
  }
  const std::string script = makeScript();
  std::FILE* f = std::fopen("BENCH.SCR", "wb");
  std::fwrite(script.data(), 1, script.size(), f);
  std::fclose(f);
  std::FILE* out = std::fopen("report.out", "wb");
  std::FILE* err = std::fopen("/dev/null", "wb");
  platform::ReportOut report(out), trace(err);
  report.setConvert(false);
  auto e = std::make_unique<engine::Engine>(engine::kTermgenProfile, report, trace);
  std::strcpy(e->tasks.name[0], "BENCH.SCR");
  e->tasks.n = 1;
  for (int k = 0; k < 8; ++k) std::strcpy(e->text.entry[k], big5::fromUtf8("甲子").c_str());

  long rssAfterFirst = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    e->bza[engine::kCountCell] = kPasses;
    engine::runPasses(*e);
    if (++runs == 1) rssAfterFirst = peakRssKb();
  }
  const long rssEnd = peakRssKb();
  state.SetItemsProcessed(state.iterations() * kLines * kPasses);
  state.counters["lines/s"] =
      benchmark::Counter(double(state.iterations()) * kLines * kPasses, benchmark::Counter::kIsRate);
  state.counters["peak_rss_kb"] = double(rssEnd);
  state.counters["rss_growth_kb"] = double(rssEnd - rssAfterFirst);
  state.counters["report_bytes"] = double(std::ftell(out));
  e.reset();
  std::fclose(out);
  std::fclose(err);
  std::remove("BENCH.SCR");
  std::remove("report.out");
  if (chdir("/") == 0) rmdir(dir);
}
BENCHMARK(BM_ScriptPasses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
