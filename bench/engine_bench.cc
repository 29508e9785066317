// Script engine, two workloads:
// - BM_ScriptPasses: a script of 10,000 statement lines mixing tests, cell
//   operations, 'p' and 'z', run for 12 passes with the report going to a
//   file.  Reports statement lines per second and the peak resident memory,
//   which must not grow with the number of runs.  Its mix leans to tests and
//   cell operations.
// - BM_SampleNatalRun: the sample natal task (NATAL.MAP: PREP0, PREP1 nine
//   times, NATAL1) on the sample chart, as TERMGEN runs it, from reading the
//   MAP file to the last report byte: the mix of the sample scripts, mostly
//   text and the terms that 'p' prints.  Reports natal runs per second.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "console/settings.h"
#include "engine/engine.h"
#include "engine/evaluator.h"
#include "engine/data_files.h"
#include "engine/map_file.h"
#include "engine/task_file.h"
#include "engine/runner.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "tests/support/temp_dir.h"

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
  testing_support::TempDir dir("engine_bench", /*enter=*/true);
  if (!dir.ok()) {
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
}
BENCHMARK(BM_ScriptPasses)->Unit(benchmark::kMillisecond);

void BM_SampleNatalRun(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path examples = CHARTSUITE_EXAMPLES;
  if (!fs::exists(examples / "NATAL.MAP")) {
    state.SkipWithError("no Big5 examples (build the suite first)");
    return;
  }
  testing_support::TempDir dir("engine_bench", /*enter=*/true);
  if (!dir.ok()) {
    state.SkipWithError("no scratch directory");
    return;
  }
  for (const char* f : {"NATAL.MAP", "NATAL.TSK", "NATAL.DAT", "PREP0.SCR", "PREP1.SCR",
                        "NATAL1.SCR"})
    fs::copy_file(examples / f, fs::path(dir.path()) / f);
  fs::copy_file(examples / "SAMPLE" / "_CNCALT2.DAT", fs::path(dir.path()) / "_CNCALT2.DAT");
  std::FILE* out = std::fopen("NATAL.RPT", "wb");
  std::FILE* err = std::fopen("/dev/null", "wb");
  long reportBytes = 0;
  for (auto _ : state) {
    std::rewind(out);
    platform::ReportOut report(out), trace(err);
    auto e = std::make_unique<engine::Engine>(engine::kTermgenProfile, report, trace);
    e->banner = console::societyBanner();
    if (!engine::readMapFile("NATAL.MAP", e->profile.map, e->map)) {
      state.SkipWithError("NATAL.MAP not read");
      break;
    }
    engine::removeStaleSaves(*e);
    engine::readTextTable(*e, e->map.textFile);
    engine::readTaskFile(*e, e->map.taskFile);
    engine::readDataFile(*e, e->map.dataFile);
    engine::runPasses(*e);
    e->flushReport();
    reportBytes = std::ftell(out);
  }
  state.counters["runs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["report_bytes"] = double(reportBytes);
  std::fclose(out);
  std::fclose(err);
}
BENCHMARK(BM_SampleNatalRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
