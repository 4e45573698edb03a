#pragma once
// The compact window: the flowing strip with one row under it (clock with the
// READY button over it, the miss box, 20 target lamps topped by 8 lap squares).
// Client twips; the outer size includes the main window's frame allowance.
#include <array>
#include <cstdint>
#include <vector>

#include "common/Geometry.h"
#include "common/RunState.h"
#include "main/DialogLayout.h"

namespace yomi {

struct CompactLayout {
  TwipRect strip;                     // Picture1
  std::array<TwipRect, StripLetters> letters;   // lblBig(0..14), inside the strip
  double letterFont = 16;
  TwipRect clock;                     // KeikaTime
  double clockFont = 12;
  TwipRect ready;                     // Start, caption "ready"
  double readyFont = 8;
  TwipRect missBox;                   // lblBack
  std::array<TwipRect, LampCount> lamps;     // Indicator(0..19)
  std::array<TwipRect, LapCount> lapSquares; // speSuii(0..7)
  int outerWidth = 0;
  int outerHeight = 0;
};

// lampWidth/lampHeight: the lamps' size that the normal layout of this display
// size gives them; wakuH: the main window's frame allowance.
CompactLayout compactLayout(int gamenSize, int lampWidth, int lampHeight, int wakuH);

// Colours of the compact window, 0xBBGGRR.
inline constexpr int32_t ColourCountdownLetter = 0x0000FF;  // lblBig(0) at READY and in the countdown
inline constexpr int32_t ColourGoLetter = 0xC0C0C0;         // lblBig(0) from GO on
inline constexpr int32_t ColourLapOpen = 0xFFFFFF;          // speSuii(k) before lap k + 1 closes
inline constexpr int32_t ColourLapClosed = 0x000000;        // and after
inline constexpr int32_t ColourMissBox = 0xFFFFFF;          // lblBack

// Top of a keystroke cell moved out of sight (hidden run display, compact mode).
inline constexpr int kParkedTop = -3000;

// The keystroke cells the miss box shows after a miss at yomiPos (0..279):
// the one before, the missed one and the one after, where they exist, side by
// side from 60 twips inside the box's left edge. cellWidth/cellHeight: the
// keystroke cells' size at this display size.
struct MissBoxCell {
  int position = 0;
  TwipRect rect;
  friend bool operator==(const MissBoxCell&, const MissBoxCell&) = default;
};
std::vector<MissBoxCell> missBoxCells(int gamenSize, const TwipRect& box, int yomiPos, int cellWidth, int cellHeight);

}  // namespace yomi
