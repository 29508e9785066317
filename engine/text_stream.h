// The engine's input stream: a DOS text-mode reader (CR LF read as "\n", a
// Ctrl-Z ends the text) over a file or over bytes in memory, so that the
// file readers and the script runner can be fed from tests.  Reads through
// a fixed buffer; a file of any size is read piece by piece.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class TextStream {
 public:
  TextStream() = default;
  /// Reads `bytes` as the contents of a file.
  explicit TextStream(std::string_view bytes) { openBytes(bytes); }
  explicit TextStream(const char* bytes) : TextStream(std::string_view(bytes)) {}
  explicit TextStream(std::string&&) = delete;  // the bytes would not outlive it
  ~TextStream() { close(); }
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  /// Opens `path` for reading (exact name, else its case-insensitive match
  /// in the same directory).  False when it is not a readable regular file.
  bool openFile(const std::string& path);
  /// Reads from `bytes`, which must outlive the stream.
  void openBytes(std::string_view bytes);
  void close();

  /// Next byte, "\n" for CR LF; -1 at the end of the text or at Ctrl-Z.
  int get() {
    if (pos_ >= end_ && !refill()) return -1;
    const unsigned char c = static_cast<unsigned char>(data_[pos_]);
    if (c == '\r' || c == 0x1A) return slowGet();
    ++pos_;
    return c;
  }
  /// Like fgets: at most size - 1 bytes, up to and including a "\n", then a
  /// NUL.  Returns the number of bytes stored (0 at the end of the text).
  int getLine(char* buf, int size);

 private:
  bool refill();
  int slowGet();

  std::FILE* f_ = nullptr;
  bool ended_ = false;       // Ctrl-Z or end of file seen
  const char* data_ = nullptr;
  size_t pos_ = 0, end_ = 0;
  char buf_[1 << 16];
};

}  // namespace engine
