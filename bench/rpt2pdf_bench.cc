// rpt2pdf on a 10-page report: the sample natal report (two pages, made by
// TERMGEN on the sample chart) five times over, laid out as PDF by rpt2pdf
// and, turn about, converted by rpt2utf8; prints the median wall time of
// each, their ratio, and whether rpt2pdf stays under its target of 0.3 s.
//
//   rpt2pdf_bench BUILD/bin [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/timed_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::timedRun;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: rpt2pdf_bench BUILD/bin [runs]\n");
    return 2;
  }
  const fs::path bin = fs::absolute(argv[1]);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  const fs::path examples = bin / ".." / "share" / "chartsuite" / "examples";
  if (!fs::exists(examples / "NATAL.MAP")) {
    std::fprintf(stderr, "rpt2pdf_bench: no %s (build the suite first)\n",
                 (examples / "NATAL.MAP").c_str());
    return 1;
  }
  testing_support::TempDir scratch("rpt2pdf_bench");
  if (!scratch.ok()) return 1;
  const fs::path work = scratch.path();
  for (const auto& e : fs::directory_iterator(examples))
    if (e.is_regular_file()) fs::copy_file(e.path(), work / e.path().filename());
  fs::copy_file(examples / "SAMPLE" / "_CNCALT2.DAT", work / "_CNCALT2.DAT",
                fs::copy_options::overwrite_existing);
  if (chdir(work.c_str()) != 0) return 1;
  // No settings file: the default sheet and face.
  setenv("CHARTSUITE_HOME", work.c_str(), 1);

  if (timedRun({(bin / "termgen").string(), "NATAL.MAP"}, "/dev/null", work / "NATAL.RPT") < 0) {
    std::fprintf(stderr, "rpt2pdf_bench: termgen failed\n");
    return 1;
  }
  std::ifstream natal(work / "NATAL.RPT", std::ios::binary);
  std::stringstream one;
  one << natal.rdbuf();
  const std::string page2 = one.str();
  const long pagesEach = std::count(page2.begin(), page2.end(), '\f');
  {
    std::ofstream ten(work / "TEN.RPT", std::ios::binary);
    for (long pages = 0; pages < 10; pages += pagesEach) ten << page2;
  }

  const std::vector<std::string> pdf = {(bin / "rpt2pdf").string(), "TEN.RPT"};
  const std::vector<std::string> utf8 = {(bin / "rpt2utf8").string(), "TEN.RPT"};
  std::vector<double> tp, tu;
  for (int i = 0; i < runs; ++i) {
    double a = timedRun(pdf, "/dev/null", work / "ten.pdf");
    double b = timedRun(utf8, "/dev/null", work / "ten.txt");
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "rpt2pdf_bench: %s failed\n", a < 0 ? "rpt2pdf" : "rpt2utf8");
      return 1;
    }
    tp.push_back(a);
    tu.push_back(b);
  }
  const double mp = median(tp), mu = median(tu);
  std::printf("10-page report (%ju bytes): rpt2pdf %.1f ms (PDF %ju bytes, target < 300 ms: %s)   "
              "rpt2utf8 %.2f ms   ratio %.0f\n",
              std::uintmax_t(fs::file_size(work / "TEN.RPT")), mp,
              std::uintmax_t(fs::file_size(work / "ten.pdf")), mp < 300 ? "met" : "MISSED", mu,
              mp / mu);
  return 0;
}
