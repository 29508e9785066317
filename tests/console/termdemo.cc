// A small program on the real terminal backend for the end-to-end terminal
// test: colours, places, the two-cell Big5 glyphs, control characters and
// the key codes as they arrive.
//
//   termdemo        screen, then a key monitor on row 14 until "q"
//   termdemo field  the same screen, then one editField on row 16
//   without a terminal: the pause and a field, then the no-terminal end
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/field_editor.h"
#include "console/messages.h"
#include "console/real_terminal.h"
#include "platform/big5.h"

namespace {

std::string hex(int k) {
  char b[8];
  std::snprintf(b, sizeof b, "%02X ", k & 0xFF);
  return b;
}

}  // namespace

// The editor of the demo: a bar of 40 cells at column 3 of row 2, fields
// padded with blanks.
constexpr console::EditorProfile kDemoEditor{.msgBarLeft = 3, .msgBarRow = 2, .msgBarWidth = 40};

int main(int argc, char** argv) {
  console::RealTerminal& t = console::realTerminal();
  bool field = argc > 1 && std::strcmp(argv[1], "field") == 0;
  if (!t.interactive()) {
    // No terminal: drawing is dropped, the pause and the field return at
    // once, and the program then ends as one that needs typed input.
    t.setColor(15, 3);
    t.clearScreen();
    console::writeTextAt(t, 1, 1, "DROPPED");
    t.flush();
    console::pressAnyKey(t);
    console::EditorState st(kDemoEditor);
    std::string value = "old";
    const console::EditResult r = console::editField(
        st, t, value, {.templ = "C", .minLen = 0, .maxLen = 10, .required = true});
    std::printf("field %d %s\n", int(r), value.c_str());
    return console::checkTerminal(t, "termdemo") ? 0 : 1;
  }

  t.setAlternateScreen(true);
  t.setCursorShape(console::CursorShape::Hidden);
  t.setColor(15, 3);
  t.clearScreen();
  t.setColor(15, 4);
  console::writeTextAt(t, 5, 3, "PROMPT");
  t.setColor(14, 1);
  console::writeTextAt(t, 5, 4, "YELLOW");
  t.setColor(0, 7);
  console::writeTextAt(t, 70, 20, "POS70");
  t.setColor(15, 3);
  // Eleven two-byte characters, wide and narrow ones: the bar lands in 23.
  console::writeTextAt(t, 1, 6, big5::lit<"中文○●□§▲①╭─╮|">);
  // Line feed: down, same column; CR: column 1; BS: left without erasing.
  console::writeTextAt(t, 10, 8, "A\nB\rC\bD");
  console::writeTextAt(t, 1, 12, "READY " + std::to_string(::getpid()));
  t.flush();

  if (field) {
    console::EditorState st(kDemoEditor);
    std::string value = "old";
    const console::EditResult r = console::editField(
        st, t, value, {.templ = "C", .minLen = 0, .maxLen = 10, .column = 10, .row = 16});
    t.setColor(15, 3);
    std::string out = "RESULT " + std::to_string(int(r)) + ":";
    for (unsigned char c : value) out += " " + hex(c).substr(0, 2);
    console::writeTextAt(t, 1, 18, out);
    t.setCursorShape(console::CursorShape::Hidden);
    t.flush();
    t.getKey();  // wait for the test to look
    t.restore();
    return 0;
  }

  std::string keys = "KEYS: ";
  for (;;) {
    int k = t.getKey();
    if (k < 0 || k == 'q') break;
    keys += hex(k);
    t.setColor(15, 3);
    console::writeTextAt(t, 1, 14, keys);
    t.flush();
  }
  t.restore();
  return 0;
}
