#include "platform/textfile.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/files.h"

namespace platform {

bool TextReader::open(const std::string& path) {
  close();
  std::string real = findFile(path);
  if (real.empty()) return false;
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f_ = std::fopen(real.c_str(), "rb");
  if (!f_) return false;
  open_ = true;
  sourceEnd_ = false;
  data_ = buf_;
  base_ = 0;
  return true;
}

bool TextReader::seek(uint64_t offset) {
  if (!open_) return false;
  if (!f_) {
    if (data_ == buf_ || data_ == nullptr) return false;  // a file that ended (Ctrl-Z)
    pos_ = offset < size_ ? size_t(offset) : size_;
    end_ = size_;
    findCtrlZ();
    return true;
  }
  if (std::fseek(f_, long(offset), SEEK_SET) != 0) return false;
  base_ = offset;
  pos_ = end_ = ctrlZ_ = 0;
  sourceEnd_ = false;
  return true;
}

void TextReader::openBytes(std::string_view bytes) {
  close();
  open_ = true;
  data_ = bytes.data();
  end_ = size_ = bytes.size();
  base_ = 0;
  findCtrlZ();
}

void TextReader::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  open_ = false;
  sourceEnd_ = true;
  data_ = nullptr;
  pos_ = end_ = ctrlZ_ = 0;
  base_ = 0;
  size_ = 0;
}

bool TextReader::fill(size_t want) {
  if (end_ - pos_ >= want || sourceEnd_) return end_ > pos_;
  // Keep the unread bytes at the front, then read behind them.
  std::memmove(buf_, buf_ + pos_, end_ - pos_);
  base_ += pos_;
  end_ -= pos_;
  pos_ = 0;
  while (end_ < want && !sourceEnd_) {
    const size_t n = std::fread(buf_ + end_, 1, kBufSize - end_, f_);
    if (n == 0) sourceEnd_ = true;
    end_ += n;
  }
  findCtrlZ();
  return end_ > pos_;
}

void TextReader::findCtrlZ() {
  const void* z = end_ > pos_ ? std::memchr(data_ + pos_, 0x1A, end_ - pos_) : nullptr;
  ctrlZ_ = z ? size_t(static_cast<const char*>(z) - data_) : end_;
}

void TextReader::endText() {
  pos_ = end_ = ctrlZ_ = 0;
  sourceEnd_ = true;
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

// A CR or a Ctrl-Z at pos_: the rare cases of get().
int TextReader::slowGet() {
  if (data_[pos_] == 0x1A) {
    endText();
    return EOF;
  }
  ++pos_;  // a CR: folded with a following LF, kept when alone
  if (pos_ >= end_ && !fill(1)) return '\r';
  if (data_[pos_] == '\n') {
    ++pos_;
    return '\n';
  }
  return '\r';
}

int TextReader::getLine(char* buf, int size) {
  if (size <= 0) return 0;
  int n = 0;
  while (n < size - 1) {
    if (pos_ >= end_ && !fill(1)) break;
    // Fast path: the bytes up to a line end, with no CR or Ctrl-Z among
    // them but a CR LF at the end, are copied at once.
    const char* p = data_ + pos_;
    const size_t avail = end_ - pos_;
    const size_t room = static_cast<size_t>(size - 1 - n);
    const size_t take = avail < room ? avail : room;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', take));
    size_t span = nl ? size_t(nl - p) : take;
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', span));
    const char* z = static_cast<const char*>(std::memchr(p, 0x1A, span));
    if (cr && (!z || cr < z)) {
      if (nl && cr == nl - 1 && !z) {  // CR LF at the end: the usual DOS line
        std::memcpy(buf + n, p, span - 1);
        n += static_cast<int>(span - 1);
        buf[n++] = '\n';
        pos_ += span + 1;
        break;
      }
      span = size_t(cr - p);
    } else if (z) {
      span = size_t(z - p);
    } else if (nl) {
      std::memcpy(buf + n, p, span + 1);
      n += static_cast<int>(span + 1);
      pos_ += span + 1;
      break;
    }
    std::memcpy(buf + n, p, span);
    n += static_cast<int>(span);
    pos_ += span;
    if (n >= size - 1) break;
    if (pos_ < end_) {  // a CR or a Ctrl-Z: the byte by byte way
      const int c = get();
      if (c < 0) break;
      buf[n++] = static_cast<char>(c);
      if (c == '\n') break;
    }
  }
  buf[n] = 0;
  return n;
}

bool TextReader::getLine(std::string& line) {
  line.clear();
  int c = get();
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line += char(c);
    c = get();
  }
  return true;
}

bool TextReader::getLine(std::string& line, size_t max) {
  line.clear();
  std::string_view piece;
  bool lineEnd = false, any = false;
  while (!lineEnd && nextPiece(kMaxPiece, piece, lineEnd)) {
    any = true;
    if (line.size() < max) line.append(piece.substr(0, max - line.size()));
  }
  return any;
}

bool TextReader::nextPiece(size_t max, std::string_view& text, bool& lineEnd) {
  if (max < 1) max = 1;
  if (max > kMaxPiece) max = kMaxPiece;
  // One piece spans at most `max` bytes and a CR LF pair.
  const size_t look = max + 2;
  if (!fill(look)) return false;
  const char* p = data_ + pos_;
  const size_t avail = end_ - pos_;
  const size_t scan = avail < look ? avail : look;
  const size_t zAt = ctrlZ_ - pos_;  // a Ctrl-Z, or past the buffered bytes

  // The usual line: its bytes, then LF or CR LF, no other CR, no Ctrl-Z.
  const char* nl = static_cast<const char*>(std::memchr(p, '\n', scan));
  if (nl) {
    const size_t end = size_t(nl - p);  // [0, max + 1]
    const size_t cend = end > 0 && p[end - 1] == '\r' ? end - 1 : end;
    if (cend <= max && end < zAt && !std::memchr(p, '\r', cend)) {
      text = std::string_view(p, cend);
      lineEnd = true;
      pos_ += end + 1;
      return true;
    }
  }
  // No line end within `max` bytes: a piece of a longer line, or the last
  // line without a line end.
  if (!nl || size_t(nl - p) > max) {
    const size_t cut = avail < max ? avail : max;
    if (cut <= zAt && !std::memchr(p, '\r', cut)) {
      text = std::string_view(p, cut);
      lineEnd = false;
      pos_ += cut;
      return true;
    }
  }
  return slowPiece(max, text, lineEnd);
}

// Byte by byte: CR LF ends the line, a lone CR stays, Ctrl-Z ends the text.
// The piece is always a prefix of the unread bytes.
bool TextReader::slowPiece(size_t max, std::string_view& text, bool& lineEnd) {
  const char* p = data_ + pos_;
  const size_t avail = end_ - pos_;
  size_t i = 0;  // bytes of the piece
  lineEnd = false;
  bool ctrlZ = false;
  size_t used = 0;  // bytes read, the line end included
  while (i < avail) {
    const char c = p[i];
    if (c == 0x1A) {
      ctrlZ = true;
      break;
    }
    if (c == '\n') {
      lineEnd = true;
      used = i + 1;
      break;
    }
    if (c == '\r' && i + 1 < avail && p[i + 1] == '\n') {
      lineEnd = true;
      used = i + 2;
      break;
    }
    if (i == max) break;  // the rest of the line is a new piece
    ++i;
  }
  if (!lineEnd) used = i;
  text = std::string_view(p, i);
  if (ctrlZ) {
    endText();  // the bytes of `text` stay where they are until the next read
    return i > 0;
  }
  pos_ += used;
  return i > 0 || lineEnd;
}

bool readTextFile(const std::string& path, std::string& out) {
  TextReader r;
  if (!r.open(path)) return false;
  out.clear();
  for (int c = r.get(); c != EOF; c = r.get()) out += char(c);
  return true;
}

std::string toDosText(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace platform
