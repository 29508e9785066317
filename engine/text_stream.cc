#include "engine/text_stream.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/files.h"

namespace engine {

bool TextStream::openFile(const std::string& path) {
  close();
  const std::string real = platform::findFile(path);
  if (real.empty()) return false;
  struct stat st;
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f_ = std::fopen(real.c_str(), "rb");
  if (!f_) return false;
  data_ = buf_;
  pos_ = end_ = 0;
  ended_ = false;
  return true;
}

void TextStream::openBytes(std::string_view bytes) {
  close();
  data_ = bytes.data();
  pos_ = 0;
  end_ = bytes.size();
  ended_ = false;
}

void TextStream::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  data_ = nullptr;
  pos_ = end_ = 0;
  ended_ = true;
}

bool TextStream::refill() {
  if (ended_ || !f_) {
    ended_ = true;
    return false;
  }
  const size_t n = std::fread(buf_, 1, sizeof buf_, f_);
  pos_ = 0;
  end_ = n;
  if (n == 0) ended_ = true;
  return n > 0;
}

// A CR or a Ctrl-Z at pos_: the rare cases of get().
int TextStream::slowGet() {
  const unsigned char c = static_cast<unsigned char>(data_[pos_]);
  if (c == 0x1A) {  // DOS end of text: nothing after it is read
    pos_ = end_ = 0;
    ended_ = true;
    if (f_) {
      std::fclose(f_);
      f_ = nullptr;
    }
    return -1;
  }
  ++pos_;  // a CR: folded with a following LF, kept when alone
  if (pos_ >= end_ && !refill()) return '\r';
  if (data_[pos_] == '\n') {
    ++pos_;
    return '\n';
  }
  return '\r';
}

int TextStream::getLine(char* buf, int size) {
  if (size <= 0) return 0;
  int n = 0;
  while (n < size - 1) {
    if (pos_ >= end_ && !refill()) break;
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

}  // namespace engine
