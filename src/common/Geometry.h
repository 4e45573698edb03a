#pragma once
// Geometry shared by every scaled window: twips rectangles, the rounding of a
// design value times a display-size factor to whole pixels, and the font sizes
// per display size. All values are twips (15 per pixel) unless named otherwise.
#include <cstdint>
#include <string>

namespace yomi {

// Horizontal alignment of a text in its cell or label.
enum class CellAlign : uint8_t { Left, Centre, Right };

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

struct ControlLayout {
  TwipRect rect;
  double fontSize = 9;
  bool visible = true;
  std::string text;
  int32_t colour = 0;  // 0xBBGGRR
  bool bold = false;
};

// Rounds to the nearest multiple of 15 twips (one pixel), halves away from 0.
int roundToPixel(double twips);
// A size-4 design value times a window's factor, to the nearest whole pixel.
inline int scaleTwips(double design, double factor) { return roundToPixel(design * factor); }
// Each of left, top, width and height scaled on its own.
TwipRect scaleRect(const TwipRect& design, double factor);

// The font of a scaled window at display size 1..5 for its size-4 design
// size: 9 pt becomes 12, 11, 10, 9, 8; 9.75 pt 14, 12, 11, 9.75, 9;
// 11.25 pt 16, 14, 12, 11.25, 10; 12 pt 18, 16, 14, 12, 11 (sizes 1..5).
// Other design sizes scale by the window's factor (given as fallbackFactor),
// to a quarter point.
double scaledFontSize(double designPoints, int gamenSize, double fallbackFactor = 1.0);

// A text wider than the box it is shown in is never cut: it is drawn in the
// same face made narrower (a horizontal stretch, down to kMinTextStretch
// percent of its width) and, only when that is not enough, also smaller,
// keeping its alignment. The installed faces are wider than the ones the
// layout tables were drawn for, so the widest values need this.
inline constexpr int kMinTextStretch = 70;
struct TextFit {
  int stretch = 100;    // percent of the face's own width
  double size = 1.0;    // factor on the font size
  bool fits() const { return stretch == 100 && size == 1.0; }
  friend bool operator==(const TextFit&, const TextFit&) = default;
};
// How a text of natural width `advance` is drawn in `room` (any one unit).
TextFit fitText(double advance, double room);

}  // namespace yomi
