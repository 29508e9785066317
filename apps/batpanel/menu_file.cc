#include "apps/batpanel/menu_file.h"

#include "console/text_fit.h"
#include "platform/big5.h"
#include "platform/decimal.h"
#include "platform/textfile.h"

namespace batpanel {
namespace {

// Key words of the menu file, in the order they are looked for: the first
// one found in a line decides what the line is.  ORDER KeyWord.
enum KeyWord : int16_t {
  kCapsNo, kClrsNo, kCapsYes, kClrsYes, kEscOff, kTime, kMenuH, kMenuV, kMenuOpen, kKey,
  kMsgv, kColor, kKeyWordCount
};
constexpr std::array<std::string_view, kKeyWordCount> kKeyWords = {
    "CAPS=NO", "CLRS=NO", "CAPS=YES", "CLRS=YES", "ESCOFF", "TIME=",
    "MENU@H=", "MENU@V=", "MENU{",    "KEY",      "MSGV",   "COLOR"};
static_assert(kKeyWords.size() == kKeyWordCount);

// The colour words of a COLOR line, in the order they are applied: the last
// of them that occurs wins.
struct ColorWord {
  std::string_view word;
  int16_t scheme;
};
constexpr std::array<ColorWord, 8> kColorWords = {{
    {"GREEN", kSchemeGreen}, {"BLUE", kSchemeBlue}, {"RED", kSchemeRed},
    {"CYAN", kSchemeCyan}, {"BLACK", kSchemeBlack}, {"WHITE", kSchemeWhite},
    {"MAGENTA", kSchemeMagenta}, {"YELLOW", kSchemeYellow},
}};

// Normal and highlight pairs of each scheme.
struct Scheme {
  int16_t scheme;
  ColorPair normal, highlight;
};
constexpr int16_t W = 15, K = 0;
constexpr std::array<Scheme, 8> kSchemes = {{
    {kSchemeBlack, {W, 0}, {K, 15}},
    {kSchemeBlue, {W, 1}, {W, 4}},
    {kSchemeGreen, {W, 2}, {W, 14}},
    {kSchemeCyan, {W, 3}, {W, 5}},
    {kSchemeRed, {W, 4}, {W, 5}},  // the red scheme highlights in magenta
    {kSchemeMagenta, {W, 5}, {W, 3}},
    {kSchemeYellow, {W, 14}, {W, 2}},
    {kSchemeWhite, {K, 15}, {W, 4}},
}};

const Scheme& schemeOf(int16_t scheme) {
  for (const Scheme& s : kSchemes)
    if (s.scheme == scheme) return s;
  return kSchemes[2];  // green
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Next line of `text` from `pos` as fgets with a 255-byte buffer reads it:
// at most kReadChunk bytes, up to and including a "\n".
bool nextChunk(std::string_view text, size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  size_t end = pos;
  while (end < text.size() && end - pos < size_t(kReadChunk)) {
    if (text[end++] == '\n') break;
  }
  line = text.substr(pos, end - pos);
  pos = end;
  return true;
}

std::string_view withoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

// A number read from `rest` into `value`: when nothing but blanks and the
// line end is there, the number is missing and `value` keeps what it had;
// anything else is read as atoi reads it (no digits: 0).
void readNumber(std::string_view rest, int16_t& value) {
  size_t i = 0;
  while (i < rest.size() && (isBlank(rest[i]) || rest[i] == '\n' || rest[i] == '\r')) ++i;
  if (i == rest.size()) return;
  value = platform::atoi16(rest);
}

// The number that follows the key word at the start of the line.  A key
// word placed later in the line still reads from there, so it must begin
// the line to be read right.
void numberAfterStart(std::string_view line, KeyWord kw, int16_t& value) {
  size_t at = kKeyWords[kw].size();
  readNumber(at < line.size() ? line.substr(at) : std::string_view(), value);
}

void addKeyLine(std::string_view rest, MenuFile& menu) {
  // rest: what follows "KEY": key character, exit code, prompt text.
  size_t i = 0;
  while (i < rest.size() && isBlank(rest[i])) ++i;
  if (i >= rest.size()) return;  // no key character: nothing to add
  if (menu.keyCount >= kMaxKeyLines) return;
  KeyLine& k = menu.keys[menu.keyCount++];
  k = KeyLine{};
  k.key = rest[i++];
  while (i < rest.size() && isBlank(rest[i])) ++i;
  size_t numStart = i;
  if (i < rest.size() && (rest[i] == '-' || rest[i] == '+')) ++i;
  size_t digits = i;
  while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
  if (i == digits) return;  // no exit code: 0, and no prompt
  k.exitCode = platform::atoi16(rest.substr(numStart, i - numStart));
  while (i < rest.size() && isBlank(rest[i])) ++i;
  k.prompt = std::string(console::fitBig5(rest.substr(i), kMaxPromptBytes));
}

void applyColorLine(std::string_view line, MenuFile& menu) {
  for (const ColorWord& w : kColorWords)
    if (line.find(w.word) != std::string_view::npos) menu.color = w.scheme;
}

// One line outside the picture.  Returns true when it opens the picture.
bool applyLine(std::string_view line, MenuFile& menu) {
  for (int16_t kw = 0; kw < kKeyWordCount; ++kw) {
    size_t at = line.find(kKeyWords[kw]);
    if (at == std::string_view::npos) continue;
    std::string_view after = line.substr(at + kKeyWords[kw].size());
    switch (kw) {
      case kCapsNo: menu.caseFolding = 1; break;
      case kClrsNo: menu.clearFlag = 0; break;
      case kCapsYes: menu.caseFolding = 0; break;
      case kClrsYes: menu.clearFlag = 1; break;
      case kEscOff: menu.escapeFlag = 1; break;
      case kTime: numberAfterStart(line, kTime, menu.idleMinutes); break;
      case kMenuH: numberAfterStart(line, kMenuH, menu.menuColumn); break;
      case kMenuV: numberAfterStart(line, kMenuV, menu.menuRow); break;
      case kMenuOpen: return true;
      case kKey: addKeyLine(withoutLineEnd(after), menu); break;
      case kMsgv: readNumber(after, menu.promptRow); break;
      case kColor: applyColorLine(line, menu); break;
    }
    return false;
  }
  return false;  // no key word: ignored
}

void closeItem(MenuFile& menu, std::string_view line, int open, size_t end, int16_t row) {
  if (open < 0 || menu.itemCount >= kMaxItems) return;
  MenuItem& it = menu.items[menu.itemCount++];
  it = MenuItem{};
  it.key = size_t(open) + 1 < line.size() ? line[size_t(open) + 1] : 0;
  it.column = int16_t(open);
  it.row = row;
  it.label = std::string(console::fitBig5(line.substr(size_t(open), end - size_t(open)),
                                          kMaxLabelBytes));
}

}  // namespace

ColorPair normalPair(int16_t scheme) { return schemeOf(scheme).normal; }
ColorPair highlightPair(int16_t scheme) { return schemeOf(scheme).highlight; }

namespace {

// One line as nextChunk reads it; `inPicture` carries the state from line
// to line.
void parseMenuLine(std::string_view line, MenuFile& menu, bool& inPicture) {
  if (inPicture) {
    if (line.find("MENU}") != std::string_view::npos) {
      inPicture = false;
    } else if (menu.lineCount < kMaxMenuLines) {
      menu.lines[menu.lineCount++] = std::string(console::fitBig5(withoutLineEnd(line), kMaxLineBytes));
    }
    return;
  }
  if (line.substr(0, 2) == "//") return;  // a remark
  if (applyLine(line, menu)) inPicture = true;
}

}  // namespace

void parseMenuText(std::string_view text, MenuFile& menu) {
  size_t pos = 0;
  std::string_view line;
  bool inPicture = false;
  while (nextChunk(text, pos, line)) parseMenuLine(line, menu, inPicture);
}

void findItems(MenuFile& menu) {
  menu.itemCount = 0;
  menu.itemsPerRow = 0;
  for (int16_t row = 0; row < menu.lineCount; ++row) {
    std::string_view line = menu.lines[row];
    // Neither "(" nor ")" can be the second byte of a Big5 character, so a
    // byte search finds only real brackets.
    if (line.find('(') == std::string_view::npos || line.find(')') == std::string_view::npos)
      continue;
    int open = -1;  // offset of the "(" of the item being read
    for (size_t i = 0; i < line.size();) {
      unsigned char c = line[i];
      if (big5::isLead(c) && i + 1 < line.size()) {
        // A "│" after an item ends the line's items; one before the
        // first item is part of the frame.
        if (c == 0xA2 && static_cast<unsigned char>(line[i + 1]) == 0x78 && open >= 0) {
          closeItem(menu, line, open, i, row);
          open = -1;
          break;
        }
        i += 2;
        continue;
      }
      if (c == '(') {
        closeItem(menu, line, open, i, row);
        open = int(i);
      }
      ++i;
    }
    // An item followed by neither a "(" nor a "│" is not kept.
    if (menu.itemsPerRow == 0 && menu.itemCount > 0) menu.itemsPerRow = menu.itemCount;
  }
  for (int16_t i = 0; i < menu.itemCount; ++i) {
    MenuItem& it = menu.items[i];
    it.prompt.clear();
    for (int16_t k = 0; k < menu.keyCount; ++k)
      if (menu.keys[k].key == it.key) it.prompt = menu.keys[k].prompt;
  }
}

bool readMenuFile(const std::string& path, MenuFile& menu) {
  // Read a line at a time, as nextChunk cuts the text, so that a file of
  // any size takes the memory of one line.
  platform::TextReader in;
  if (!in.open(path)) return false;
  char buf[kReadChunk + 1];
  bool inPicture = false;
  while (const int n = in.getLine(buf, sizeof buf))
    parseMenuLine(std::string_view(buf, size_t(n)), menu, inPicture);
  findItems(menu);
  return true;
}

}  // namespace batpanel
