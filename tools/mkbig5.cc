// mkbig5: converts the suite's UTF-8 sources (scripts, MAP, TASK, menu and
// index files, the manual) into the Big5 text files with CR LF line ends
// that the programs read, and back.  It uses the programs' own Big5 table,
// so a file converts exactly as the programs would show it.
//
//   mkbig5 IN OUT            UTF-8 (LF or CR LF) -> Big5, CR LF
//   mkbig5 --to-utf8 IN OUT  Big5 (CR LF) -> UTF-8, LF
//
// A character that Big5 lacks, or bytes that are not UTF-8, stop the
// conversion with the file name and line number; OUT is then not written.
// An OUT that exists and is no regular file (a device such as /dev/stdout,
// a pipe) is written through; a regular one is replaced whole.
// Exit code 0 on success, 1 on any error, 2 on a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/big5.h"
#include "platform/replace.h"

namespace {

bool readAll(const char* path, std::string& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

/// UTF-8 to Big5 with CR LF line ends; false (and a message) at the first
/// character without a Big5 code.
bool toBig5(const char* name, std::string_view in, std::string& out) {
  int line = 1;
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
      ++i;  // CR LF in the source: the LF below writes the pair
      continue;
    }
    if (c == '\n') {
      out += "\r\n";
      ++line;
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    uint32_t cp = 0;
    const int len = big5::decodeUtf8(in, i, cp);
    if (len == 0) {
      std::fprintf(stderr, "%s:%d: bytes that are not UTF-8\n", name, line);
      return false;
    }
    const uint16_t code = big5::fromUnicode(cp);
    if (code == 0) {
      std::fprintf(stderr, "%s:%d: U+%04X has no Big5 code\n", name, line, unsigned(cp));
      return false;
    }
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    i += static_cast<size_t>(len);
  }
  return true;
}

/// Big5 (CR LF) to UTF-8 (LF); a pair without a Unicode mapping, or a byte
/// above 0x7F that starts no pair, is an error.
bool toUtf8(const char* name, std::string_view in, std::string& out) {
  int line = 1;
  for (size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c == '\n') ++line;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (!big5::isLead(c)) {  // 0x80 or 0xFF: no Big5 byte, and no UTF-8 either
      std::fprintf(stderr, "%s:%d: byte %02X is no Big5 character\n", name, line, c);
      return false;
    }
    const unsigned char t = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
    const uint16_t cp = big5::isTrail(t) ? big5::toUnicode(c, t) : 0;
    if (cp == 0) {
      std::fprintf(stderr, "%s:%d: bytes %02X %02X are no Big5 character\n", name, line, c, t);
      return false;
    }
    big5::appendUtf8(out, cp);
    i += 2;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool back = argc == 4 && std::string_view(argv[1]) == "--to-utf8";
  if (argc != 3 && !back) {
    std::fprintf(stderr, "usage: mkbig5 [--to-utf8] IN OUT\n");
    return 2;
  }
  const char* in = argv[back ? 2 : 1];
  const char* outName = argv[back ? 3 : 2];
  std::string text, converted;
  if (!readAll(in, text)) {
    std::fprintf(stderr, "mkbig5: cannot read %s\n", in);
    return 1;
  }
  if (!(back ? toUtf8(in, text, converted) : toBig5(in, text, converted))) return 1;
  platform::removeStaleTemps(outName);  // of a run killed while writing
  // A link (the kernel's own too, /dev/stdout into a pipe) is followed;
  // a pipe or a device is written in place, a file replaced whole.
  if (!platform::writeFileAtomic(outName, converted)) {
    std::fprintf(stderr, "mkbig5: cannot write %s\n", outName);
    return 1;
  }
  return 0;
}
