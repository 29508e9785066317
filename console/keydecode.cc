#include "console/keydecode.h"

#include <array>

#include "console/terminal.h"

namespace console {
namespace {

struct KeyEntry {
  std::string_view seq;
  int scan;
};

// xterm, VT220, rxvt and Linux console forms of the keys the programs use.
constexpr std::array<KeyEntry, 42> kKeys = {{
    {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[C", 77}, {"\x1b[D", 75},
    {"\x1bOA", 72}, {"\x1bOB", 80}, {"\x1bOC", 77}, {"\x1bOD", 75},
    {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
    {"\x1b[1~", 71}, {"\x1b[4~", 79}, {"\x1b[7~", 71}, {"\x1b[8~", 79},
    {"\x1b[5~", 73}, {"\x1b[6~", 81}, {"\x1b[2~", 82}, {"\x1b[3~", 83},
    {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61}, {"\x1bOS", 62},
    {"\x1b[11~", 59}, {"\x1b[12~", 60}, {"\x1b[13~", 61}, {"\x1b[14~", 62},
    {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
    {"\x1b[20~", 67}, {"\x1b[21~", 68},
    {"\x1b[[A", 59}, {"\x1b[[B", 60}, {"\x1b[[C", 61}, {"\x1b[[D", 62},
    {"\x1b[[E", 63}, {"\x1b[E", 76}, {"\x1bOE", 76}, {"\x1b[G", 76},
}};

}  // namespace

KeyMatch matchKeySequence(std::string_view seq, int& scan) {
  bool prefix = false;
  for (const auto& k : kKeys) {
    if (k.seq == seq) {
      scan = k.scan;
      return KeyMatch::Whole;
    }
    if (k.seq.size() > seq.size() && k.seq.substr(0, seq.size()) == seq) prefix = true;
  }
  // Modified arrows and the like ("ESC [ 1 ; 5 A"): whole once a final
  // byte arrives, mapped by that byte.
  if (seq.size() >= 3 && seq[1] == '[' && !prefix) {
    char last = seq.back();
    bool params = true;
    for (size_t i = 2; i + 1 < seq.size(); ++i)
      if (!((seq[i] >= '0' && seq[i] <= '9') || seq[i] == ';')) params = false;
    if (params && last >= 0x40 && last <= 0x7E) {
      switch (last) {
        case 'A': scan = 72; return KeyMatch::Whole;
        case 'B': scan = 80; return KeyMatch::Whole;
        case 'C': scan = 77; return KeyMatch::Whole;
        case 'D': scan = 75; return KeyMatch::Whole;
        case 'H': scan = 71; return KeyMatch::Whole;
        case 'F': scan = 79; return KeyMatch::Whole;
        default: return KeyMatch::None;
      }
    }
    if (params && (last == ';' || (last >= '0' && last <= '9'))) return KeyMatch::Prefix;
  }
  return prefix ? KeyMatch::Prefix : KeyMatch::None;
}

size_t controlSequenceLength(std::string_view s) {
  if (s.size() < 3 || s[0] != 0x1b) return 0;
  if (s[1] == 'O') return 3;
  if (s[1] != '[') return 0;
  if (s[2] == '[') return s.size() >= 4 ? 4 : 0;
  for (size_t i = 2; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 0x40 && c <= 0x7E) return i + 1;  // final byte
    if (c < 0x20 || c > 0x3F) return 0;        // not parameters or intermediates
  }
  return 0;
}

int parseSgrMouse(std::string_view s, MouseEvent& ev) {
  constexpr std::string_view head = "\x1b[<";
  if (s.size() < head.size()) return head.substr(0, s.size()) == s ? 0 : -1;
  if (s.substr(0, 3) != head) return -1;
  int vals[3] = {0, 0, 0};
  int field = 0;
  for (size_t i = 3; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      if (vals[field] < 100000) vals[field] = vals[field] * 10 + (c - '0');
    } else if (c == ';') {
      if (++field > 2) return -1;
    } else if ((c == 'M' || c == 'm') && field == 2) {
      int b = vals[0];
      ev.col = vals[1];
      ev.row = vals[2];
      // Motion (32) and wheel steps (64, 65) press no button.
      bool motion = (b & (32 | 64)) != 0;
      int btn = b & 3;
      ev.button = motion ? -1 : (btn == 0 ? 0 : btn == 2 ? 2 : btn == 1 ? 1 : -1);
      ev.press = (c == 'M') && !motion && btn != 3;
      if (!motion) {
        if (btn == 0) ev.left = (c == 'M');
        if (btn == 2) ev.right = (c == 'M');
      }
      return int(i + 1);
    } else {
      return -1;
    }
  }
  return 0;
}

}  // namespace console
