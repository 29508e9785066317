// Settings of the suite: the society's lines that several programs show.
// Sources keep them as UTF-8; callers get Big5.
#pragma once
#include <string_view>

namespace console {

/// The society's banner line (name and telephone), Big5.  Shown on
/// TERMGEN's usage screen and printed by scripts in banner mode.  At most
/// 20 bytes, so that a page footer, which starts it in column 61, ends by
/// column 80.
std::string_view societyBanner();

/// The society's BBS line (name and BBS number), Big5.  At most
/// kBbsLineCells cells, so that the nineteen blanks of bbsBannerAt erase it.
std::string_view societyBbsLine();

constexpr int kBbsLineCells = 19;

/// The society's short name, Big5, at most kShortNameBytes bytes; BIRTHIN
/// shows it in square brackets at the foot of its entry form.
std::string_view societyShortName();

constexpr int kShortNameBytes = 4;

}  // namespace console
