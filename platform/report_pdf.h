// A Big5 report on paper: its pages laid out as a PDF document, with a
// real text and font stack (pango on cairo, faces chosen by fontconfig).
//
// The page is the suite's screen grid: 80 columns, every Big5 character two
// columns wide and every ASCII character one, so the boxes, the tables and
// the banner in column 61 stand where they stand on the screen.  Each glyph
// is placed at its column; the box-drawing characters are stretched to
// fill their two cells and the full line height, so that they join into
// lines.  A form feed ends a report page and starts the next sheet; a page
// longer than a sheet goes on on the next one.  A line longer than 80
// columns goes on on the next line.  The text stays text: a PDF reader
// extracts the report's lines in order, and the faces are embedded as
// subsets.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Paper { A4, Letter };

/// "a4" or "letter", in any case; nullopt for anything else.
std::optional<Paper> parsePaper(std::string_view name);

/// The face a report is set in when none is named: AR PL UMing (the
/// printed look of the practice's Mingti), else Noto CJK TC; fontconfig
/// takes the first installed one of the list.
inline constexpr const char* kPdfDefaultFont =
    "AR PL UMing TW,AR PL UMing HK,Noto Serif CJK TC,Noto Sans CJK TC";

struct PdfOptions {
  Paper paper = Paper::A4;
  std::string font;   // fontconfig family list (UTF-8); empty: kPdfDefaultFont
  std::string title;  // the document's title in its metadata (UTF-8); may be empty
};

/// The grid of a sheet, in PostScript points (1/72 inch), y downwards.
struct PdfGrid {
  double pageWidth, pageHeight;
  double left, top;    // the top left corner of column 1, line 1
  double cell;         // width of one column; the face's em is two columns
  double lineHeight;   // distance from one line to the next
  int linesPerSheet;
  static constexpr int kColumns = 80;
};

PdfGrid pdfGrid(Paper paper);

/// One PDF document, written to `sink` while it is made (a page at a time,
/// the faces at the end).  The sink returns false when it could not take
/// the bytes; the document then fails.
class PdfReport {
 public:
  using Sink = std::function<bool(std::string_view)>;
  PdfReport(const PdfOptions& options, Sink sink);
  ~PdfReport();
  PdfReport(const PdfReport&) = delete;
  PdfReport& operator=(const PdfReport&) = delete;

  /// Adds report bytes: any piece (a part of a line, a line, many lines).
  /// CR is dropped, LF ends a line, FF ends the page (a line end right
  /// after it belongs to it).  False once the document failed.
  bool add(std::string_view big5);
  /// Ends the report page under way, as a form feed would, unless nothing
  /// was added since the last one (so a second file starts on a new sheet).
  bool endPage();
  /// Ends the document: a page holding nothing after the last form feed is
  /// left out, a document without any page gets one empty sheet.  False
  /// when the PDF could not be made or written.  Called once.
  bool finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
