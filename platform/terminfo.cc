#include "platform/terminfo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kCupIndex = 10;  // cursor_address among the string capabilities

int16_t le16(std::string_view s, size_t at) {
  return int16_t(uint16_t(uint8_t(s[at])) | uint16_t(uint8_t(s[at + 1])) << 8);
}

// The directories that ncurses searches, in its order.
std::vector<std::string> terminfoDirs() {
  std::vector<std::string> dirs;
  if (const char* t = std::getenv("TERMINFO"); t && *t) dirs.emplace_back(t);
  if (const char* h = std::getenv("HOME"); h && *h) dirs.push_back(std::string(h) + "/.terminfo");
  if (const char* list = std::getenv("TERMINFO_DIRS"); list && *list) {
    std::string_view l = list;
    while (!l.empty()) {
      size_t c = l.find(':');
      std::string_view d = l.substr(0, c);
      dirs.emplace_back(d.empty() ? "/usr/share/terminfo" : std::string(d));
      l.remove_prefix(c == std::string_view::npos ? l.size() : c + 1);
    }
  }
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                        "/usr/lib/terminfo"})
    dirs.emplace_back(d);
  return dirs;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

bool terminfoHasCup(std::string_view e) {
  if (e.size() < 12) return false;
  const int16_t magic = le16(e, 0);
  const size_t numSize = magic == 0432 ? 2 : magic == 01036 ? 4 : 0;  // 16- or 32-bit numbers
  if (numSize == 0) return false;
  const int names = le16(e, 2), bools = le16(e, 4), nums = le16(e, 6), strs = le16(e, 8);
  const int table = le16(e, 10);
  if (names < 0 || bools < 0 || nums < 0 || strs < 0 || table < 0) return false;
  size_t at = 12 + size_t(names) + size_t(bools);
  if (at % 2) ++at;  // the numbers start on an even byte
  at += size_t(nums) * numSize;
  if (strs <= kCupIndex || at + size_t(strs) * 2 > e.size()) return false;
  const int16_t off = le16(e, at + kCupIndex * 2);
  // -1: absent, -2: cancelled.
  return off >= 0 && off < table && at + size_t(strs) * 2 + size_t(off) < e.size();
}

bool terminalPlacesCursor(std::string_view term) {
  if (term == "dumb") return false;
  if (term.empty() || term.find('/') != std::string_view::npos) return true;
  std::string entry;
  const std::string name(term);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", unsigned(uint8_t(term[0])));
  for (const std::string& dir : terminfoDirs()) {
    if (readFile(dir + "/" + name.substr(0, 1) + "/" + name, entry) ||
        readFile(dir + "/" + hex + "/" + name, entry))
      return terminfoHasCup(entry);
  }
  return true;  // no entry here: nothing says it cannot
}

bool terminalPlacesCursor() {
  const char* term = std::getenv("TERM");
  return terminalPlacesCursor(term ? std::string_view(term) : std::string_view());
}

}  // namespace platform
