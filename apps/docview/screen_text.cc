#include "apps/docview/screen_text.h"

#include "platform/big5.h"

namespace docview {

int screenText(std::string_view raw, int maxBytes, char* out) {
  while (!raw.empty() && (raw.back() == '\n' || raw.back() == '\r')) raw.remove_suffix(1);
  int o = 0;  // [0, maxBytes]
  for (size_t i = 0; i < raw.size() && o < maxBytes; ++i) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    if (c == '\t') {
      int stop = (o / 8 + 1) * 8;
      if (stop > maxBytes) stop = maxBytes;
      while (o < stop) out[o++] = ' ';
    } else if (c < 0x20 || c == 0x7F) {
      out[o++] = ' ';
    } else if (big5::isLead(c) && i + 1 < raw.size() &&
               big5::isTrail(static_cast<unsigned char>(raw[i + 1]))) {
      if (o + 2 > maxBytes) break;  // the character does not fit whole
      out[o++] = raw[i];
      out[o++] = raw[++i];
    } else {
      out[o++] = char(c);
    }
  }
  out[o] = 0;
  return o;
}

std::string screenText(std::string_view raw, int maxBytes) {
  if (maxBytes < 0) maxBytes = 0;
  std::string s(size_t(maxBytes) + 1, '\0');
  s.resize(size_t(screenText(raw, maxBytes, s.data())));
  return s;
}

}  // namespace docview
