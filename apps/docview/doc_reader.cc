#include "apps/docview/doc_reader.h"

namespace docview {

int32_t countLines(const std::string& path, int32_t limit, std::vector<uint32_t>& starts) {
  starts.clear();
  DocReader r;
  if (!r.open(path)) return -1;
  int32_t n = 0;
  std::string_view text;
  bool lineEnd;
  for (uint32_t at = r.offset(); n < limit && r.next(text, lineEnd); at = r.offset()) {
    starts.push_back(at);
    ++n;
  }
  return n;
}

}  // namespace docview
