#pragma once
// Where every control of the top-15 table sits at display sizes 1..5, in
// twips of its client area (15 per pixel), and its font size in points.
// Size 4 is the design; the other sizes have tables of their own for the
// column boxes, the row cells, the strip's boxes and entries, OK and the
// point frame, and scale the rest by the size's factor to whole pixels.
#include <array>

#include "common/Geometry.h"
#include "results/TopTable.h"

namespace yomi {

struct TopTableLayout {
  int clientWidth = 0, clientHeight = 0;

  // Column boxes (rank, name, time, level, laps 1..8, misses, date) and the
  // row-0 cell of each inside its box; row r lies r x pitch lower, a level
  // in the fixed-pitch font a further `nudge` lower.
  std::array<TwipRect, kTopColumns> box{};
  std::array<TwipRect, kTopColumns> cell0{};
  int pitch = 225;
  int nudge = 0;
  double cellFont = 11.25;

  // Header strip Label3 with the column headers Label6 (0..13).
  TwipRect Label3;
  std::array<TwipRect, kTopColumns> Label6{};
  double headerFont = 9;

  // Title bar Label1(0): "TOP 15  RANKING", the category name, [F1].
  TwipRect Label1_0, Label4_0, Label5_0, Command2, Label13;
  double title0Font = 14.25, name0Font = 11.25;

  // The strip: bar Label1(1), ranks bar Label7 with Label2 (0..9, 10 =
  // "Possible"), entry boxes lblLap with entries lblLap10, the Possible boxes.
  TwipRect Label1_1, Label4_1, Label5_1, Command3, Label14, Command4, Label15, Label7;
  std::array<TwipRect, kStripEntries + 1> Label2{};
  std::array<TwipRect, kStripEntries> lblLap{}, lblLap10{};
  TwipRect Label8, Label10, Label9, Label11;
  double title1Font = 12, stripFont = 9.75;

  // Point value Label12 in Frame1 (relative to the frame), and OK.
  TwipRect Frame1, Label12, Command1;
  double pointFont = 12, smallFont = 9;
};

// The layout of a display size (sizes outside 1..5 take 4); WakuW and WakuH
// are the main window's frame allowances, which the window size adds.
TopTableLayout topTableLayout(int gamenSize, int WakuW, int WakuH);

// The top of row r's cell in column c inside its box.
int topCellTop(const TopTableLayout& l, int column, int row, bool nudged);

}  // namespace yomi
