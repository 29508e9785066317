// libFuzzer target: DOCVIEW's index files.  The input is cut at 0xFF bytes:
// the first part is an index file (NDX.REF), read page by page in both
// forms and every entry parsed and shown as the list shows it; the next
// parts are names of documents, made in the scratch directory, from which
// DOC.DIR is built and read back: every entry it holds must name a
// document that opens.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "apps/docview/doc_index.h"
#include "platform/files.h"
#include "tests/fuzz/scratch.h"

namespace {

void readIndex(const std::string& name) {
  const int32_t count = docview::countEntries(name);
  const docview::IndexForm form = docview::detectFormat(name);
  std::string page[docview::kPageRows];
  for (int32_t top = 1; top <= count && top <= 20 * docview::kPageRows; top += docview::kPageRows) {
    const int rows = docview::readEntries(name, top, docview::kPageRows, page);
    for (int i = 0; i < rows; ++i) {
      for (docview::IndexForm f : {form, docview::IndexForm::Column, docview::IndexForm::Name}) {
        if (docview::entryDisplay(page[i], f).size() > size_t(docview::kEntryMax)) std::abort();
        std::string chosen;
        docview::parseEntry(page[i], f, chosen);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view part[5];
  fuzz::splitParts(std::string_view(reinterpret_cast<const char*>(data), size), part);
  fuzz::enterScratch();
  fuzz::writeFile("NDX.REF", part[0]);
  readIndex("NDX.REF");

  int made = 0;
  for (int i = 1; i < 5; ++i) {
    std::string_view n = part[i];
    if (n.empty() || n.size() > 200 || n == "." || n == ".." || n == "DOC.DIR" ||
        n.find_first_of(std::string_view("/\0", 2)) != n.npos)
      continue;
    fuzz::writeFile(std::string(n).c_str(), "x\n");
    ++made;
  }
  if (made == 0) return 0;
  if (docview::buildDocDir() != docview::BuildResult::Built) return 0;
  // Every entry DOC.DIR lists opens the document of that name.
  const int32_t count = docview::countEntries("DOC.DIR");
  std::string page[docview::kPageRows];
  const int rows = docview::readEntries("DOC.DIR", 1, docview::kPageRows, page);
  if (rows != count) std::abort();
  for (int i = 0; i < rows; ++i) {
    std::string chosen;
    if (docview::parseEntry(page[i], docview::IndexForm::Column, chosen) !=
            docview::EntryKind::File ||
        !platform::isReadableFile(chosen))
      std::abort();
  }
  readIndex("DOC.DIR");
  return 0;
}
