/*
 * Computes where each control of the per-kana statistics window goes. The design sizes for display
 * size 4 are scaled by romeBetuSizeRatio through scaleTwips and scaleRect. Graph lines are spaced
 * by the scaled pitch: each block's first top is scaled once and then whole pitches are added, so
 * the lines stay evenly spaced after rounding.
 */
#include "stats/KanaStatsLayout.h"

namespace yomi {

namespace {

// Size-4 design.
constexpr TwipRect kFrame1{120, 120, 2205, 1605};
constexpr TwipRect kFrame2{2445, 120, 5970, 1605};
constexpr TwipRect kFrame3{120, 1875, 8295, 3075};
constexpr int kPitch = 240;
constexpr int kFirstTop = 420;          // first line of the vowel and row graphs
constexpr int kKanaTop[2] = {2175, 3615};  // first line of the upper and lower kana block
constexpr int kCaptionHeight = 225, kBarOffset = 30, kBarHeight = 165;
// Horizontal offsets of a line's parts from its caption's left.
constexpr int kCaptionWidth = 240, kValueOffset = 270, kValueWidth = 555, kBarLeft = 855;
constexpr int kBoinLeft = 240, kBoinBarLeft = 1110;
constexpr int kGyouLeft = 2565, kGyouColumn = 1950;
constexpr int kKanaLeft = 240, kKanaColumn = 2040;
constexpr int kButtonLeft = 8535, kButtonWidth = 1185, kButtonHeight = 375;

// Left edges and sizes are scaled here. The top arrives already scaled, and the bar gets its own
// scaled offset below it.
StatLineRects line(double f, int left, int top, int barLeft, int barWidth) {
  StatLineRects r;
  r.caption = {scaleTwips(left, f), top, scaleTwips(kCaptionWidth, f), scaleTwips(kCaptionHeight, f)};
  r.value = {scaleTwips(left + kValueOffset, f), top, scaleTwips(kValueWidth, f), scaleTwips(kCaptionHeight, f)};
  r.bar = {scaleTwips(barLeft, f), top + scaleTwips(kBarOffset, f), scaleTwips(barWidth, f), scaleTwips(kBarHeight, f)};
  return r;
}

}  // namespace

RomeBetuLayout romeBetuLayout(int gamenSize) {
  const double f = romeBetuSizeRatio(gamenSize);
  RomeBetuLayout l;
  l.pitch = scaleTwips(kPitch, f);
  // The font follows scaledFontSize for the display size rather than the window ratio.
  l.font = scaledFontSize(9, gamenSize);
  l.Frame1 = scaleRect(kFrame1, f);
  l.Frame2 = scaleRect(kFrame2, f);
  l.Frame3 = scaleRect(kFrame3, f);
  const int firstTop = scaleTwips(kFirstTop, f);
  for (int v = 0; v < kBoinShown; ++v)
    l.boin[static_cast<size_t>(v)] =
        line(f, kBoinLeft, firstTop + v * l.pitch, kBoinBarLeft, static_cast<int>(kBoinBarTwips));
  for (int r = 0; r < kGyouShown; ++r) {
    const int left = kGyouLeft + (r / 5) * kGyouColumn;
    l.gyou[static_cast<size_t>(r)] =
        line(f, left, firstTop + (r % 5) * l.pitch, left + kBarLeft, static_cast<int>(kGyouBarTwips));
  }
  for (int s = 0; s < kKanaSlots; ++s) {
    const int left = kKanaLeft + (s / 10) * kKanaColumn;
    const int block = (s % 10) / 5;
    const int top = scaleTwips(kKanaTop[block], f) + (s % 5) * l.pitch;
    l.kana[static_cast<size_t>(s)] = line(f, left, top, left + kBarLeft, static_cast<int>(kKanaBarTwips));
  }
  // The three indicators sit 420 twips apart at the top right.
  for (int i = 0; i < 3; ++i) l.Label1[static_cast<size_t>(i)] = scaleRect({kButtonLeft + 420 * i, 165, 345, 240}, f);
  l.Line1[1] = scaleRect({kButtonLeft, 480, kButtonWidth, 15}, f);
  l.Line1[0] = scaleRect({kButtonLeft, 1485, kButtonWidth, 15}, f);
  l.Page1 = scaleRect({kButtonLeft, 570, kButtonWidth, kButtonHeight}, f);
  l.Page2 = scaleRect({kButtonLeft, 1005, kButtonWidth, kButtonHeight}, f);
  l.Command3 = scaleRect({kButtonLeft, 1575, kButtonWidth, kButtonHeight}, f);
  l.Command2 = scaleRect({kButtonLeft, 2010, kButtonWidth, kButtonHeight}, f);
  l.Command1 = scaleRect({kButtonLeft, 4545, kButtonWidth, 405}, f);
  return l;
}

}  // namespace yomi
