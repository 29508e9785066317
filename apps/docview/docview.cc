#include "apps/docview/docview.h"

#include <string>

#include "apps/docview/list_screen.h"
#include "apps/docview/screen_text.h"
#include "apps/docview/viewer.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/messages.h"
#include "platform/big5.h"
#include "platform/files.h"

namespace docview {
namespace {

using console::Terminal;

// "->索引檔不存在, 請指定一個索引檔.." with the tune; ends the run with 1.
int refuse(DocviewState& st) {
  Terminal& t = st.term;
  std::string_view msg = big5::lit<"->索引檔不存在, 請指定一個索引檔..">;
  t.setColor(console::kWhite, console::kCyan);
  t.clearScreen();
  console::msgBarShow(st.editor, t, msg);
  fourNoteTune(t, 50, 60);
  t.gotoXY(int16_t(1 + msg.size()), 1);
  t.setColor(console::kWhite, console::kRed);
  t.write(big5::lit<" (任按一鍵)">);
  console::readKeyWhole(t);
  t.setColor(console::kLightGrey, console::kBlack);
  t.clearScreen();
  return 1;
}

// Changes back to the directory that was left at depth - 1.
bool climb(DocviewState& st) {
  if (st.depth <= 0) return false;
  const std::string& back = st.cameFrom[st.depth - 1];
  if (!platform::changeDir(back)) return false;
  --st.depth;
  if (st.depth == 0) st.indexName = st.startIndexName;
  return true;
}

void afterMove(DocviewState& st) {
  if (!findIndex(st)) st.listNote = std::string(big5::lit<"本目錄沒有索引檔,請製作索引檔..">);
  st.form = detectFormat(st.indexName);
  clearAndHeader(st.term);
}

void goUp(DocviewState& st) {
  if (st.depth <= 0) {
    // The list stays as it is; the message stays over the bar until a key.
    st.listNote = std::string(big5::lit<"這是第一層目錄了..">);
    console::twoToneBeepAlways(st.term);
    return;
  }
  if (!climb(st)) {
    st.listNote = std::string(big5::lit<"無法進入此一目錄..">);
    fourNoteTune(st.term, 50, 60);
    return;
  }
  afterMove(st);
}

void enterDirectory(DocviewState& st, const std::string& name) {
  if (name == "..") {  // the parent: the way back up, so depth stays true
    goUp(st);
    return;
  }
  std::string here = platform::currentDir();
  console::msgBarShow2(st.editor, st.term, big5::lit<"轉入:">, 
                       screenText(here + "/" + name, int(here.size() + name.size() + 1)));
  st.term.flush();
  if (st.depth >= kMaxDepth || here.empty() || !platform::changeDir(name)) {
    console::msgBarShow(st.editor, st.term, big5::lit<"無法進入此一目錄..">);
    fourNoteTune(st.term, 50, 60);
    st.term.flush();
    st.term.clock().sleepMs(2000);
    st.listNote = std::string(big5::lit<"無法進入此一目錄..">);
    return;
  }
  st.cameFrom[st.depth] = here;
  ++st.depth;
  if (!findIndex(st)) {
    console::msgBarShow(st.editor, st.term, big5::lit<"本目錄沒有索引檔,請製作索引檔..">);
    fourNoteTune(st.term, 500, 600);
    st.term.flush();
    climb(st);
    st.listNote = std::string(big5::lit<"本目錄沒有索引檔,請製作索引檔..">);
    findIndex(st);
  }
  st.form = detectFormat(st.indexName);
  clearAndHeader(st.term);
}

// An index named on the command line: the run starts in its directory.
bool takeGivenIndex(DocviewState& st, const std::string& arg) {
  if (!platform::fileExists(arg)) return false;
  std::string real = platform::findFile(arg);
  if (real.empty()) real = arg;
  size_t slash = real.find_last_of('/');
  if (slash != std::string::npos && slash + 1 < real.size()) {
    std::string dir = slash == 0 ? "/" : real.substr(0, slash);
    if (platform::changeDir(dir)) real = real.substr(slash + 1);
  }
  st.indexName = st.startIndexName = real;
  st.indexGiven = true;
  return true;
}

}  // namespace

bool findIndex(DocviewState& st) {
  st.listTop = st.listRow = 1;
  std::string name;
  if (st.depth == 0 && st.indexGiven) {
    name = st.startIndexName;
  } else {
    name = standardIndex();
    if (name.empty() && buildDocDir() == BuildResult::Built) {
      name = platform::findFile("DOC.DIR");
      if (name.empty()) name = "DOC.DIR";
    }
  }
  if (name.empty()) return false;
  st.indexName = name;
  showIndexBar(st);
  return true;
}

int runDocview(DocviewState& st, int argc, const char* const* argv) {
  Terminal& t = st.term;
  t.setCursorShape(console::CursorShape::Hidden);
  // The DOS search-path extension has no counterpart here: index files are
  // always read from the directory itself.
  std::string arg = argc > 1 && argv[1] ? argv[1] : "";
  if (arg.find('?') != std::string::npos) {
    t.setColor(console::kWhite, console::kCyan);
    t.clearScreen();
    showHelp(t);
    t.gotoXY(1, 22);
    t.setColor(console::kWhite, console::kRed);
    t.write(big5::lit<" (任按一鍵)">);
    console::readKeyWhole(t);
    t.setColor(console::kLightGrey, console::kBlack);
    t.clearScreen();
    t.setCursorShape(console::CursorShape::Normal);
    return 1;
  }
  if (!arg.empty()) {
    // "/A" is refused like a missing file, unless it is part of the path of
    // an index that exists.
    if (!takeGivenIndex(st, arg)) return refuse(st);
  } else if (!findIndex(st)) {
    return refuse(st);
  }
  st.startIndexName = st.indexName;

  clearAndHeader(t);
  st.form = detectFormat(st.indexName);
  int code = 0;
  for (;;) {
    std::string chosen;
    int16_t r = listIndex(st, chosen);
    if (r == kListQuit) break;
    if (r == kListDocument) {
      const ViewEnd end = viewFile(st, chosen);
      if (end == ViewEnd::IdleLimit) return 1;  // at once, the screen as it is
      if (end == ViewEnd::Unreadable) {
        code = 1;
        break;
      }
      clearAndHeader(t);
    } else if (r == kListDirectory) {
      enterDirectory(st, chosen);
    } else if (r == kListUp) {
      goUp(st);
    }
  }
  t.setColor(console::kLightGrey, console::kBlack);
  t.clearScreen();
  t.setCursorShape(console::CursorShape::Normal);
  t.flush();
  return code;
}

}  // namespace docview
