// Index lines and document lines as the screen shows them.
#pragma once
#include <string>
#include <string_view>

namespace docview {

/// `raw` without its line end, tabs expanded to stops every 8 cells and
/// other control bytes shown as blanks, ended within `maxBytes` bytes and
/// never inside a Big5 character.  Writes into `out` (at least maxBytes + 1
/// bytes) zero-terminated and returns the length.
int screenText(std::string_view raw, int maxBytes, char* out);

/// screenText into a string.
std::string screenText(std::string_view raw, int maxBytes);

}  // namespace docview
