#pragma once
// Where the overall results window puts its controls at each display size:
// the size-4 design (client 8310 x 4440) times the size's fraction to whole
// pixels, the four category columns on a regular step. Client twips.
#include <array>

#include "common/Geometry.h"

namespace yomi {

struct SougouColumnRects {
  TwipRect header;      // Label2(k): the category colour
  TwipRect name;        // Label2(8 + k)
  TwipRect box;         // Label2(4 + k)
  TwipRect time;        // lblTopTime(k)
  TwipRect byou;        // Label3(k) "秒"
  TwipRect level;       // lblTopLevel(k)
  TwipRect pointLabel;  // Label4(k) "ポイント"
  TwipRect points;      // lblPoint(k)
  TwipRect date;        // lblDate(k)
};

struct SougouLayout {
  int clientWidth = 8310, clientHeight = 4440;
  TwipRect Frame2, Label14, Frame1;
  std::array<SougouColumnRects, 4> columns;
  TwipRect Label5, Label4_4, Label1_0, Label13, Label12;
  // The scale: its line between the ticks, and the ticks, placed where the ▼
  // (Label6) points for 0 and for the whole band.
  TwipRect Line1, Line2, Line3;
  TwipRect Label6;  // the ▼ over the left tick; its left moves with the points
  std::array<TwipRect, 2> Label9, lblSougoLebel;  // level box left / right of the middle
  TwipRect lblTopLevel5, lblTopLevel6;
  TwipRect Label7, Label8_0, Label8_1, Label10;
  std::array<TwipRect, 4> Label11;
  TwipRect Command1;
  // Font sizes.
  double plainFont = 9, pointsFont = 9.75, pointWordFont = 9.75, timeFont = 11.25, levelFont = 12;
};

SougouLayout sougouLayout(int gamenSize);

// The ▼'s left in client twips for a left given from the lower frame's edge.
int sougouMarkerClientLeft(const SougouLayout& l, double markerLeft);

}  // namespace yomi
