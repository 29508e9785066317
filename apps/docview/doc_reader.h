// Sequential reading of a document in DOS text mode: CR LF is one line
// feed and a Ctrl-Z ends the text.  Lines come in pieces of at most
// kPieceMax bytes, so a longer line counts as several lines; a line of
// exactly kPieceMax bytes is still one line (its line feed joins it).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace docview {

constexpr int kPieceMax = 254;  // bytes of one piece, line feed not counted

class DocReader {
 public:
  DocReader() = default;
  ~DocReader() { close(); }
  DocReader(const DocReader&) = delete;
  DocReader& operator=(const DocReader&) = delete;

  /// Opens `path` (exact name, else its case-insensitive match) as a
  /// regular file.  False when it cannot be read.
  bool open(const std::string& path);
  void close();

  /// The next piece without its line end; `lineEnd` tells whether the line
  /// ends with it (a line feed, or CR LF, followed).  The view stays valid
  /// until the next call.  False at the end of the text.
  bool next(std::string_view& text, bool& lineEnd);

 private:
  bool fill(size_t want);  // at least `want` bytes buffered, unless at the end
  bool slowNext(std::string_view& text, bool& lineEnd);

  static constexpr size_t kBufSize = 64 * 1024;
  std::FILE* f_ = nullptr;
  bool fileEnd_ = false;  // nothing more to read from the file
  bool textEnd_ = false;  // a Ctrl-Z was met
  size_t pos_ = 0, len_ = 0;
  size_t ctrlZ_ = 0;  // offset of the first Ctrl-Z in the buffer, len_ when none
  char buf_[kBufSize];
  char piece_[kPieceMax + 1];  // a piece rebuilt around a lone CR
};

/// Number of pieces (lines) of the document, at most `limit`; -1 when it
/// cannot be read.
int32_t countLines(const std::string& path, int32_t limit);

}  // namespace docview
