#pragma once
// The practice screen's geometry for the five display sizes: fixed tables in
// twips of the client area below the menu bar (15 twips a pixel). Size 4 is the
// design size; every size has its own positions and font sizes, only the
// window's outer size follows a factor.
#include <array>
#include <cstdint>

#include "common/Geometry.h"
#include "common/RunState.h"
#include "main/DialogLayout.h"  // MainWindowGeometry

namespace yomi {

// A control and its font size in points (0: the layout sets none).
struct Placed {
  TwipRect r;
  int font = 0;
};

// A horizontal line from x1 to x2 at y.
struct TwipLine {
  int x1 = 0, x2 = 0, y = 0;
};

// A control array laid out as a grid: cell i sits at column i % columns and
// row i / columns, pitchX and pitchY apart.
struct GridSpec {
  int left = 0, top = 0, pitchX = 0, pitchY = 0, width = 0, height = 0, font = 0, columns = 1;
};

struct MainGeometry {
  double fw = 1, fh = 1;  // outer-size factors against the 9840 x 5430 design client area
  int extraHeight = 0;    // twips added to the outer height
  Placed Start, Label3;
  int Label7Width = 0;    // Label7 is centred on the window's OUTER width
  int Label7Top = 0, Label7Height = 0, Label7Font = 0;
  Placed Label2, KeikaTime;
  std::array<TwipLine, 2> Line1;
  std::array<TwipRect, 2> Shape2, Shape1;
  GridSpec Label1;        // the six bands behind the display-text rows
  GridSpec lblKana;       // display-text cells 0..263, 44 a row
  TwipRect lblKanaSpare;  // cells 264..280, parked below the client area
  GridSpec Indicator;     // 20 target lamps
  Placed Label9, Label8, Label12, Label10, Label13, lblMissNo;
  GridSpec lblMoji;       // keystroke cells 0..279, 35 a row
  TwipRect lblMoji400;    // lap panel
  GridSpec LapTime;       // 8 lap times
  TwipRect Picture1;      // flowing strip, at its READY top
  GridSpec lblBig;        // 15 strip letters, inside Picture1
  int lblBig3Top = 0;     // the current letter sits apart from its neighbours
  TwipRect Label5, Label6;
  Placed Label4;
};

// Design client area of the main window below its menu bar.
inline constexpr int kDesignClientWidth = 9840;
inline constexpr int kDesignClientHeight = 5430;

// The table row of a display size 1..5; sizes outside fall back to 4.
const MainGeometry& mainGeometry(int gamenSize);

// Cell i of a grid.
constexpr TwipRect cellRect(const GridSpec& g, int i) {
  const int c = i % g.columns, r = i / g.columns;
  return {g.left + g.pitchX * c, g.top + g.pitchY * r, g.width, g.height};
}

// Outer size of the main window in normal mode, twips, unrounded
// (WakuW + 9840 x fw, WakuH + 5430 x fh (+60 at size 3)).
struct OuterSize {
  double width = 0, height = 0;
};
OuterSize mainOuterSize(int gamenSize, int WakuW, int WakuH);
// Client size below the menu bar (outer size minus the frame allowances),
// whole twips.
TwipRect mainClientRect(int gamenSize);
// Left of the category caption Label7, from the outer width in twips.
int label7Left(int gamenSize, double outerWidth);

// Every control's rectangle for one size, the arrays expanded.
struct MainLayout {
  TwipRect client;
  Placed Start, Label3, Label7, Label2, KeikaTime;
  std::array<TwipLine, 2> Line1;
  std::array<TwipRect, 2> Shape2, Shape1;
  std::array<TwipRect, TextRows> Label1;
  std::array<TwipRect, KanaCells> lblKana;
  int lblKanaFont = 0;
  std::array<TwipRect, LampCount> Indicator;
  Placed Label9, Label8, Label12, Label10, Label13, lblMissNo;
  std::array<TwipRect, RunKeys> lblMoji;
  int lblMojiFont = 0;
  TwipRect lblMoji400;
  std::array<TwipRect, LapCount> LapTime;
  int LapTimeFont = 0;
  TwipRect Picture1;
  std::array<TwipRect, StripLetters> lblBig;  // relative to Picture1
  int lblBigFont = 0;
  TwipRect Label5, Label6;
  Placed Label4;
};
MainLayout mainLayout(int gamenSize, int WakuW);

// What the dialogs and the key guide read of the main window: its outer frame
// (twips, screen), the frame allowance, the bottom of the status row (lamps,
// verdict, level, misses), the strip and the lower rule at the current size.
MainWindowGeometry mainWindowGeometry(int gamenSize, int left, int top, int WakuW, int WakuH, int picture1Top);

}  // namespace yomi
