// Sequential reading of a document in DOS text mode: CR LF is one line
// feed and a Ctrl-Z ends the text.  Lines come in pieces of at most
// kPieceMax bytes, so a longer line counts as several lines; a line of
// exactly kPieceMax bytes is still one line (its line feed joins it).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace docview {

constexpr int kPieceMax = 254;  // bytes of one piece, line feed not counted

class DocReader {
 public:
  DocReader() = default;
  DocReader(const DocReader&) = delete;
  DocReader& operator=(const DocReader&) = delete;

  /// Opens `path` (exact name, else its case-insensitive match) as a
  /// regular file.  False when it cannot be read.
  bool open(const std::string& path) { return in_.open(path); }
  /// Opens `path` and goes on at byte `offset`, the start of a piece as
  /// offset() gave it when the document was read before.
  bool openAt(const std::string& path, uint32_t offset) {
    return in_.open(path) && (offset == 0 || in_.seek(offset));
  }
  void close() { in_.close(); }
  /// The byte offset in the file where the next piece starts.
  uint32_t offset() const { return uint32_t(in_.offset()); }

  /// The next piece without its line end; `lineEnd` tells whether the line
  /// ends with it (a line feed, or CR LF, followed).  The view stays valid
  /// until the next call.  False at the end of the text.
  bool next(std::string_view& text, bool& lineEnd) {
    return in_.nextPiece(size_t(kPieceMax), text, lineEnd);
  }

 private:
  platform::TextReader in_;
};

/// Number of pieces (lines) of the document, at most `limit`; -1 when it
/// cannot be read.  `starts` gets the byte offset where each counted line
/// starts (starts[0] for line 1).  A document of `limit` lines of
/// kPieceMax bytes ends below 4 GB for any 16-bit `limit`.
int32_t countLines(const std::string& path, int32_t limit, std::vector<uint32_t>& starts);

}  // namespace docview
