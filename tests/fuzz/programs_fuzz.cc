// libFuzzer target: whole runs of TERMGEN and LUCKGEN over files, so that
// the MAP, DATA, TEXT, TASK and STAR readers read what a user's files can
// hold, and the pass loop, the period loop and the task list run the
// scripts they name.  The first byte picks the program and whether a year
// argument (the next two bytes) is given; the rest is cut at 0xFF bytes
// into M.MAP, D.DAT, T.TXT, K.TSK, S.DAT, A.SCR and B.SCR.  Names with a
// path are refused, so that every file read or written is in the scratch
// directory.
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/luckgen/luckgen.h"
#include "apps/termgen/termgen.h"
#include "platform/report.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/virtual_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool luckgen = data[0] & 1, withYear = data[0] & 2;
  const std::string year = std::to_string(int16_t(data[1] | data[2] << 8));
  std::string_view part[7];
  fuzz::splitParts(std::string_view(reinterpret_cast<const char*>(data + 3), size - 3), part);
  for (std::string_view named : {part[0], part[3]})
    if (named.find_first_of("/\\") != named.npos) return 0;
  fuzz::enterScratch();
  const char* names[7] = {"M.MAP", "D.DAT", "T.TXT", "K.TSK", "S.DAT", "A.SCR", "B.SCR"};
  for (int i = 0; i < 7; ++i) fuzz::writeFile(names[i], part[i]);

  platform::ReportOut report(fuzz::devNull()), trace(fuzz::devNull());
  report.setConvert(false);
  trace.setConvert(false);
  testing_support::VirtualTerminal vt;  // no keys: every pause ends at once
  auto terminal = [&vt]() -> console::Terminal& { return vt; };
  const char* argv[] = {luckgen ? "luckgen" : "termgen", "M.MAP", year.c_str()};
  const int argc = withYear ? 3 : 2;
  if (luckgen) {
    engine_front::EngineIo io{report, trace, terminal};
    luckgen::luckgenRun(argc, argv, io);
  } else {
    engine_front::EngineIo io{report, trace, terminal, false, false};
    termgen::termgenRun(argc, argv, io);
  }
  return 0;
}
