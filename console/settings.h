// Settings of the suite: the society's lines that several programs show.
// A society sets them in the settings file ($CHARTSUITE_HOME/settings, by
// default ~/.chartsuite/settings), one KEY=value a line:
//
//   BANNER=命理學會02-00000000     name and telephone, at most 20 bytes
//   BBS=命理站BBS:0000-0000       name and BBS number, at most 19 bytes
//   SHORTNAME=命理               short name, at most 4 bytes
//   AMBIGUOUS=auto               how the terminal draws box drawing, ○ and
//                                the other ambiguous-width characters:
//                                narrow (one cell), wide (two), auto (asked
//                                of the terminal where it matters)
//
// and how reports go on paper (values as written, UTF-8):
//
//   PAPER=a4                      a4 or letter: the sheet of a PDF report
//   PDFFONT=AR PL UMing TW        the face of a PDF report (fontconfig)
//   PRINT=raw                     DOCVIEW prints the bytes as they are, not a PDF
//   AMBIGUOUS=auto                box drawing, ○ and the other East Asian
//                                 ambiguous-width characters: narrow (one
//                                 cell), wide (two), auto (BIRTHIN asks the
//                                 terminal before it writes its chart box)
//
// Values are UTF-8 (a value that is not valid UTF-8 is taken as Big5, as a
// DOS editor saves it; a byte order mark before the first line is skipped);
// widths count Big5 bytes, two for a Chinese character.  A longer value is
// cut at a character to its width, and a lead byte left without its trail
// at the end goes; a missing file, key or empty value keeps the text below.  Blank lines and lines
// starting with "#" are remarks; unknown keys are ignored.  Callers get Big5.
#pragma once
#include <string>
#include <string_view>

namespace console {

constexpr int kBannerBytes = 20;
constexpr int kBbsLineCells = 19;
constexpr int kShortNameBytes = 4;

/// How the user's terminal draws the East Asian ambiguous-width
/// characters: one cell, two, or to be asked of the terminal.
enum class AmbiguousWidth { Narrow, Wide, Auto };

/// The society's texts, Big5, each within its width.
struct SocietySettings {
  std::string banner;     // at most kBannerBytes
  std::string bbsLine;    // at most kBbsLineCells
  std::string shortName;  // at most kShortNameBytes
  // Printing, as written in the file (trimmed, UTF-8); empty when unset.
  std::string paper;    // PAPER
  std::string pdfFont;  // PDFFONT
  std::string print;    // PRINT
  // How the terminal draws ambiguous-width characters (AMBIGUOUS=narrow,
  // wide or auto; another value keeps auto).
  AmbiguousWidth ambiguous = AmbiguousWidth::Auto;
};

/// The placeholders that stand where a society has set nothing.
SocietySettings defaultSettings();

/// The settings of the text of a settings file, over the defaults.
SocietySettings parseSettings(std::string_view text);

/// Where the settings file is: $CHARTSUITE_HOME/settings, else
/// $HOME/.chartsuite/settings; empty when neither variable is set.
std::string settingsPath();

/// The settings of the file at settingsPath() (the defaults when it cannot
/// be read), read once on first use and kept for the run.
const SocietySettings& societySettings();

/// The society's banner line (name and telephone), Big5.  Shown on
/// TERMGEN's usage screen and printed by scripts in banner mode.  At most
/// kBannerBytes bytes, so that a page footer, which starts it in column 61,
/// ends by column 80.
std::string_view societyBanner();

/// The society's BBS line (name and BBS number), Big5.  At most
/// kBbsLineCells cells, so that the nineteen blanks of bbsBannerAt erase it.
std::string_view societyBbsLine();

/// The society's short name, Big5, at most kShortNameBytes bytes; BIRTHIN
/// shows it in square brackets at the foot of its entry form.
std::string_view societyShortName();

}  // namespace console
