#include "console/real_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/keydecode.h"
#include "console/settings.h"
#include "platform/big5.h"
#include "platform/exit.h"
#include "platform/report.h"

namespace console {
namespace {

int g_ttyFd = -1;
termios g_saved;
termios g_rawMode;                    // the mode the program reads keys in
volatile sig_atomic_t g_raw = 0;
volatile sig_atomic_t g_alt = 0;      // the alternate screen is shown
volatile sig_atomic_t g_resumed = 0;  // continued after a stop: redraw
volatile sig_atomic_t g_resized = 0;  // the window changed its size
int g_wake[2] = {-1, -1};             // a byte in it ends a key wait early
bool g_linuxConsole = false;      // TERM=linux: its own cursor-shape request

// Async-signal-safe: plain writes and tcsetattr only.  CAN first ends any
// control sequence that a signal may have cut in half.
void restoreTty() {
  if (g_ttyFd < 0) return;
  static const char kLeaveAlt[] = "\x18\x1b[0m\x1b[?1049l";
  static const char kReset[] =
      "\x18\x1b[0m\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[?7h\x1b[0 q\x1b[?25h";
  ssize_t r;
  if (g_alt) r = ::write(g_ttyFd, kLeaveAlt, sizeof kLeaveAlt - 1);
  g_alt = 0;
  r = ::write(g_ttyFd, kReset, sizeof kReset - 1);
  static const char kLinuxCursor[] = "\x1b[?0c";  // the console's own cursor
  if (g_linuxConsole) r = ::write(g_ttyFd, kLinuxCursor, sizeof kLinuxCursor - 1);
  (void)r;
  if (g_raw) ::tcsetattr(g_ttyFd, TCSAFLUSH, &g_saved);
  g_raw = 0;
}

// SIGTSTP from outside (a job-control shell's kill -TSTP, or a stop sent
// to the group): the shell gets its terminal back as it was, the process
// stops, and once continued takes the terminal again; the screen is drawn
// anew at the next key wait.  Async-signal-safe as restoreTty.
void onStop(int) {
  const int savedErrno = errno;
  const bool wasRaw = g_raw, wasAlt = g_alt;
  restoreTty();
  struct sigaction dfl {}, ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stopped here until SIGCONT
  ::sigprocmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  if (g_ttyFd >= 0) {
    if (wasRaw && ::tcsetattr(g_ttyFd, TCSANOW, &g_rawMode) == 0) g_raw = 1;
    static const char kEnterAlt[] = "\x1b[?1049h";
    static const char kNoWrap[] = "\x1b[?7l";
    ssize_t r = 0;
    if (wasAlt) r = ::write(g_ttyFd, kEnterAlt, sizeof kEnterAlt - 1);
    g_alt = wasAlt;
    r = ::write(g_ttyFd, kNoWrap, sizeof kNoWrap - 1);
    (void)r;
  }
  g_resumed = 1;
  errno = savedErrno;
}

// Ends a key wait that is under way, so that the flag set just before is
// seen at once.  Async-signal-safe.
void wakeWait() {
  const int savedErrno = errno;
  if (g_wake[1] >= 0) {
    ssize_t r = ::write(g_wake[1], "w", 1);  // a full pipe wakes as well
    (void)r;
  }
  errno = savedErrno;
}

// Continued after any stop (SIGSTOP too): the screen may have been drawn
// over meanwhile.
void onContinue(int) {
  g_resumed = 1;
  wakeWait();
}

void onResize(int) {
  g_resized = 1;
  wakeWait();
}

void installStopHandlers() {
  struct sigaction sa {}, old {};
  sigemptyset(&sa.sa_mask);
  // A stop signal that the program was started ignoring stays ignored.
  if (::sigaction(SIGTSTP, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
    sa.sa_handler = onStop;
    ::sigaction(SIGTSTP, &sa, nullptr);
  }
  sa.sa_handler = onContinue;
  ::sigaction(SIGCONT, &sa, nullptr);
  sa.sa_handler = onResize;
  ::sigaction(SIGWINCH, &sa, nullptr);
}

}  // namespace

std::string twoCellGlyph(uint32_t cp) {
  std::string g;
  big5::appendTwoCells(g, cp);
  return g;
}

RealTerminal::RealTerminal() {
  utf8_ = !big5::localeIsBig5();  // the terminal shows the locale's character set
  keys_ = KeyDecoder(utf8_);
  const char* term = std::getenv("TERM");
  g_linuxConsole = term && std::strncmp(term, "linux", 5) == 0;
  fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  tty_.fd = fd_;
  speaker_ = std::make_unique<platform::RealSpeaker>(fd_);
  if (fd_ < 0) return;
  g_ttyFd = fd_;
  if (::tcgetattr(fd_, &g_saved) == 0) {
    termios raw = g_saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);  // ISIG kept: Ctrl-C ends
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // No suspend: a stopped program would leave the shell in raw mode.
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    g_rawMode = raw;
    // TCSANOW: keys typed before the program started stay, as type-ahead.
    if (::tcsetattr(fd_, TCSANOW, &raw) == 0) g_raw = 1;
  }
  platform::onExit(restoreTty);
  platform::installSignalCleanup();
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  tty_.wakeFd = g_wake[0];
  installStopHandlers();
  emit("\x1b[?7l");  // no autowrap: wrapping is done here, cell by cell
}

RealTerminal::~RealTerminal() { restore(); }

void RealTerminal::restore() {
  if (fd_ < 0) return;
  // Text left on the shell's screen: the shell goes on at the start of the
  // next line, not after the program's last character.
  if (!alt_ && posKnown_ && col_ > 1) {
    emit("\x1b[0m\r\n");
    col_ = 1;
  }
  if (alt_) setAlternateScreen(false);
  flush();
  restoreTty();
}

void RealTerminal::emit(std::string_view s) {
  if (fd_ < 0) return;  // no terminal: output is dropped
  out_.append(s);
  if (out_.size() > 65536) flush();
}

// A lead byte whose trail never came (the cursor was moved, or the screen
// cleared) shows as a replacement mark in its cell.
void RealTerminal::dropPendingLead() {
  if (pendingLead_ < 0) return;
  pendingLead_ = -1;
  int col = col_, row = row_;
  col_ = leadCol_;
  row_ = leadRow_;
  emitPos();
  emitColor();
  emit(utf8_ ? "\xEF\xBF\xBD" : "?");
  remember(leadCol_, leadRow_, utf8_ ? "\xEF\xBF\xBD" : "?", 1);
  col_ = col;
  row_ = row;
  emitPos();
}

void RealTerminal::remember(int col, int row, std::string_view glyph, int cells) {
  if (col < 1 || col > kCols || row < 1 || row > kRows) return;
  ShadowCell* line = shadow_[row - 1];
  // A glyph over the right half of a wide one leaves its left half blank;
  // one over the left half of a wide glyph leaves its right half blank.
  // assign(1, ' ') rather than = " ": GCC 12 warns wrongly (-Wrestrict, its
  // bug 105329) about a one-character literal assigned to a std::string.
  if (line[col - 1].state == ShadowCell::Covered && col > 1) line[col - 2].glyph.assign(1, ' ');
  const int end = col - 1 + (cells < 1 ? 1 : cells);  // the cell after the new glyph
  if (end < kCols && line[end].state == ShadowCell::Covered) {
    line[end].glyph.assign(1, ' ');
    line[end].state = ShadowCell::Glyph;
  }
  line[col - 1] = {std::string(glyph), int8_t(fg_), int8_t(bg_), ShadowCell::Glyph};
  for (int k = 1; k < cells && col + k <= kCols; ++k)
    line[col - 1 + k] = {"", int8_t(fg_), int8_t(bg_), ShadowCell::Covered};
}

void RealTerminal::rememberBlanks(int row, int fromCol) {
  for (int c = fromCol; c <= kCols; ++c)
    shadow_[row - 1][c - 1] = {"", int8_t(fg_), int8_t(bg_), ShadowCell::Cleared};
}

void RealTerminal::scrollShadow() {
  for (int r = 1; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) shadow_[r - 1][c] = std::move(shadow_[r][c]);
  rememberBlanks(kRows, 1);
}

void RealTerminal::redraw() {
  // The mode and the screen were taken back by the stop handler; what is
  // drawn on it, the mouse reports and the cursor are set here.
  emit(mouseOnBytes());
  const int fg = fg_, bg = bg_;
  shownFg_ = shownBg_ = -1;
  int atRow = 0, atCol = 0;  // where the terminal's cursor is after the last glyph
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const ShadowCell& cell = shadow_[r - 1][c - 1];
      if (cell.state != ShadowCell::Glyph && cell.state != ShadowCell::Cleared) continue;
      if (r != atRow || c != atCol)
        emit("\x1b[" + std::to_string(r + originRow_) + ";" + std::to_string(c) + "H");
      fg_ = cell.fg;
      bg_ = cell.bg;
      emitColor();
      if (cell.state == ShadowCell::Cleared) {
        // Cleared cells are cleared again (not blanks written), as the
        // terminal had them: a run of one background at once.
        int end = c;
        while (end < kCols && shadow_[r - 1][end].state == ShadowCell::Cleared &&
               shadow_[r - 1][end].bg == cell.bg)
          ++end;
        emit(end == kCols ? std::string("\x1b[K") : "\x1b[" + std::to_string(end - c + 1) + "X");
        c = end;
        atRow = 0;  // clearing does not move the cursor
        continue;
      }
      emit(cell.glyph);
      const bool wide = c < kCols && shadow_[r - 1][c].state == ShadowCell::Covered;
      atRow = r;
      atCol = c + (wide ? 2 : 1);
    }
  }
  fg_ = fg;
  bg_ = bg;
  emitPos();
  setCursorShape(shape_);
  flush();
}

int RealTerminal::terminalRows() const {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0) return ws.ws_row;
  return kRows;
}

void RealTerminal::emitPos() {
  const int row = row_ + originRow_;
  // The same place again with nothing written since the terminal's cursor
  // was known to be there (placed, or moved there by the text written):
  // it is there already.
  if (out_.size() == posEnd_ && row == posRow_ && col_ == posCol_) return;
  emit("\x1b[" + std::to_string(row) + ";" + std::to_string(col_) + "H");
  cursorFollows();
}

void RealTerminal::cursorFollows() {
  posEnd_ = out_.size();
  posRow_ = row_ + originRow_;
  posCol_ = col_;
}

void RealTerminal::emitColor() {
  if (fg_ == shownFg_ && bg_ == shownBg_) return;
  const bool cursorKnown = out_.size() == posEnd_;
  emit(platform::ansiColors(fg_, bg_));
  if (cursorKnown) posEnd_ = out_.size();  // colours do not move the cursor
  shownFg_ = fg_;
  shownBg_ = bg_;
}

void RealTerminal::gotoXY(int col, int row) {
  dropPendingLead();
  if (col < 1) col = 1;
  if (col > kCols) col = kCols;
  if (row < 1) row = 1;
  if (row > kRows) row = kRows;
  col_ = col;
  row_ = row;
  posKnown_ = true;
  emitPos();
}

void RealTerminal::setColor(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 15;
}

void RealTerminal::clearScreen() {
  pendingLead_ = -1;  // its cell is blanked with the rest
  emitColor();
  emit("\x1b[2J");
  for (int r = 1; r <= kRows; ++r) rememberBlanks(r, 1);
  col_ = row_ = 1;
  posKnown_ = true;
  emitPos();
}

void RealTerminal::clearEol() {
  dropPendingLead();
  emitColor();
  emit("\x1b[K");
  rememberBlanks(row_, col_);
}

void RealTerminal::setCursorShape(CursorShape s) {
  shape_ = s;
  if (g_linuxConsole) {
    // The Linux console ignores DECSCUSR; its "ESC [ ? n c" takes 2 for the
    // underline and 6 for the full block.
    switch (s) {
      case CursorShape::Hidden: emit("\x1b[?25l"); break;
      case CursorShape::Normal: emit("\x1b[?2c\x1b[?25h"); break;
      case CursorShape::Block: emit("\x1b[?6c\x1b[?25h"); break;
    }
    return;
  }
  switch (s) {
    case CursorShape::Hidden: emit("\x1b[?25l"); break;
    case CursorShape::Normal: emit("\x1b[3 q\x1b[?25h"); break;  // underline
    case CursorShape::Block: emit("\x1b[2 q\x1b[?25h"); break;
  }
}

void RealTerminal::newline() {
  if (row_ < kRows) {
    ++row_;
    emitPos();
  } else if (inline_) {
    // An inline program: rows 1..25 follow the cursor down a taller
    // terminal, and at its bottom the whole terminal scrolls, as after any
    // line of the shell's.
    emitColor();
    if (row_ + originRow_ < terminalRows()) {
      ++originRow_;
    } else {
      emit("\x1b[" + std::to_string(row_ + originRow_) + ";1H\n");
    }
    scrollShadow();
    if (pendingLead_ >= 0 && leadRow_ > 1) --leadRow_;
    emitPos();
  } else {
    // Scroll rows 1..25 only, whatever the terminal's height.
    emitColor();
    std::string top = std::to_string(originRow_ + 1), bottom = std::to_string(originRow_ + kRows);
    emit("\x1b[" + top + ";" + bottom + "r\x1b[" + bottom + ";1H\n\x1b[r");
    scrollShadow();
    if (pendingLead_ >= 0 && leadRow_ > 1) --leadRow_;
    emitPos();
  }
}

void RealTerminal::putCell(std::string_view glyph, int cells) {
  emitColor();
  emit(glyph);
  remember(col_, row_, glyph, cells < 1 ? 1 : cells);
  col_ += cells;
  if (col_ > kCols) {
    col_ = 1;
    newline();
  } else if (cells == 1 && glyph.size() == 1 && glyph[0] >= 0x20 && glyph[0] < 0x7F) {
    cursorFollows();  // a printable ASCII character: one cell on every terminal
  }
}

void RealTerminal::write(std::string_view s) {
  if (fd_ < 0) return;
  // Text written before any placing goes where the shell left the cursor:
  // ask the terminal where that is, so that the cells counted from here on
  // (Big5 pairs, line ends, backspaces) land where the text is.
  if (!posKnown_) syncCursorPosition();
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (pendingLead_ >= 0) {
      int lead = pendingLead_;
      pendingLead_ = -1;
      if (big5::isTrail(c)) {
        uint32_t cp = big5::toUnicode(lead, c);
        if (!cp) cp = 0xFFFD;
        std::string g;
        if (!utf8_) {
          g += char(lead);
          g += char(c);
        } else {
          // In column 80 only the first cell is on the screen.
          if (leadCol_ < kCols) big5::appendTwoCells(g, cp, ambiguousWide_);
          else big5::appendUtf8(g, cp);
        }
        int endCol = col_, endRow = row_;
        col_ = leadCol_;
        row_ = leadRow_;
        emitPos();
        emitColor();
        emit(g);
        remember(leadCol_, leadRow_, g, leadCol_ < kCols ? 2 : 1);
        col_ = endCol + 1;  // past the trail byte's cell
        row_ = endRow;
        if (col_ > kCols) {
          col_ = 1;
          newline();
        } else if (utf8_ && !g_linuxConsole && big5::isWide(cp)) {
          cursorFollows();  // two cells on every terminal emulator
        } else {
          // A glyph some terminals draw wider or narrower than others (the
          // Linux console's fonts hold no ideographs): placed again.
          emitPos();
        }
        continue;
      }
      // A lead byte without its trail shows as a replacement mark.
      int endCol = col_, endRow = row_;
      col_ = leadCol_;
      row_ = leadRow_;
      emitPos();
      putCell(utf8_ ? "\xEF\xBF\xBD" : "?", 0);
      col_ = endCol;
      row_ = endRow;
      emitPos();
    }
    if (c == '\n') {
      newline();
    } else if (c == '\r') {
      col_ = 1;
      emitPos();
    } else if (c == '\b') {
      if (col_ > 1) --col_;
      emitPos();
    } else if (c == '\a') {
      emit("\a");
    } else if (big5::isLead(c)) {
      pendingLead_ = c;
      leadCol_ = col_;
      leadRow_ = row_;
      col_ += 1;
      if (col_ > kCols) {
        col_ = 1;
        newline();
      }
    } else if (c < 0x20 || c == 0x7F) {
      putCell(" ", 1);
    } else {
      char ch = char(c);
      putCell(std::string_view(&ch, 1), 1);
    }
  }
}

void RealTerminal::flush() {
  if (fd_ < 0) {
    out_.clear();
    posEnd_ = std::string::npos;
    return;
  }
  size_t off = 0;
  while (off < out_.size()) {
    ssize_t n = ::write(fd_, out_.data() + off, out_.size() - off);
    if (n <= 0) break;
    off += size_t(n);
  }
  out_.clear();
  posEnd_ = std::string::npos;
}

ReadStatus RealTerminal::TtyBytes::read(std::string& to, int timeoutMs) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int r = ::poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (r <= 0) return ReadStatus::Timeout;  // also a signal during the wait
  if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (::read(wakeFd, drain, sizeof drain) > 0) {
    }
    return ReadStatus::Timeout;  // a signal's flag waits to be seen
  }
  const pollfd& p = fds[0];
  if (p.revents & POLLIN) {
    char buf[256];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      to.append(buf, size_t(n));
      return ReadStatus::Data;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return ReadStatus::Timeout;
    return ReadStatus::Closed;  // end of input: the terminal hung up
  }
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return ReadStatus::Closed;
  return ReadStatus::Timeout;
}

ReadStatus RealTerminal::fillKeys(int timeoutMs) {
  if (hungUp_) return ReadStatus::Closed;
  if (g_resized) {
    g_resized = 0;
    windowChanged();
    if (hungUp_) return ReadStatus::Closed;
  }
  if (g_resumed) {
    g_resumed = 0;
    redraw();
  }
  ReadStatus st = keys_.fill(tty_, timeoutMs);
  if (keys_.takeRepaint()) repaint();
  // A hang-up (POLLHUP or POLLERR without input, end of input) is for good:
  // no key can ever come, even when no SIGHUP arrives (blocked, ignored, or
  // the program in a background group).  The keys read before it still go.
  if (st == ReadStatus::Closed) hungUp_ = true;
  return st;
}

bool RealTerminal::keyWaiting() {
  if (fd_ < 0) return false;
  flush();
  if (!keys_.hasKey()) fillKeys(0);
  // After a hang-up the end is what waits: getKey gives -1 at once, and the
  // loops that poll here end as on no key, instead of polling for ever.
  return keys_.hasKey() || hungUp_;
}

bool RealTerminal::waitInput(int ms) {
  if (fd_ < 0) return ms < 0;  // no terminal: no key can come
  flush();
  if (!keys_.hasKey() && !keys_.hasMouse()) fillKeys(ms);
  return keys_.hasKey() || keys_.hasMouse() || hungUp_;
}

int RealTerminal::getKeyTimeout(int ms) {
  if (fd_ < 0) return -1;
  flush();
  if (!keys_.hasKey()) fillKeys(ms);
  return keys_.takeKey();
}

int RealTerminal::getKey() {
  if (fd_ < 0) return -1;
  flush();
  while (!keys_.hasKey()) {
    if (fillKeys(-1) == ReadStatus::Closed && !keys_.hasKey()) return -1;
  }
  return keys_.takeKey();
}

std::string_view RealTerminal::mouseOnBytes() const {
  switch (mouse_) {
    case MouseReports::Off: break;
    case MouseReports::Clicks: return "\x1b[?1000h\x1b[?1006h";
    case MouseReports::Motion: return "\x1b[?1003h\x1b[?1006h";
  }
  return {};
}

void RealTerminal::enableMouse(MouseReports reports) {
  if (fd_ < 0) return;
  if (mouse_ != MouseReports::Off) emit("\x1b[?1006l\x1b[?1003l\x1b[?1000l");
  mouse_ = reports;
  emit(mouseOnBytes());
  flush();
}

void RealTerminal::repaint() {
  if (fd_ < 0) return;
  dropPendingLead();
  // A full-screen program's rows are cleared first: a terminal that
  // re-wrapped its lines after a resize holds pieces of them anywhere.  A
  // program that writes among the shell's lines (KEYPICK) keeps them.
  emit("\x1b[0m");
  shownFg_ = shownBg_ = -1;
  if (alt_ || fullWindow_)
    for (int r = 1; r <= kRows; ++r) emit("\x1b[" + std::to_string(r + originRow_) + ";1H\x1b[2K");
  redraw();
}

bool RealTerminal::windowSize(int& cols, int& rows) const {
  winsize ws{};
  if (fd_ < 0 || ::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
    return false;
  cols = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

void RealTerminal::showSizeMessage(int cols, int rows) {
  std::string text(big5::lit<"視窗需要 80x25，目前 ">);
  text += std::to_string(cols) + "x" + std::to_string(rows);
  const int width = int(text.size());  // every byte one cell: ASCII, or half a wide character
  const std::string shown = utf8_ ? big5::toUtf8(text) : text;
  const int col = cols > width ? (cols - width) / 2 + 1 : 1;
  const int row = (rows + 1) / 2;
  std::string out = "\x1b[0m\x1b[?25l\x1b[2J\x1b[" + std::to_string(row) + ";" +
                    std::to_string(col) + "H" + shown;
  emit(out);
  flush();
  shownFg_ = shownBg_ = -1;
}

void RealTerminal::windowChanged() {
  int cols = 0, rows = 0;
  if (!windowSize(cols, rows)) return;
  // Rows 1..25 stay on the terminal's screen.
  if (originRow_ > 0 && originRow_ + kRows > rows) originRow_ = rows > kRows ? rows - kRows : 0;
  if (!fullWindow_) {
    redraw();
    return;
  }
  while (cols < kCols || rows < kRows) {
    showSizeMessage(cols, rows);
    // Keys typed meanwhile reach no program; Esc leaves as Ctrl-C does.
    ReadStatus st = keys_.fill(tty_, -1);
    if (st == ReadStatus::Closed) {
      hungUp_ = true;
      return;
    }
    while (keys_.hasKey())
      if (keys_.takeKey() == kKeyEsc) ::raise(SIGINT);
    keys_.discard();
    keys_.takeRepaint();
    if (g_resized) {
      g_resized = 0;
      if (!windowSize(cols, rows)) break;
    }
  }
  repaint();
}

void RealTerminal::requireFullWindow() {
  fullWindow_ = true;
  int cols = 0, rows = 0;
  if (windowSize(cols, rows) && (cols < kCols || rows < kRows)) windowChanged();
}

bool RealTerminal::readCursorReport(int tries, int waitMs, int& row, int& col) {
  std::string reply;
  bool found = false;
  for (int t = 0; t < tries && !found; ++t) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) break;
    char buf[64];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) break;
    reply.append(buf, size_t(n));
    size_t esc = reply.find("\x1b[");
    size_t r = reply.find('R', esc == std::string::npos ? 0 : esc);
    if (esc != std::string::npos && r != std::string::npos &&
        std::sscanf(reply.c_str() + esc, "\x1b[%d;%dR", &row, &col) == 2) {
      reply = reply.substr(0, esc) + reply.substr(r + 1);
      found = true;
    }
  }
  keys_.feed(reply);  // what was typed meanwhile stays a key
  return found;
}

int RealTerminal::probeAmbiguousCells() {
  if (fd_ < 0) return 0;
  // ○ (U+25CB), East Asian width ambiguous, in the terminal's encoding.
  emit(utf8_ ? std::string_view("\r\xE2\x97\x8B\x1b[6n") : std::string_view("\r\xA1\xB3\x1b[6n"));
  flush();
  int row = 0, col = 0, cells = 0;
  if (readCursorReport(8, 40, row, col))  // 320 ms at most in all
    cells = col == 3 ? 2 : col == 2 ? 1 : 0;
  emit("\r\x1b[K");
  posEnd_ = std::string::npos;
  emitPos();
  flush();
  return cells;
}

bool RealTerminal::pollMouse(MouseEvent& ev) {
  if (!keys_.takeMouse(ev)) return false;
  ev.row -= originRow_;  // the terminal's row to the program's (an inline program's rows start lower)
  return true;
}

void RealTerminal::setAlternateScreen(bool on) {
  if (fd_ < 0 || alt_ == on) return;
  alt_ = on;
  g_alt = on ? 1 : 0;
  emit(on ? "\x1b[?1049h" : "\x1b[0m\x1b[?1049l");
  shownFg_ = shownBg_ = -1;
  flush();
}

bool RealTerminal::syncCursorPosition() {
  if (fd_ < 0) return false;
  posKnown_ = true;  // asked once; without an answer the count stays as it is
  emit("\x1b[6n");
  flush();
  int row = 0, col = 0;
  if (!readCursorReport(20, 50, row, col)) return false;
  // Below the 25th row, the screen is the 25 rows that end at the cursor's
  // row, so an inline program writes where the cursor is.
  originRow_ = row > kRows ? row - kRows : 0;
  inline_ = true;
  row_ = row < 1 ? 1 : row > kRows ? kRows : row;
  col_ = col < 1 ? 1 : col > kCols ? kCols : col;
  return true;
}

RealTerminal& realTerminal() {
  static RealTerminal t;
  return t;
}

bool settleAmbiguousWidth(RealTerminal& term, bool ask) {
  bool wide = false;
  switch (societySettings().ambiguous) {
    case AmbiguousWidth::Narrow: break;
    case AmbiguousWidth::Wide: wide = true; break;
    case AmbiguousWidth::Auto: wide = ask && term.interactive() && term.probeAmbiguousCells() == 2; break;
  }
  term.setAmbiguousWide(wide);
  return wide;
}

}  // namespace console
