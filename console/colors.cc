#include "console/colors.h"

namespace console {

bool colorAccepted(int16_t c) { return (c >= 0 && c <= 5) || c == 14 || c == 15; }

void setColors(Terminal& term, int16_t fg, int16_t bg) {
  int f = colorAccepted(fg) ? fg : term.textColor();
  int b = colorAccepted(bg) ? bg : term.backColor();
  term.setColor(f, b);
}

}  // namespace console
