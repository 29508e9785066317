// Compile-time checks of the relation tables; the functions themselves are
// constexpr and live in the header.
#include "engine/relations.h"

namespace engine {
namespace {

using namespace relation_tables;

// Clash and harmony are symmetric relations.
constexpr bool symmetric(const std::array<int16_t, 13>& t) {
  for (int b = 1; b <= 12; ++b)
    if (t[static_cast<size_t>(t[static_cast<size_t>(b)])] != b) return false;
  return true;
}
static_assert(symmetric(clash) && symmetric(harmony));
static_assert(symmetric(opposite));

// Every trigram 1..9 except the centre has three distinct lines.
constexpr bool trigramsDistinct() {
  unsigned seen = 0;
  for (int n = 1; n <= 9; ++n) {
    if (n == 5) continue;
    const int m = trigramLines[static_cast<size_t>(n)];
    if (m < 0 || (seen & (1u << m))) return false;
    seen |= 1u << m;
  }
  return seen == 0xFFu;
}
static_assert(trigramsDistinct());

}  // namespace
}  // namespace engine
