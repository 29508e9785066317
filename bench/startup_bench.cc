// Start-up: a TERMGEN natal run (the sample NATAL.MAP on the sample chart,
// the report to a file, no terminal) against a C++ hello-world, run turn
// about in one process; prints the median wall time of each and their
// ratio (target: <= 1.0, no more than the dynamically linked hello-world);
// then BIRTHIN's --chart runs against its start-up (birthinChart).
//
//   startup_bench BUILD/bin [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timed_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::timedRun;

// BIRTHIN: a `birthin --chart` run (the chart files written as one synced
// set, the box to a file) against its start-up alone (`birthin --version`),
// and the run with a birthplace (the gazetteer lookup, tzdata, true solar
// time) against the same run without one, the chart BIRTHIN made before
// places came.  Target: the birthplace costs at most 1.3x.
int birthinChart(const fs::path& bin, const fs::path& work, int runs) {
  const std::string birthin = (bin / "birthin").string();
  const std::vector<std::string> startup = {birthin, "--version"};
  const std::vector<std::string> plain = {birthin, "--chart", "--sex", "M", "--date",
                                          "1995-03-15", "--time", "10"};
  std::vector<std::string> placed = plain;
  for (const char* a : {"--place", "Vancouver", "--basis", "true"}) placed.push_back(a);
  std::vector<double> ts, tp, tq;
  for (int i = 0; i < runs; ++i) {
    const double a = timedRun(startup, work / "version.out");
    const double b = timedRun(plain, work / "CHART.RPT");
    const double c = timedRun(placed, work / "CHART.RPT");
    if (a < 0 || b < 0 || c < 0) {
      std::fprintf(stderr, "startup_bench: birthin failed\n");
      return 1;
    }
    ts.push_back(a);
    tp.push_back(b);
    tq.push_back(c);
  }
  const double ms = median(ts), mp = median(tp), mq = median(tq);
  std::printf("birthin start-up %.3f ms   --chart %.3f ms (%.2fx; the chart set's synced writes)"
              "   --chart with a place %.3f ms (%.2fx the plain chart, target <= 1.3)\n",
              ms, mp, mp / ms, mq, mq / mp);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_bench BUILD/bin [runs]\n");
    return 2;
  }
  const fs::path bin = fs::absolute(argv[1]);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 200;
  const fs::path examples = bin / ".." / "share" / "chartsuite" / "examples";
  if (!fs::exists(examples / "NATAL.MAP")) {
    std::fprintf(stderr, "startup_bench: no %s (build the suite first)\n",
                 (examples / "NATAL.MAP").c_str());
    return 1;
  }
  testing_support::TempDir scratch("startup_bench");
  if (!scratch.ok()) return 1;
  const fs::path work = scratch.path();
  for (const char* f : {"NATAL.MAP", "NATAL.TSK", "NATAL.DAT", "PREP0.SCR", "PREP1.SCR",
                        "NATAL1.SCR"})
    fs::copy_file(examples / f, work / f);
  fs::copy_file(examples / "SAMPLE" / "_CNCALT2.DAT", work / "_CNCALT2.DAT");
  if (chdir(work.c_str()) != 0) return 1;

  const std::vector<std::string> termgen = {(bin / "termgen").string(), "NATAL.MAP"};
  const std::vector<std::string> hello = {(bin / "startup_hello").string()};
  std::vector<double> tt, th;
  for (int i = 0; i < runs; ++i) {
    double a = timedRun(termgen, work / "NATAL.RPT");
    double b = timedRun(hello, work / "hello.out");
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "startup_bench: %s failed\n", a < 0 ? "termgen" : "hello");
      return 1;
    }
    tt.push_back(a);
    th.push_back(b);
  }
  const auto reportBytes = fs::file_size(work / "NATAL.RPT");
  double mt = median(tt), mh = median(th);
  std::printf("termgen natal run %.3f ms (report %ju bytes)   hello-world %.3f ms   "
              "ratio %.2f (target <= 1.0)\n",
              mt, std::uintmax_t(reportBytes), mh, mt / mh);
  return birthinChart(bin, work, runs);
}
