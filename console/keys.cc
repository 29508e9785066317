#include "console/keys.h"

#include "platform/big5.h"

namespace console {

int readKeyWhole(Terminal& term) {
  term.flush();
  int k = term.getKey();
  if (k == 0) term.getKey();
  return k;
}

bool skipBig5Trail(Terminal& term, int key) {
  if (key < 0 || key > 0xFF || !big5::isLead(static_cast<unsigned char>(key))) return false;
  if (term.keyWaiting()) term.getKey();
  return true;
}

}  // namespace console
