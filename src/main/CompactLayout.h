#pragma once
// The compact window: the flowing strip with one row under it (clock with the
// READY button over it, the miss box, 20 target lamps topped by 8 lap squares).
// Client twips; the outer size includes the main window's frame allowance.
#include <array>

#include "main/DialogLayout.h"

namespace yomi {

struct CompactLayout {
  TwipRect strip;                     // Picture1
  std::array<TwipRect, 15> letters;   // lblBig(0..14), inside the strip
  double letterFont = 16;
  TwipRect clock;                     // KeikaTime
  double clockFont = 12;
  TwipRect ready;                     // Start, caption "ready"
  double readyFont = 8;
  TwipRect missBox;                   // lblBack
  std::array<TwipRect, 20> lamps;     // Indicator(0..19)
  std::array<TwipRect, 8> lapSquares; // speSuii(0..7)
  int outerWidth = 0;
  int outerHeight = 0;
};

// lampWidth/lampHeight: the lamps' size that the normal layout of this display
// size gives them; wakuH: the main window's frame allowance.
CompactLayout compactLayout(int gamenSize, int lampWidth, int lampHeight, int wakuH);

}  // namespace yomi
