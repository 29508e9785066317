// The menu file of BATPANEL: settings, the menu picture, the KEY lines and
// the items found in the picture.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace batpanel {

constexpr int kMaxMenuLines = 25;   // picture lines kept
constexpr int kMaxLineBytes = 126;  // bytes kept of a picture line
constexpr int kMaxKeyLines = 11;
constexpr int kMaxItems = 40;
constexpr int kMaxPromptBytes = 79;
constexpr int kMaxLabelBytes = 31;
constexpr int kReadChunk = 254;  // a file line longer than this reads as several

/// Colour scheme numbers, as the COLOR words give them.
enum ColorScheme : int16_t {
  kSchemeBlack = 0,
  kSchemeBlue = 1,
  kSchemeGreen = 2,
  kSchemeCyan = 3,
  kSchemeRed = 4,
  kSchemeMagenta = 5,
  kSchemeYellow = 14,
  kSchemeWhite = 15,
};

/// Text and background of one colour pair.
struct ColorPair {
  int16_t fg, bg;
};

/// The normal and the highlight pair of a scheme; an unknown scheme number
/// gives the green scheme.
ColorPair normalPair(int16_t scheme);
ColorPair highlightPair(int16_t scheme);

/// One KEY line: the key, the exit code it gives and its prompt.
struct KeyLine {
  char key = 0;
  int16_t exitCode = 0;
  std::string prompt;  // Big5, at most kMaxPromptBytes bytes
};

/// One item of the picture: a "(" with its key character and label.
struct MenuItem {
  char key = 0;
  int16_t column = 0;  // byte offset of the "(" in its picture line
  int16_t row = 0;     // index of the picture line, from 0
  std::string label;   // from the "(" up to the next item or the "│"; <= 31 bytes
  std::string prompt;  // the prompt of the last KEY line with this key
};

struct MenuFile {
  // Settings, with their values before the file is read.
  int16_t caseFolding = 1;  // 1: typed letters are upper-cased (CAPS=NO)
  int16_t clearFlag = 0;    // CLRS=; stored only
  int16_t escapeFlag = 0;   // ESCOFF; stored only
  int16_t idleMinutes = 2;  // TIME=; 0 switches the idle limit off
  int16_t menuColumn = 0;   // MENU@H=; 0 = not set
  int16_t menuRow = 0;      // MENU@V=; 0 = not set
  int16_t promptRow = 0;    // MSGV; 0 = the row below the picture
  int16_t color = kSchemeGreen;

  std::array<std::string, kMaxMenuLines> lines;  // picture, without line ends
  int16_t lineCount = 0;
  std::array<KeyLine, kMaxKeyLines> keys;
  int16_t keyCount = 0;
  std::array<MenuItem, kMaxItems> items;
  int16_t itemCount = 0;
  int16_t itemsPerRow = 0;  // items up to the first picture line that has any
};

/// Reads the settings, picture and KEY lines of a menu file's text (already
/// in text mode: lines end in "\n").  Lines longer than kReadChunk bytes are
/// read as several lines.  Never fails: what cannot be read keeps its value.
void parseMenuText(std::string_view text, MenuFile& menu);

/// Finds the items of every picture line (findItems) and copies each item's
/// prompt from its KEY line.
void findItems(MenuFile& menu);

/// Opens `path` in text mode, parseMenuText and findItems.  False when the
/// file cannot be opened (menu unchanged).
bool readMenuFile(const std::string& path, MenuFile& menu);

}  // namespace batpanel
