/*
 * Places every control of the overall results window for a display size by scaling the size-4
 * design through fraction(), except the client size and the ▼ scale, which use sougouSizeRatio()
 * so the ticks stand exactly where the ▼ is put. The four category columns repeat one set of
 * offsets at a scaled step from a scaled left. sougouMarkerClientLeft() turns a left measured from
 * the lower frame's edge into client twips; it gives the ▼ its resting place here and is the same
 * conversion the header offers for moving it.
 */
#include "stats/SougouLayout.h"

#include "common/DisplaySize.h"
#include "stats/Sougou.h"

namespace yomi {

namespace {

// Each size's multiplier on the design twips; size 4 and any unlisted value keep the design
// unchanged, while size 1, for example, turns 14 design twips into 19.
double fraction(int gamenSize) {
  switch (gamenSize) {
    case 1: return 19.0 / 14.0;
    case 2: return 9.0 / 7.0;
    case 3: return 8.0 / 7.0;
    case 5: return 13.0 / 14.0;
    default: return 1.0;
  }
}

// Design offsets in size-4 twips; kScaleLeft and kScaleLength are ▼ lefts from the lower frame's
// edge, so they are multiplied by the size ratio rather than the fraction.
constexpr int kColumnLeft = 240, kColumnStep = 1980;
constexpr int kMarkerWidth = 240;
constexpr int kScaleLeft = 2430, kScaleLength = 3180;  // ▼ lefts from the lower frame's edge
constexpr int kLineTop = 3060, kTickTop = 2985, kTickHeight = 180;

}  // namespace

SougouLayout sougouLayout(int gamenSize) {
  const double f = fraction(gamenSize);
  const double ratio = sougouSizeRatio(gamenSize);
  auto s = [f](TwipRect r) { return scaleRect(r, f); };
  SougouLayout l;
  l.clientWidth = roundToPixel(8310 * ratio);
  l.clientHeight = roundToPixel(4440 * ratio);
  l.Frame2 = s({120, 60, 8070, 2100});
  l.Label14 = s({4380, 15, 3690, 210});
  // Label14 keeps a top of 15 twips at every size, replacing the scaled top.
  l.Label14.top = 15;
  // The step is scaled once and multiplied by k so the columns keep an even pitch; at size 4
  // column k starts at 240 + 1980·k twips, column 3 at 6180.
  const int step = scaleTwips(kColumnStep, f);
  for (int k = 0; k < 4; ++k) {
    const int left = scaleTwips(kColumnLeft, f) + k * step;
    // Offsets inside a column are scaled one by one and added to that column's left.
    auto c = [&](int dx, int top, int width, int height) {
      return TwipRect{left + scaleTwips(dx, f), scaleTwips(top, f), scaleTwips(width, f), scaleTwips(height, f)};
    };
    SougouColumnRects& r = l.columns[static_cast<size_t>(k)];
    r.header = c(0, 360, 1830, 300);
    r.name = c(0, 390, 1830, 240);
    r.box = c(0, 720, 1830, 1020);
    r.time = c(90, 810, 1170, 300);
    r.byou = c(1290, 840, 300, 270);
    r.level = c(90, 1125, 1650, 300);
    r.pointLabel = c(90, 1455, 720, 240);
    r.points = c(810, 1425, 930, 285);
    r.date = c(0, 1785, 1830, 240);
  }
  l.Frame1 = s({120, 2280, 6600, 1620});
  l.Label5 = s({240, 2580, 1950, 1170});
  l.Label4_4 = s({330, 2640, 1770, 240});
  l.Label1_0 = s({330, 2925, 1770, 360});
  l.Label13 = s({330, 3360, 1770, 255});
  l.Label12 = s({2400, 2520, 1200, 240});

  // The ticks stand under the ▼'s middle for 0 and for the whole band; the
  // ▼ moves by the size's ratio, so the scale follows it rather than the
  // fraction of the other controls.
  l.Label6 = s({0, 2775, kMarkerWidth, 270});
  // The ▼ rests at the left for 0 points.
  l.Label6.left = sougouMarkerClientLeft(l, kScaleLeft * ratio);
  // x0 and x1 are the ▼'s middle at 0 and at the whole band; with a ratio of 1 and a 240-twip ▼,
  // x0 is Frame1.left + 2550 and x1 is 3180 twips further right.
  const int half = l.Label6.width / 2;
  const int x0 = roundToPixel(l.Frame1.left + kScaleLeft * ratio + half);
  const int x1 = roundToPixel(l.Frame1.left + (kScaleLeft + kScaleLength) * ratio + half);
  const int lineTop = scaleTwips(kLineTop, f);
  // The line runs from x0 to x1 plus the 15-twip tick width, so it ends under the right tick's
  // right edge.
  l.Line1 = {x0, lineTop, x1 - x0 + 15, 30};
  l.Line2 = {x0, scaleTwips(kTickTop, f), 15, scaleTwips(kTickHeight, f)};
  l.Line3 = {x1, scaleTwips(kTickTop, f), 15, scaleTwips(kTickHeight, f)};

  l.Label9 = {s({3060, 2640, 960, 360}), s({4500, 2640, 960, 360})};
  l.lblSougoLebel = {s({3075, 2670, 930, 300}), s({4515, 2670, 930, 300})};
  // Each neighbouring level label is 600 scaled twips wide and centred on its tick.
  l.lblTopLevel5 = {x0 - scaleTwips(300, f), scaleTwips(3150, f), scaleTwips(600, f), scaleTwips(300, f)};
  l.lblTopLevel6 = {x1 - scaleTwips(300, f), scaleTwips(3150, f), scaleTwips(600, f), scaleTwips(300, f)};
  l.Label7 = s({2940, 3510, 1650, 255});
  l.Label8_0 = s({4620, 3480, 1020, 285});
  l.Label8_1 = s({5670, 3510, 720, 255});
  l.Label10 = s({2400, 2880, 4200, 480});
  // The message wraps into more lines at these sizes.
  if (gamenSize == 2) l.Label10.height = 660;
  if (gamenSize == 5) l.Label10.height = 480;
  for (int i = 0; i < 4; ++i) l.Label11[static_cast<size_t>(i)] = s({6900, 2400 + 330 * i, 1290, 285});
  l.Command1 = s({7140, 3975, 1050, 375});

  l.plainFont = scaledFontSize(9, gamenSize);
  l.pointsFont = scaledFontSize(9.75, gamenSize);
  // The word "ポイント" takes a fixed size per display size from this table instead of
  // scaledFontSize().
  constexpr double kPointWord[5] = {12, 11, 10, 9.75, 8};
  l.pointWordFont = kPointWord[sizeIndex(gamenSize)];
  l.timeFont = scaledFontSize(11.25, gamenSize);
  l.levelFont = scaledFontSize(12, gamenSize);
  return l;
}

// Rounds to a whole pixel after adding the frame's left, so the ▼ lands on the same pixel grid as
// the ticks.
int sougouMarkerClientLeft(const SougouLayout& l, double markerLeft) {
  return roundToPixel(l.Frame1.left + markerLeft);
}

}  // namespace yomi
