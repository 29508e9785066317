#include "console/text_fit.h"

#include "platform/big5.h"

namespace console {

std::string_view fitBig5(std::string_view text, int bytes) {
  if (bytes <= 0) return {};
  if (text.size() <= size_t(bytes)) return text;
  // Walk whole characters so that the cut never splits a Big5 pair.
  size_t i = 0;
  while (i < text.size()) {
    size_t w = big5::isLead(text[i]) && i + 1 < text.size() ? 2 : 1;
    if (i + w > size_t(bytes)) break;
    i += w;
  }
  return text.substr(0, i);
}

}  // namespace console
