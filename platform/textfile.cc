#include "platform/textfile.h"

#include <sys/stat.h>
#include <unistd.h>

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
  eof_ = false;
  pending_ = -2;
  return f_ != nullptr;
}

void TextReader::close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

int TextReader::get() {
  if (!f_ || eof_) return EOF;
  int c;
  if (pending_ != -2) {
    c = pending_;
    pending_ = -2;
  } else {
    c = std::fgetc(f_);
  }
  if (c == EOF || c == 0x1A) {
    eof_ = true;
    return EOF;
  }
  if (c == '\r') {
    int d = std::fgetc(f_);
    if (d == '\n') return '\n';
    pending_ = d;  // a lone CR stays a CR
  }
  return c;
}

bool TextReader::getLine(char* buf, int size) {
  if (size <= 0) return false;
  int n = 0;
  while (n < size - 1) {
    int c = get();
    if (c == EOF) break;
    buf[n++] = char(c);
    if (c == '\n') break;
  }
  buf[n] = 0;
  return n > 0;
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
