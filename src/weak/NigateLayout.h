#pragma once
// Layouts of the weak-word window and its threshold dialog per display size,
// twips. Control rectangles are relative to their parent (the client area, or
// the frame that holds them).
#include <array>

#include "common/Geometry.h"

namespace yomi {

// Control factor of sizes 1..5 against the size-4 design (any other size is
// the design).
double nigateFactor(int gamenSize);
// Client-area factor of the threshold dialog.
double nigaSetteiClientFactor(int gamenSize);

struct NigateControl {
  TwipRect rect;
  double font = 9;  // points
};

struct TwipHLine {
  int x1 = 0, x2 = 0, y = 0;
};

struct NigateLayout {
  double SizeRatio = 1;
  // The list and its frame.
  NigateControl Frame2, Label2, List2;
  NigateControl Label1;
  // The drill frame and what it holds.
  NigateControl fraRen, Picture1, Label17, Picture2;
  TwipHLine Line1;
  std::array<NigateControl, 10> lblKana, lblAlfa;  // cells inside Picture1 / Picture2
  // Under the drill frame.
  NigateControl Command1, Label5, Label4, Label6, lblLimit, Label7;
  // The speed panel: captions, values, units.
  NigateControl Label8, lblNow, Unit0, Label9, lblMoku, Unit1, Label15, lblMiss, Unit2;
  NigateControl Label14, Label12_1, Label11, Label13, Label12_0;
  NigateControl Frame4, Label16;
  NigateControl Frame3;
  std::array<NigateControl, 10> lblMojinarabi;  // inside Frame3
  NigateControl Command3, Command2;
};
NigateLayout frmNigateLayout(int gamenSize);

// The row's top inside the drill frame at rest, and the lowest it sinks to
// (its lower edge on the line), design twips.
inline constexpr int kPicture1RestTop = 360;
inline constexpr int kPicture1SinkRange = 2520;
inline constexpr int kPicture1LineTop = 2880;

struct NigaSetteiLayout {
  double SizeRatio = 1;  // client-area factor
  int clientWidth = 0, clientHeight = 0;
  NigateControl Label1, Frame1, Label2, Label4, Text1, Label3, Command1, Command2;
};
NigaSetteiLayout frmNigaSetteiLayout(int gamenSize);

}  // namespace yomi
