#pragma once
// The detail window's layout at the five display sizes: every control's
// container, rectangle (or a line's end points) and font, in twips relative
// to its container. Size 4 is the design; sizes 1, 2, 3 and 5 follow the
// design times the window's own factor, to the nearest pixel, except where
// the tables of this file set the numbers by hand.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Geometry.h"

namespace yomi {

enum class DetailKind : uint8_t { Label, Frame, Button, Picture, Line, Grid };

struct DetailLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const DetailLine&, const DetailLine&) = default;
};

struct DetailControl {
  std::string name;    // "Frame5", "lblLap(3)", "Label1(279)"
  std::string parent;  // "" for the window's client area
  DetailKind kind = DetailKind::Label;
  TwipRect rect;       // unused for lines
  DetailLine line;     // lines only
  const char* face = "";  // design font face
  double fontSize = 9;    // points at this size
  std::string text;       // design caption
  bool hidden = false;    // hidden at design time and never laid out
};

struct DetailLayout {
  int gamenSize = 4;
  double SizeRatio = 1;
  bool laidOut = false;  // false: a size outside 1..5, design size kept
  int clientWidth = 0;   // twips
  int clientHeight = 0;
  std::vector<DetailControl> controls;  // containers before what they hold

  const DetailControl& operator[](const std::string& name) const;  // throws std::out_of_range
  const DetailControl* find(const std::string& name) const;
};

// The window's own factors (1.357, 1.286, 1.144, 1, 0.929 for sizes 1..5; 1
// for any other size).
double detailSizeRatio(int gamenSize);

// The layout of a display size. WakuW/WakuH: the main window's frame
// allowances; the window's client area takes the main window's outer size.
DetailLayout detailLayout(int gamenSize, int WakuW, int WakuH);

// "name(i)"
std::string indexed(const char* name, int i);

}  // namespace yomi
