/*
 * Checks the two number boxes of the option dialogs and gives each dialog's layout for each
 * display size. A check first tests the text's shape with readsAsNumber. It then converts the text
 * with Val and tests its length and range. It writes the output value only when it returns Ok, so
 * a failed check leaves the caller's value as it was. Each layout function picks a row by
 * sizeIndex(gamenSize) from a static table of twip rectangles, fonts and a scale factor.
 * optionWindow multiplies a design size by such a factor and places the window from the main
 * window's geometry.
 */
#include "main/OptionDialogs.h"

#include <cmath>

#include "common/DisplaySize.h"
#include "common/Format.h"
#include "common/Utf8.h"

namespace yomi {

bool readsAsNumber(const std::string& text) {
  // Leading and trailing spaces are skipped by narrowing [i, n). Only the space character counts
  // here, so a tab makes the text fail.
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  // At most one sign, and only at the front: "--1" fails at its second character.
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  bool digit = false, point = false;
  for (; i < n; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // Any other character fails at once: a second point ("1.2.3"), a blank between digits or an
      // exponent ("1e3").
      return false;
    }
  }
  // A text with no digit fails: "", "+" and "." all reach here with digit false, while ".5" and
  // "5." pass.
  return digit;
}

InputCheck checkIndicatorStep(const std::string& text, float& value) {
  if (!readsAsNumber(text)) return InputCheck::NotNumber;
  const double v = Val(text);
  // Both bounds get a 1e-9 allowance, so 0.1 and 2.0 pass despite small errors left by the
  // conversion. The length counts the whole text in characters, so two decimals fail even inside
  // the range: "0.05" and "1.25" have four.
  if (utf8Length(text) > 3 || v < 0.1 - 1e-9 || v > 2.0 + 1e-9) return InputCheck::OutOfRange;
  value = static_cast<float>(v);
  return InputCheck::Ok;
}

InputCheck checkMissLimit(const std::string& text, int32_t& value) {
  if (!readsAsNumber(text)) return InputCheck::NotNumber;
  const double v = Val(text);
  // Three characters fail by length, so "100" and "9.5" are rejected. "-1" passes the length test
  // but fails v < 0.
  if (utf8Length(text) > 2 || v < 0 || v > 99) return InputCheck::OutOfRange;
  // CLng rounds a half to even, so ".5" stores 0 and "1.5" stores 2.
  value = CLng(v);
  return InputCheck::Ok;
}

// One decimal is always shown: a step of 1 reads "1.0".
std::string indicatorText(float seconds) { return formatSingle(seconds, "0.0"); }

OptionWindow optionWindow(int designWidth, int designHeight, double factor, const MainWindowGeometry& main,
                          int label5Height) {
  OptionWindow w;
  // The design size is scaled, then snapped by roundToPixel. A 4000-twip design at factor 1.355
  // asks for 5420 twips before rounding.
  w.clientWidth = roundToPixel(designWidth * factor);
  w.clientHeight = roundToPixel(designHeight * factor);
  // The top is the main window's Top plus WakuH less Label5's height, which puts the dialog under
  // the menu bar. The left is a fixed 4600 twips right of the main window's Left.
  w.top = main.top + main.wakuH - label5Height;
  w.left = main.left + 4600;
  return w;
}

namespace {
// Short builder for the tables below; a font of 0 means the window's default font.
OptionControl c(int l, int t, int w, int h, double font = 0) { return {{l, t, w, h}, font}; }
}  // namespace

IndicatorLayout frmIndicatorLayout(int gamenSize) {
  static constexpr SizeFactors factors{1.351, 1.29, 1.14, 1.0, 0.929};
  const size_t i = sizeIndex(gamenSize);
  IndicatorLayout L;
  L.factor = factors[i];
  struct Row {
    OptionControl Label1, Label2, Frame1, Label3, Label4, Text1, Label6, Label8_0, Label5, Text2, Label7, Label8_1,
        Command1, Command2;
    int shapeLeft, shapeStep1, shapeStep2, shapeTop1, shapeTop2, shapeSize;
  };
  // One row for each display size in sizeIndex order, matching the factors above. Fonts fall from
  // 12 to 8 points down the table. The factor-1.0 row leaves Text1, Label6, Text2, Label7 and both
  // buttons at font 0.
  static const std::array<Row, 5> rows{{
      {c(360, 330, 5520, 735, 12), c(360, 1140, 5520, 510, 12), c(330, 1785, 5550, 3435), c(495, 495, 4740, 510, 12),
       c(495, 1305, 2685, 240, 12), c(3660, 1245, 990, 360, 12), c(4890, 1305, 240, 240, 12),
       c(2610, 1755, 2685, 240, 12), c(495, 2355, 2685, 240, 12), c(3660, 2295, 990, 360, 12),
       c(4890, 2355, 240, 240, 12), c(2610, 2805, 2685, 240, 12), c(2775, 5535, 1320, 510, 12),
       c(4395, 5535, 1320, 510, 12), 495, 210, 195, 1755, 2805, 180},
      {c(330, 315, 5280, 690, 11), c(330, 1080, 5280, 480, 11), c(315, 1695, 5265, 3255), c(465, 465, 4500, 480, 11),
       c(465, 1230, 2550, 225, 11), c(3465, 1170, 945, 345, 11), c(4635, 1230, 225, 225, 11),
       c(2475, 1665, 2550, 225, 11), c(465, 2235, 2550, 225, 11), c(3465, 2175, 945, 345, 11),
       c(4635, 2235, 225, 225, 11), c(2475, 2655, 2550, 225, 11), c(2625, 5250, 1260, 480, 11),
       c(4170, 5250, 1260, 480, 11), 465, 195, 195, 1665, 2655, 180},
      {c(315, 270, 4650, 615, 10), c(315, 960, 4650, 435, 10), c(270, 1515, 4680, 2895), c(405, 405, 3990, 435, 10),
       c(405, 1095, 2265, 210, 10), c(3090, 1050, 840, 315, 10), c(4110, 1095, 210, 210, 10),
       c(2190, 1470, 2265, 210, 10), c(405, 1995, 2265, 210, 10), c(3090, 1935, 840, 315, 10),
       c(4110, 1995, 210, 210, 10), c(2190, 2370, 2265, 210, 10), c(2325, 4665, 1110, 435, 10),
       c(3705, 4665, 1110, 435, 10), 405, 165, 165, 1470, 2370, 150},
      {c(285, 240, 4095, 540, 9), c(285, 840, 3975, 375, 9), c(240, 1320, 4095, 2535), c(360, 360, 3495, 375, 9),
       c(360, 960, 1980, 180, 9), c(2700, 915, 735, 270), c(3600, 960, 180, 180), c(1920, 1290, 1980, 180, 9),
       c(360, 1740, 1980, 180, 9), c(2700, 1695, 735, 270), c(3600, 1740, 180, 180), c(1920, 2070, 1980, 180, 9),
       c(2040, 4080, 975, 375), c(3240, 4080, 975, 375), 360, 150, 150, 1290, 2070, 135},
      {c(270, 225, 3780, 495, 8), c(270, 780, 3780, 345, 8), c(225, 1230, 3810, 2355), c(330, 330, 3240, 345, 8),
       c(330, 885, 1845, 165, 8), c(2505, 855, 690, 255, 8), c(3345, 885, 165, 165, 8), c(1785, 1200, 1845, 165, 8),
       c(330, 1620, 1845, 165, 8), c(2505, 1575, 690, 255, 8), c(3345, 1620, 165, 165, 8),
       c(1785, 1920, 1845, 165, 8), c(1890, 3795, 900, 345, 8), c(3015, 3795, 900, 345, 8), 330, 150, 150, 1200,
       1920, 120},
  }};
  const Row& r = rows[i];
  L.Label1 = r.Label1;
  L.Label2 = r.Label2;
  L.Frame1 = r.Frame1;
  L.Label3 = r.Label3;
  L.Label4 = r.Label4;
  L.Text1 = r.Text1;
  L.Label6 = r.Label6;
  L.Label8_0 = r.Label8_0;
  L.Label5 = r.Label5;
  L.Text2 = r.Text2;
  L.Label7 = r.Label7;
  L.Label8_1 = r.Label8_1;
  L.Command1 = r.Command1;
  L.Command2 = r.Command2;
  // Eight lamps in two rows of four. Shape1[0..3] sit on shapeTop1, stepping shapeStep1 from
  // shapeLeft. Shape1[4..7] sit on shapeTop2, stepping shapeStep2. In the first table row the
  // lamps are at lefts 495, 705, 915 and 1125 on top 1755, then 495, 690, 885 and 1080 on top
  // 2805, each 180 square. The two tops equal Label8_0's and Label8_1's tops.
  for (int k = 0; k < 4; ++k) {
    L.Shape1[static_cast<size_t>(k)] = c(r.shapeLeft + r.shapeStep1 * k, r.shapeTop1, r.shapeSize, r.shapeSize);
    L.Shape1[static_cast<size_t>(k + 4)] = c(r.shapeLeft + r.shapeStep2 * k, r.shapeTop2, r.shapeSize, r.shapeSize);
  }
  return L;
}

KeikaTimeLayout frmKeikaTimeLayout(int gamenSize) {
  static constexpr SizeFactors factors{1.355, 1.285, 1.138, 1.0, 0.925};
  struct Row {
    int frameLeft, frameTop1, frameTop2, frameTop3, frameW, frameH;
    double font;
    OptionControl opt0, opt1, cmd1, cmd2;
  };
  // The three frames differ only in top, at a fixed step in each row: 330, 1470 and 2610 in the
  // first row, 1140 apart. The factor-1.0 row gives font 0 to the frames and to every control.
  static const std::array<Row, 5> rows{{
      {330, 330, 1470, 2610, 4215, 900, 12, c(330, 405, 1635, 240, 12), c(2280, 405, 1635, 240, 12),
       c(1470, 3780, 1320, 510, 12), c(3090, 3780, 1320, 510, 12)},
      {315, 315, 1395, 2475, 3990, 855, 11, c(315, 390, 1545, 225, 11), c(2160, 390, 1545, 225, 11),
       c(1395, 3585, 1260, 480, 11), c(2925, 3585, 1260, 480, 11)},
      {270, 270, 1230, 2190, 3555, 750, 10, c(270, 345, 1365, 210, 10), c(1920, 345, 1365, 210, 10),
       c(1230, 3195, 1110, 435, 10), c(2610, 3195, 1110, 435, 10)},
      {240, 240, 1080, 1920, 3105, 660, 0, c(240, 300, 1200, 180), c(1680, 300, 1200, 180), c(1080, 2790, 975, 375),
       c(2280, 2790, 975, 375)},
      {225, 225, 1005, 1785, 2880, 615, 8, c(225, 285, 1110, 165, 8), c(1560, 285, 1110, 165, 8),
       c(1005, 2595, 900, 345, 8), c(2115, 2595, 900, 345, 8)},
  }};
  const size_t i = sizeIndex(gamenSize);
  const Row& r = rows[i];
  KeikaTimeLayout L;
  L.factor = factors[i];
  L.Frame[0] = c(r.frameLeft, r.frameTop1, r.frameW, r.frameH, r.font);
  L.Frame[1] = c(r.frameLeft, r.frameTop2, r.frameW, r.frameH, r.font);
  L.Frame[2] = c(r.frameLeft, r.frameTop3, r.frameW, r.frameH, r.font);
  // Option0 and Option1 are one rectangle each, shared by the pair inside all three frames.
  L.Option0 = r.opt0;
  L.Option1 = r.opt1;
  L.Command1 = r.cmd1;
  L.Command2 = r.cmd2;
  return L;
}

MissLayout frmMissLayout(int gamenSize) {
  // Each row is a whole MissLayout in member order, factor first, so the row is returned as it is.
  static const std::array<MissLayout, 5> rows{{
      {1.357, c(330, 330, 5550, 1650, 12), c(495, 495, 4275, 240, 12), c(495, 1020, 2955, 240, 12),
       c(3750, 930, 990, 360, 12), c(4890, 1020, 240, 240, 12), c(330, 2235, 5070, 345, 12),
       c(2775, 2775, 1320, 510, 12), c(4395, 2775, 1320, 510, 12)},
      {1.287, c(315, 315, 5265, 1560, 11), c(465, 465, 4050, 225, 11), c(465, 960, 2790, 225, 11),
       c(3555, 885, 945, 345, 11), c(4635, 960, 225, 225, 11), c(315, 2115, 4800, 330, 11),
       c(2625, 2625, 1260, 480, 11), c(4170, 2625, 1260, 480, 11)},
      {1.141, c(270, 270, 4680, 1395, 10), c(405, 405, 3600, 210, 10), c(405, 855, 2490, 210, 10),
       c(3150, 795, 840, 315, 10), c(4110, 855, 210, 210, 10), c(270, 1890, 4275, 285, 10),
       c(2325, 2325, 1110, 435, 10), c(3705, 2325, 1110, 435, 10)},
      {1.0, c(240, 240, 4095, 1215, 9), c(360, 360, 3150, 180, 9), c(360, 750, 2295, 255, 9), c(2760, 690, 735, 270),
       c(3600, 750, 180, 180), c(240, 1650, 3735, 255, 9), c(2040, 2040, 975, 375), c(3240, 2040, 975, 375)},
      {0.933, c(225, 225, 3810, 1125, 8), c(330, 330, 2925, 165, 8), c(330, 690, 2025, 165, 8),
       c(2565, 645, 690, 255, 8), c(3345, 690, 165, 165, 8), c(225, 1530, 3690, 240, 8), c(1890, 1890, 900, 345, 8),
       c(3015, 1890, 900, 345, 8)},
  }};
  return rows[sizeIndex(gamenSize)];
}

// A hidden read-out gets the button face for both back and text, so it keeps its place but cannot
// be read.
ReadoutColours readoutColours(bool hidden) {
  return hidden ? ReadoutColours{SysColour::ButtonFace, SysColour::ButtonFace}
                : ReadoutColours{SysColour::WindowBackground, SysColour::ButtonText};
}

}  // namespace yomi
