// DOS text-mode files: "\n" is written as CR LF; reading turns CR LF (or a
// bare LF) into "\n" and stops at a Ctrl-Z, so callers see DOS semantics.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// The suite's one DOS text reader, over a byte source: a file (opened by
/// its exact name, else its case-insensitive match in the same directory,
/// and only when it is a regular file) or bytes in memory.  CR LF is read
/// as "\n", a lone CR stays a CR, and a Ctrl-Z ends the text.  A file is
/// read through a fixed buffer, piece by piece, whatever its size; bytes in
/// memory are read in place.  Not copyable; closes on destruction.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { open(path); }
  ~TextReader() { close(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  /// Opens the file `path`.  False when neither its name nor a
  /// case-insensitive match can be opened as a regular file.
  bool open(const std::string& path);
  /// Reads `bytes` as the contents of a file; they must outlive the reader.
  void openBytes(std::string_view bytes);
  void close();

  /// Where the next byte to be read lies in the source, counted in raw
  /// bytes (a CR LF counts two) from its start.
  uint64_t offset() const { return base_ + pos_; }
  /// Goes on reading at raw byte `offset` of the source, as if every byte
  /// before it had been read (taken as the end beyond the source's end).
  /// Meant for an offset() that an earlier reading of the same bytes gave.
  /// False when the file cannot seek there.
  bool seek(uint64_t offset);

  /// Next byte with CR LF folded to '\n'; EOF (-1) at the end or at Ctrl-Z.
  int get() {
    if (pos_ >= end_ && !fill(1)) return EOF;
    const unsigned char c = static_cast<unsigned char>(data_[pos_]);
    if (c == '\r' || c == 0x1A) return slowGet();
    ++pos_;
    return c;
  }
  /// fgets in text mode: reads at most size-1 bytes, stopping after a '\n',
  /// and zero-terminates.  Returns the number of bytes stored, 0 when
  /// nothing could be read (end of the text).
  int getLine(char* buf, int size);
  /// A whole line without its '\n'; false at the end of the text.
  bool getLine(std::string& line);
  /// As getLine, keeping at most `max` bytes of the line: the rest is read
  /// and passed over, so a line of any length takes `max` bytes of memory.
  bool getLine(std::string& line, size_t max);
  /// The next piece of a line, at most `max` bytes (1..kMaxPiece), without
  /// its line end; `lineEnd` tells whether the line ends with it (a LF or
  /// CR LF followed, and was read).  A line of exactly `max` bytes is one
  /// piece with its line end.  The view stays valid until the next read.
  /// False at the end of the text.
  bool nextPiece(size_t max, std::string_view& text, bool& lineEnd);

  static constexpr size_t kMaxPiece = 4096;

 private:
  bool fill(size_t want);  // at least `want` bytes buffered, unless at the end
  int slowGet();
  bool slowPiece(size_t max, std::string_view& text, bool& lineEnd);
  void endText();
  void findCtrlZ();  // a Ctrl-Z: nothing after it is read

  static constexpr size_t kBufSize = 64 * 1024;
  std::FILE* f_ = nullptr;
  bool open_ = false;
  bool sourceEnd_ = true;  // no more bytes to fetch from the source
  const char* data_ = nullptr;  // buf_ for a file, the caller's bytes otherwise
  size_t pos_ = 0, end_ = 0;    // unread bytes: data_[pos_, end_)
  size_t ctrlZ_ = 0;            // first Ctrl-Z in data_[pos_, end_), end_ when none
  uint64_t base_ = 0;           // source offset of data_[0] (0 for bytes in memory)
  size_t size_ = 0;             // bytes in memory: their number
  char buf_[kBufSize];
};

/// Whole file, text mode.  False when it cannot be opened.
bool readTextFile(const std::string& path, std::string& out);

/// Converts "\n" to CR LF (a text-mode write of `s`).
std::string toDosText(std::string_view s);

}  // namespace platform
