// The document viewer: 22 lines a page, line and page moves, the first and
// the last page, go to line, a forward search that marks its matches, and
// printing of the file or the page.  Only the first page, the last page, a
// window of 66 lines and the byte offset of every line are held; when the
// window moves, the file is read from the offset of the window's first
// line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "apps/docview/docview_state.h"

namespace docview {

constexpr int kSlotBytes = 81;   // one held line: up to 79 bytes and its zero
constexpr int kLineMax = 79;     // bytes of a line that are shown
constexpr int kHeadLines = 22;
constexpr int kTailLines = 21;
constexpr int kWindowLines = 66;
constexpr int16_t kMaxLines = 32767;  // lines beyond this are not reached

struct LineSlot {
  char text[kSlotBytes];
  int16_t len;  // [0, kLineMax]
};

enum class ViewCommand : int16_t {
  None, PageDown, PageUp, LineDown, LineUp, First, Last, GoLine, Search, Print, Quit
};

struct Viewer {
  std::string path;      // the document as named in the index
  std::string title;     // "檔名:%s  總行數:%d", Big5
  int16_t total = 0;     // lines of the document, [0, 32767]
  int16_t pageTop = 1;   // first line shown, [1, lastTop]
  int16_t lastTop = 1;   // first line of the last page: total - 20, at least 1
  int16_t windowStart = 1;  // first line held in the window
  bool atTop = true, atEnd = false;
  std::string note;      // a message shown in the bar after the status
  LineSlot head[kHeadLines];
  LineSlot tail[kTailLines];
  LineSlot window[kWindowLines];
  std::vector<uint32_t> lineStart;  // byte offset of each line, [0] line 1: 128 KB at most
};

/// Reads one key and turns it into a command: letters in either case,
/// extended keys whole; Esc is dropped together with the key after it.  No
/// key left to come is Quit.
ViewCommand readViewCommand(console::Terminal& term);

/// Opens the document and shows its first page.  False when it has no
/// lines (missing, unreadable or empty): then the message is shown, the
/// beep sounded and a key awaited; the caller ends the program with 1.
bool viewOpen(DocviewState& st, Viewer& v, const std::string& path);

/// Carries out one command (Quit does nothing here).  False when the idle
/// limit ran out in the prompt of L or F: the run then ends at once with
/// exit code 1.
bool viewCommand(DocviewState& st, Viewer& v, ViewCommand cmd);

enum class ViewEnd { Closed, Unreadable, IdleLimit };

/// viewOpen, then commands until Q; returns to the list with the normal
/// cursor (Closed).  Unreadable when the document could not be read,
/// IdleLimit as viewCommand.
ViewEnd viewFile(DocviewState& st, const std::string& path);

/// The first line from `from` on (counting from 1, at most `last`) whose
/// text contains `text`; 0 when there is none or the file cannot be read.
/// `starts` (the offsets of the lines, see Viewer) lets the reading begin
/// at `from` instead of the file's start.
int32_t findLine(const std::string& path, std::string_view text, int32_t from, int32_t last,
                 const std::vector<uint32_t>& starts);

}  // namespace docview
