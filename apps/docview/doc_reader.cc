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
  return len_ > pos_;
}

bool DocReader::next(std::string_view& piece) {
  // One piece uses at most kPieceMax bytes, a CR LF pair and nothing else.
  constexpr size_t kLook = kPieceMax + 2;
  if (!f_ || textEnd_ || !fill(kLook)) return false;
  const char* p = buf_ + pos_;
  size_t avail = len_ - pos_;
  size_t scan = avail < kPieceMax + 1 ? avail : kPieceMax + 1;  // [1, 255]

  // Plain case: no CR and no Ctrl-Z before the line feed (or the cut).
  const char* nl = static_cast<const char*>(std::memchr(p, '\n', scan));
  size_t end = nl ? size_t(nl - p) : scan;  // bytes before the line feed
  if (!std::memchr(p, '\r', end) && !std::memchr(p, 0x1A, end)) {
    size_t n;
    if (nl) {
      n = end + 1;  // the line with its line feed; end <= kPieceMax
    } else {
      n = end < size_t(kPieceMax) ? end : size_t(kPieceMax);
    }
    piece = std::string_view(p, n);
    pos_ += n;
    return true;
  }

  // Byte by byte: CR LF folds to LF, a lone CR stays, Ctrl-Z ends the text.
  size_t i = 0, o = 0;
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
      piece_[o++] = '\n';
      i += used;
      break;
    }
    if (o == size_t(kPieceMax)) break;  // the rest of the line is a new piece
    piece_[o++] = c;
    i += used;
  }
  pos_ += i;
  if (o == 0) return false;  // only a Ctrl-Z was left
  piece = std::string_view(piece_, o);
  return true;
}

int32_t countLines(const std::string& path, int32_t limit) {
  DocReader r;
  if (!r.open(path)) return -1;
  int32_t n = 0;
  std::string_view piece;
  while (n < limit && r.next(piece)) ++n;
  return n;
}

}  // namespace docview
