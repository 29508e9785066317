// libFuzzer target: BATPANEL's menu file reader over any file, then the
// menu drawn from what it read (picture, items, prompts) on a virtual
// terminal.
#include <cstdint>
#include <memory>
#include <string_view>

#include "apps/batpanel/menu_file.h"
#include "apps/batpanel/panel.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/virtual_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enterScratch();
  fuzz::writeFile("M.MNU", std::string_view(reinterpret_cast<const char*>(data), size));
  auto menu = std::make_unique<batpanel::MenuFile>();
  if (!batpanel::readMenuFile("m.mnu", *menu)) return 0;
  testing_support::VirtualTerminal vt;
  batpanel::Panel panel;
  panel.menu = menu.get();
  batpanel::drawMenu(vt, panel);
  return 0;
}
