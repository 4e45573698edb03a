/*
 * Rounds scaled twip values to whole pixels, looks up font sizes per display size and works out
 * how an overlong text is narrowed or shrunk to fit.
 */
#include "common/Geometry.h"

#include <array>
#include <cmath>

#include "common/DisplaySize.h"

namespace yomi {

// 22.5 twips is 1.5 pixels, which rounds to 2, so 30.
int roundToPixel(double twips) { return static_cast<int>(std::lround(twips / 15.0)) * 15; }

TwipRect scaleRect(const TwipRect& r, double f) {
  return {scaleTwips(r.left, f), scaleTwips(r.top, f), scaleTwips(r.width, f), scaleTwips(r.height, f)};
}

double scaledFontSize(double designPoints, int gamenSize, double fallbackFactor) {
  struct Row {
    double design;
    std::array<double, 5> bySize;
  };
  static constexpr std::array<Row, 4> kTable{{
      {9.0, {12, 11, 10, 9, 8}},
      {9.75, {14, 12, 11, 9.75, 9}},
      {11.25, {16, 14, 12, 11.25, 10}},
      {12.0, {18, 16, 14, 12, 11}},
  }};
  for (const Row& r : kTable)
    if (std::fabs(r.design - designPoints) < 1e-6) return r.bySize[sizeIndex(gamenSize)];
  if (sizeIndex(gamenSize) == sizeIndex(kDesignGamenSize)) return designPoints;
  return std::round(designPoints * fallbackFactor * 4.0) / 4.0;
}

TextFit fitText(double advance, double room) {
  // A text that fits, or a room that is not positive (NaN included), keeps the defaults.
  if (!(advance > room) || !(room > 0)) return {};
  const double ratio = room / advance;
  // Whole percents, rounded down: the fitted text is never wider than the room.
  const int stretch = static_cast<int>(std::floor(ratio * 100 + 1e-9));
  if (stretch >= kMinTextStretch) return {stretch, 1.0};
  // Room 100 and advance 200 give a ratio of 0.5: stretch 70 and size 0.714, which together make
  // half the width.
  return {kMinTextStretch, ratio * 100 / kMinTextStretch};
}

}  // namespace yomi
