// libFuzzer target: DOCVIEW's document viewer.  The input is cut at the
// first 0xFF byte: the first part is the document (any bytes, so lines of
// any length, CR, Ctrl-Z, Big5 halves), the rest the keys typed into the
// viewer (a 0 byte and the next one an extended key), up to 200 commands:
// page and line moves, the first and the last page, go to line, search,
// printing.  After every command the window stays inside the document and
// no line shown is longer than a screen line.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "apps/docview/viewer.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/fake_printer.h"
#include "tests/support/virtual_terminal.h"

namespace {

void check(const docview::Viewer& v) {
  if (v.total < 0 || v.total > docview::kMaxLines) std::abort();
  if (v.pageTop < 1 || v.pageTop > v.lastTop) std::abort();
  if (v.windowStart < 0) std::abort();  // 0: nothing held yet
  for (const docview::LineSlot* slots : {v.head, v.tail, v.window}) {
    const int n = slots == v.head ? docview::kHeadLines
                  : slots == v.tail ? docview::kTailLines
                                    : docview::kWindowLines;
    for (int i = 0; i < n; ++i)
      if (slots[i].len < 0 || slots[i].len > docview::kLineMax) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view part[2];
  fuzz::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), part);
  fuzz::enterScratch();
  fuzz::writeFile("DOC.TXT", part[0]);

  testing_support::VirtualTerminal term;
  testing_support::FakePrinter printer;
  docview::DocviewState st{term, printer};
  auto v = std::make_unique<docview::Viewer>();
  std::string_view keys = part[1];
  for (size_t i = 0; i < keys.size(); ++i) {
    const unsigned char k = static_cast<unsigned char>(keys[i]);
    if (k == 0 && i + 1 < keys.size()) term.pushExt(static_cast<unsigned char>(keys[++i]));
    else term.pushKey(k);
  }
  if (!docview::viewOpen(st, *v, "DOC.TXT")) return 0;
  check(*v);
  for (int n = 0; n < 200; ++n) {
    const docview::ViewCommand cmd = docview::readViewCommand(term);
    if (cmd == docview::ViewCommand::Quit) break;
    if (!docview::viewCommand(st, *v, cmd)) break;
    check(*v);
  }
  return 0;
}
