#include "console/banner.h"

#include <string>

#include "console/colors.h"
#include "console/settings.h"
#include "console/text_fit.h"

namespace console {

bool barTextAt(const ConsoleState& state, Terminal& term, int16_t column, int16_t row,
               std::string_view text) {
  if (!state.profile.barText) return false;
  if (column + int(text.size()) > state.barWidth) text = fitBig5(text, state.barWidth);
  // Whatever still runs past the screen's right edge is clipped there.
  int room = kCols - column + 1;
  text = fitBig5(text, room);
  term.gotoXY(column, row);
  term.setColor(term.textColor(), kMagenta);
  term.write(text);
  term.setColor(term.textColor(), kBlue);
  int spaces = state.barWidth - column - int(text.size()) - 1;
  if (spaces > room - int(text.size())) spaces = room - int(text.size());
  if (spaces > 0) term.write(std::string(size_t(spaces), ' '));
  return true;
}

void bbsBannerAt(ConsoleState& state, Terminal& term, bool on, int16_t column, int16_t row) {
  state.savedCol = int16_t(term.whereX());
  state.savedRow = int16_t(term.whereY());
  term.gotoXY(column, row);
  int room = kCols - term.whereX() + 1;  // never past the right edge
  if (on) {
    term.setColor(kYellow, kWhite);
    term.write(fitBig5(societyBbsLine(), room));
  } else {
    term.setColor(kNormalFg, kNormalBg);
    term.write(std::string(size_t(room < kBbsLineCells ? room : kBbsLineCells), ' '));
  }
  term.setColor(kNormalFg, kNormalBg);
  term.gotoXY(state.savedCol, state.savedRow);
  term.flush();
}

}  // namespace console
