// libFuzzer target: random MAP, DATA, TEXT and TASK contents and script
// lines fed to the engine of either profile.  The input is cut at 0xFF
// bytes into up to five parts (MAP, DATA, TEXT, TASK, script); the first
// byte picks the profile.  The files that 'U' and 'u' write get fixed
// names in a scratch directory.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/data_files.h"
#include "engine/map_file.h"
#include "engine/task_file.h"
#include "engine/runner.h"
#include "platform/report.h"

namespace {

std::FILE* devNull() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}

// A scratch directory for the files 'U' and 'u' write; its paths fit the
// 24-byte name fields.  The current directory is left alone, since
// libFuzzer reads and writes its corpus by relative paths.
char g_dir[] = "/tmp/efzXXXXXX";
std::string g_data, g_text;

void removeScratchDir() {
  std::remove(g_data.c_str());
  std::remove(g_text.c_str());
  rmdir(g_dir);
}

void makeScratchDir() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!mkdtemp(g_dir)) std::abort();
  g_data = std::string(g_dir) + "/D";
  g_text = std::string(g_dir) + "/T";
  std::atexit(removeScratchDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  makeScratchDir();
  if (size == 0) return 0;
  const engine::Profile& profile =
      (data[0] & 1) ? engine::kLuckgenProfile : engine::kTermgenProfile;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view part[5];
  for (int i = 0; i < 5; ++i) {
    const size_t cut = i < 4 ? rest.find('\xFF') : rest.npos;
    part[i] = rest.substr(0, cut);
    rest = cut == rest.npos ? std::string_view() : rest.substr(cut + 1);
  }

  platform::ReportOut report(devNull()), trace(devNull());
  report.setConvert(false);
  trace.setConvert(false);
  auto e = std::make_unique<engine::Engine>(profile, report, trace);
  engine::TextStream map(part[0]), cells(part[1]), words(part[2]), tasks(part[3]);
  engine::readMap(map, e->profile.map, e->map);
  engine::loadData(*e, cells);
  engine::loadText(*e, words);
  engine::loadTasks(*e, tasks);
  std::strcpy(e->map.dataFile, g_data.c_str());
  std::strcpy(e->map.textFile, g_text.c_str());
  // Twice, so that the state a run leaves (cells, words, term buffer) is
  // the start of the next.
  for (int run = 0; run < 2; ++run) {
    engine::TextStream script(part[4]);
    engine::runScriptStream(*e, script);
  }
  return 0;
}
