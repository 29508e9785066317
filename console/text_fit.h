// Big5 text cut to a number of bytes (screen cells) without splitting a
// character.
#pragma once
#include <string_view>

namespace console {

/// Longest prefix of `text` of at most `bytes` bytes that does not end
/// inside a Big5 character.  Empty for `bytes` <= 0.
std::string_view fitBig5(std::string_view text, int bytes);

}  // namespace console
