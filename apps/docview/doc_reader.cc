#include "apps/docview/doc_reader.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/files.h"

namespace docview {

bool DocReader::open(const std::string& path) {
  close();
  std::string real = platform::findFile(path);
  if (real.empty()) return false;
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f_ = std::fopen(real.c_str(), "rb");
  fileEnd_ = textEnd_ = false;
  pos_ = len_ = 0;
  return f_ != nullptr;
}

void DocReader::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

bool DocReader::fill(size_t want) {
  if (len_ - pos_ >= want || fileEnd_) return len_ > pos_;
  std::memmove(buf_, buf_ + pos_, len_ - pos_);
  len_ -= pos_;
  pos_ = 0;
  while (len_ < kBufSize && !fileEnd_) {
    size_t n = std::fread(buf_ + len_, 1, kBufSize - len_, f_);
    if (n == 0) fileEnd_ = true;
    len_ += n;
  }
  const void* z = std::memchr(buf_, 0x1A, len_);
  ctrlZ_ = z ? size_t(static_cast<const char*>(z) - buf_) : len_;
  return len_ > pos_;
}

bool DocReader::next(std::string_view& text, bool& lineEnd) {
  // One piece spans at most kPieceMax bytes and a CR LF pair.
  constexpr size_t kLook = kPieceMax + 2;
  if (!f_ || textEnd_ || !fill(kLook)) return false;
  const char* p = buf_ + pos_;
  size_t avail = len_ - pos_;
  size_t zAt = ctrlZ_ - pos_;  // Ctrl-Z offset from p, or past the buffered bytes
  size_t scan = avail < kLook ? avail : kLook;

  // The usual line: its bytes, then LF or CR LF, no other CR, no Ctrl-Z.
  const char* nl = static_cast<const char*>(std::memchr(p, '\n', scan));
  if (nl) {
    size_t end = size_t(nl - p);  // [0, 255]
    size_t cend = end > 0 && p[end - 1] == '\r' ? end - 1 : end;
    if (cend <= size_t(kPieceMax) && end < zAt && !std::memchr(p, '\r', cend)) {
      text = std::string_view(p, cend);
      lineEnd = true;
      pos_ += end + 1;
      return true;
    }
  }
  // No line end within kPieceMax bytes: a piece of a longer line, or the
  // file's last line without a line end.
  if (!nl || size_t(nl - p) > size_t(kPieceMax)) {
    size_t cut = avail < size_t(kPieceMax) ? avail : size_t(kPieceMax);
    if (cut <= zAt && !std::memchr(p, '\r', cut)) {
      text = std::string_view(p, cut);
      lineEnd = false;
      pos_ += cut;
      return true;
    }
  }
  return slowNext(text, lineEnd);
}

// Byte by byte: CR LF folds to LF, a lone CR stays, Ctrl-Z ends the text.
bool DocReader::slowNext(std::string_view& text, bool& lineEnd) {
  const char* p = buf_ + pos_;
  size_t avail = len_ - pos_;
  size_t i = 0, o = 0;
  lineEnd = false;
  while (i < avail) {
    char c = p[i];
    size_t used = 1;
    if (c == 0x1A) {
      textEnd_ = true;
      break;
    }
    if (c == '\r' && i + 1 < avail && p[i + 1] == '\n') {
      c = '\n';
      used = 2;
    }
    if (c == '\n') {
      lineEnd = true;
      i += used;
      break;
    }
    if (o == size_t(kPieceMax)) break;  // the rest of the line is a new piece
    piece_[o++] = c;
    i += used;
  }
  pos_ += i;
  if (o == 0 && !lineEnd) return false;  // only a Ctrl-Z was left
  text = std::string_view(piece_, o);
  return true;
}

int32_t countLines(const std::string& path, int32_t limit) {
  DocReader r;
  if (!r.open(path)) return -1;
  int32_t n = 0;
  std::string_view text;
  bool lineEnd;
  while (n < limit && r.next(text, lineEnd)) ++n;
  return n;
}

}  // namespace docview
