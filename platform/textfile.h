// DOS text-mode files: "\n" is written as CR LF; reading turns CR LF (or a
// bare LF) into "\n" and stops at a Ctrl-Z, so callers see DOS semantics.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// A file opened for text-mode reading.  Not copyable; closes on destruction.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path) { open(path); }
  ~TextReader() { close(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  /// Opens `path` (exact name first, then a case-insensitive match in the
  /// same directory).  False when neither can be opened as a regular file.
  bool open(const std::string& path);
  bool isOpen() const { return f_ != nullptr; }
  void close();

  /// Next byte with CR LF folded to '\n'; EOF (-1) at the end or at Ctrl-Z.
  int get();
  /// fgets in text mode: reads at most size-1 bytes, stopping after a '\n',
  /// and zero-terminates.  False when nothing could be read (end of file).
  bool getLine(char* buf, int size);
  /// A whole line without its '\n'; false at end of file.
  bool getLine(std::string& line);

 private:
  std::FILE* f_ = nullptr;
  bool eof_ = false;
  int pending_ = -2;  // one byte looked ahead after a CR, -2 for none
};

/// Whole file, text mode.  False when it cannot be opened.
bool readTextFile(const std::string& path, std::string& out);

/// Converts "\n" to CR LF (a text-mode write of `s`).
std::string toDosText(std::string_view s);

}  // namespace platform
