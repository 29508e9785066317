// The kill tests' writer and checker of a chart set, through BIRTHIN's own
// writer and the readers' entry:
//
//   chart_set_tool write DIR N   writes the chart files of birth N (1 or 2)
//   chart_set_tool check DIR     opens the set as TERMGEN and LUCKGEN do
//                                (an interrupted change put right first),
//                                then prints the birth whose three files
//                                are all there (0: none of them), exit 0;
//                                exit 1 for a mixed or torn set, a file
//                                beside it, or what a change left behind
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "apps/birthin/chart.h"
#include "calendar/birth.h"
#include "platform/file_set.h"
#include "platform/textfile.h"

namespace {

calendar::BirthRecord birth(int n) {
  calendar::BirthInput in;
  in.sex = n == 1 ? calendar::Sex::Male : calendar::Sex::Female;
  in.calendarKind = calendar::CalendarKind::Roc;
  in.year = int16_t(n == 1 ? 55 : 74);
  in.month = int16_t(n == 1 ? 12 : 3);
  in.day = int16_t(n == 1 ? 20 : 15);
  in.hour = int16_t(n == 1 ? 8 : 10);
  in.givenName = "";
  calendar::BirthRecord rec;
  calendar::birthRecordOf(in, rec);
  return rec;
}

std::string bodyOf(int file, const calendar::BirthRecord& rec) {
  return platform::toDosText(file == 0 ? birthin::chartFile0(rec)
                             : file == 1 ? birthin::chartFile1(rec)
                                         : birthin::chartFile2(rec));
}

std::string readBytes(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int check(const std::string& dir) {
  platform::FolderLock lock;
  if (!platform::lockFileSetForReading(dir, lock)) {
    std::puts("unrecoverable");
    return 1;
  }
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  if (names.empty()) {
    std::puts("0");
    return 0;
  }
  for (int n = 1; n <= 2; ++n) {
    const calendar::BirthRecord rec = birth(n);
    bool whole = names.size() == 3;
    for (int f = 0; f < 3 && whole; ++f)
      whole = names.count(birthin::chartFileName(f)) &&
              readBytes(birthin::chartFilePath(dir, f)) == bodyOf(f, rec);
    if (whole) {
      std::printf("%d\n", n);
      return 0;
    }
  }
  std::printf("mixed:");
  for (const std::string& s : names) std::printf(" %s", s.c_str());
  std::printf("\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "write") == 0) {
    const int failed = birthin::writeChartFiles(argv[2], birth(std::atoi(argv[3])));
    return failed < 0 ? 0 : 1;
  }
  if (argc == 3 && std::strcmp(argv[1], "check") == 0) return check(argv[2]);
  std::fputs("usage: chart_set_tool write DIR N | check DIR\n", stderr);
  return 2;
}
