#pragma once
// Where the per-kana statistics window puts its controls at each display
// size: the size-4 design scaled by the window's factor to whole pixels, the
// graph lines on a regular pitch. Client coordinates, twips.
#include <array>

#include "common/Geometry.h"
#include "stats/KanaStats.h"

namespace yomi {

struct StatLineRects {
  TwipRect caption;  // Label2 / lblRomaji
  TwipRect value;    // lblTimeBoin / lblRTime
  TwipRect bar;      // GraphBoin / speGraph at its full length
};

struct RomeBetuLayout {
  TwipRect Frame1, Frame2, Frame3;  // "母音別", "行別", "かな別"
  std::array<StatLineRects, kBoinShown> boin;
  std::array<StatLineRects, kGyouShown> gyou;
  std::array<StatLineRects, kKanaSlots> kana;
  std::array<TwipRect, 3> Label1;   // "1", "2", "ﾐｽ"
  std::array<TwipRect, 2> Line1;    // white rules: 0 above "通常", 1 above "前へ"
  TwipRect Page1, Page2, Command3, Command2, Command1;
  int pitch = 240;                  // graph line pitch
  double font = 9;                  // every control's font size
};

RomeBetuLayout romeBetuLayout(int gamenSize);

}  // namespace yomi
