#include "console/settings.h"

#include "platform/big5.h"

namespace console {

// The society's own lines.  Replace these texts to brand the suite; the BBS
// line must stay within kBbsLineCells cells.
std::string_view societyBanner() { return big5::lit<"命理學會02-00000000">; }

std::string_view societyBbsLine() { return big5::lit<"命理站BBS:0000-0000">; }

std::string_view societyShortName() { return big5::lit<"命理">; }

}  // namespace console
