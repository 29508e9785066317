#include "console/keydecode.h"

#include <array>

#include "platform/big5.h"

namespace console {
namespace {

struct KeyEntry {
  std::string_view seq;
  int scan;
};

// xterm, VT220, rxvt and Linux console forms of the keys the programs use.
constexpr std::array<KeyEntry, 42> kKeys = {{
    {"\x1b[A", kScanUp}, {"\x1b[B", kScanDown}, {"\x1b[C", kScanRight}, {"\x1b[D", kScanLeft},
    {"\x1bOA", kScanUp}, {"\x1bOB", kScanDown}, {"\x1bOC", kScanRight}, {"\x1bOD", kScanLeft},
    {"\x1b[H", kScanHome}, {"\x1b[F", kScanEnd}, {"\x1bOH", kScanHome}, {"\x1bOF", kScanEnd},
    {"\x1b[1~", kScanHome}, {"\x1b[4~", kScanEnd}, {"\x1b[7~", kScanHome}, {"\x1b[8~", kScanEnd},
    {"\x1b[5~", kScanPgUp}, {"\x1b[6~", kScanPgDn}, {"\x1b[2~", kScanIns}, {"\x1b[3~", kScanDel},
    {"\x1bOP", kScanF1}, {"\x1bOQ", kScanF1 + 1}, {"\x1bOR", kScanF1 + 2}, {"\x1bOS", kScanF1 + 3},
    {"\x1b[11~", kScanF1}, {"\x1b[12~", kScanF1 + 1}, {"\x1b[13~", kScanF1 + 2}, {"\x1b[14~", kScanF1 + 3},
    {"\x1b[15~", kScanF1 + 4}, {"\x1b[17~", kScanF1 + 5}, {"\x1b[18~", kScanF1 + 6}, {"\x1b[19~", kScanF1 + 7},
    {"\x1b[20~", kScanF1 + 8}, {"\x1b[21~", kScanF1 + 9},
    {"\x1b[[A", kScanF1}, {"\x1b[[B", kScanF1 + 1}, {"\x1b[[C", kScanF1 + 2}, {"\x1b[[D", kScanF1 + 3},
    {"\x1b[[E", kScanF1 + 4}, {"\x1b[E", kScanCentre}, {"\x1bOE", kScanCentre}, {"\x1b[G", kScanCentre},
}};

// True when `s` (which starts with ESC) is the start of a CSI or SS3
// sequence still missing its final byte: "ESC", "ESC [" and parameters or
// intermediates, "ESC [ [", "ESC O".
bool controlSequenceUnfinished(std::string_view s) {
  if (s.size() == 1) return true;
  if (s[1] == 'O') return s.size() == 2;
  if (s[1] != '[') return false;
  if (s.size() == 3 && s[2] == '[') return true;
  for (size_t i = 2; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x20 || c > 0x3F) return false;
  }
  return true;
}

// True when `s` starts with a UTF-8 lead byte whose continuation bytes have
// not all come yet (those that are there are continuation bytes).
bool utf8Unfinished(std::string_view s) {
  unsigned char c = s[0];
  if (c < 0xC2 || c > 0xF4) return false;
  size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  if (s.size() >= need) return false;
  for (size_t i = 1; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  return true;
}

// The button byte of a mouse report: its low two bits the button (3: none,
// a release in the older form), 32 motion, 64 a wheel notch (64 + 0 up,
// 64 + 1 down); modifier bits 4, 8, 16 are ignored.  `down`: the SGR form's
// "M" (a press or motion), not its "m" (a release).
void decodeMouseButton(MouseEvent& ev, int b, bool down) {
  const int btn = b & 3;
  if (b & 64) {
    if (down && btn <= 1) ev.wheel = btn == 0 ? -1 : +1;
    return;  // a notch presses no button
  }
  const bool motion = (b & 32) != 0;
  ev.button = motion ? -1 : (btn == 3 ? -1 : btn);
  ev.press = down && !motion && btn != 3;
  if (!motion) {
    if (btn == 0) ev.left = down;
    if (btn == 2) ev.right = down;
  }
}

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
        case 'A': scan = kScanUp; return KeyMatch::Whole;
        case 'B': scan = kScanDown; return KeyMatch::Whole;
        case 'C': scan = kScanRight; return KeyMatch::Whole;
        case 'D': scan = kScanLeft; return KeyMatch::Whole;
        case 'H': scan = kScanHome; return KeyMatch::Whole;
        case 'F': scan = kScanEnd; return KeyMatch::Whole;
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
      ev = MouseEvent{};
      ev.col = vals[1];
      ev.row = vals[2];
      decodeMouseButton(ev, vals[0], c == 'M');
      return int(i + 1);
    } else {
      return -1;
    }
  }
  return 0;
}

int parseX10Mouse(std::string_view s, MouseEvent& ev) {
  constexpr std::string_view head = "\x1b[M";
  if (s.size() < head.size()) return head.substr(0, s.size()) == s ? 0 : -1;
  if (s.substr(0, 3) != head) return -1;
  if (s.size() < 6) return 0;
  ev = MouseEvent{};
  const int b = static_cast<unsigned char>(s[3]) - 32;
  ev.col = static_cast<unsigned char>(s[4]) - 32;
  ev.row = static_cast<unsigned char>(s[5]) - 32;
  decodeMouseButton(ev, b < 0 ? 3 : b, (b & 3) != 3 || (b & (32 | 64)) != 0);
  return 6;
}

ReadStatus KeyDecoder::fill(ByteSource& src, int timeoutMs) {
  decode(false);
  if (!keys_.empty()) return ReadStatus::Data;
  // Nothing held: wait as long as the caller allows.  The start of a key
  // held from before: only the short while its rest may take.
  ReadStatus st = src.read(in_, in_.empty() ? timeoutMs : kSequenceWaitMs);
  while (st == ReadStatus::Data) {
    decode(false);
    if (in_.empty() || !keys_.empty()) return ReadStatus::Data;
    st = src.read(in_, kSequenceWaitMs);  // in_ holds a key that can go on
  }
  if (in_.empty()) return st;
  decode(true);  // its rest did not come: the start is taken as it is
  return ReadStatus::Data;
}

int KeyDecoder::takeKey() {
  if (keys_.empty()) return -1;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

bool KeyDecoder::takeMouse(MouseEvent& ev) {
  if (mouse_.empty()) return false;
  ev = mouse_.front();
  mouse_.pop_front();
  return true;
}

size_t KeyDecoder::decodeEscape(bool final) {
  // A mouse report is never a key, whole or cut short.
  MouseEvent ev;
  int m = parseSgrMouse(in_, ev);
  if (m > 0) {
    mouse_.push_back(ev);
    return size_t(m);
  }
  if (m == 0 && !final) return 0;
  const int x = parseX10Mouse(in_, ev);
  if (x > 0) {
    mouse_.push_back(ev);
    return size_t(x);
  }
  if (x == 0 && in_.size() >= 3) return final ? in_.size() : 0;  // cut short: dropped
  // The longest sequence from the table.
  int scan = 0;
  size_t len = 2;
  KeyMatch km = KeyMatch::None;
  for (; len <= in_.size() && len <= 8; ++len) {
    km = matchKeySequence(std::string_view(in_).substr(0, len), scan);
    if (km != KeyMatch::Prefix) break;
  }
  if (km == KeyMatch::Whole) {
    keys_.push_back(0);
    keys_.push_back(scan);
    return len;
  }
  if (!final && (km == KeyMatch::Prefix || len > in_.size())) return 0;
  // A whole control sequence of no key the programs know (a late terminal
  // report, a modified key) is dropped, not typed.
  if (size_t n = controlSequenceLength(in_)) return n;
  if (!final && controlSequenceUnfinished(in_)) return 0;
  // Not a known sequence: Esc alone, the rest as typed.
  keys_.push_back(27);
  return 1;
}

void KeyDecoder::decode(bool final) {
  while (!in_.empty()) {
    unsigned char c = in_[0];
    if (c == 0x1b) {
      size_t n = decodeEscape(final);
      if (n == 0) return;
      in_.erase(0, n);
      continue;
    }
    if (c < 0x80 || !utf8_) {
      // A Big5 lead byte and its trail byte are given together, so that a
      // reader of the lead finds the trail waiting.
      if (!utf8_ && big5::isLead(c)) {
        if (in_.size() == 1 && !final) return;
        keys_.push_back(c);
        size_t n = 1;
        if (in_.size() >= 2 && big5::isTrail(static_cast<unsigned char>(in_[1]))) {
          keys_.push_back(static_cast<unsigned char>(in_[1]));
          n = 2;
        }
        in_.erase(0, n);
        continue;
      }
      if (c == kRepaintByte) {
        repaint_ = true;
        in_.erase(0, 1);
        continue;
      }
      if (c == 0x7F) c = 8;
      // Enter is CR; a line feed comes from Enter typed ahead while the tty
      // was still in line mode (which turns CR into LF), so it is Enter too.
      if (c == '\n') c = '\r';
      keys_.push_back(c);
      in_.erase(0, 1);
      continue;
    }
    uint32_t cp;
    int n = big5::decodeUtf8(in_, 0, cp);
    if (n == 0) {
      if (!final && utf8Unfinished(in_)) return;
      in_.erase(0, 1);  // not UTF-8: dropped
      continue;
    }
    uint16_t code = big5::fromUnicode(cp);
    if (code) {
      keys_.push_back(code >> 8);
      keys_.push_back(code & 0xFF);
    } else {
      keys_.push_back('?');
    }
    in_.erase(0, size_t(n));
  }
}

}  // namespace console
