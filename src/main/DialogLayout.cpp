/*
 * Turns a display size, a rank slot and the main window's geometry into the positions, fonts,
 * texts and colours of the result dialog, the compact result bar, the warning box and the key
 * guide, plus the palette, star-blink and sparkle steps they animate with. Each layout function
 * picks one row of a five-row table through sizeIndex(gamenSize), scales or copies its design
 * rectangles, and then adjusts texts and offsets by case. Only sparkleTick keeps state, in the
 * SparkleState the caller passes back on every tick.
 */
#include "main/DialogLayout.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/DisplaySize.h"
#include "common/Format.h"
#include "common/Kategori.h"

namespace yomi {

// rankInNo is a zero-based slot, and after a tie the place steps back by douchakuSu - 1. Example:
// slot 5 with a tie of 2 shows place 4, and without a tie place 6.
int placeShown(int rankInNo, bool douchaku, int douchakuSu) {
  return douchaku ? rankInNo - douchakuSu + 1 : rankInNo + 1;
}

namespace {

// Factor of the window (r) and of the control layout per display size.
constexpr SizeFactors kDialogWindowFactor{1.355, 1.285, 1.138, 1.0, 0.925};
// r scales the dialog's outer size and the sideways shifts below, f scales the controls' design
// rectangles; both are read at the same size index.
constexpr SizeFactors kLayoutFactor{1.357, 1.286, 1.143, 1.0, 0.929};

TwipRect scaled(TwipRect r, double f) { return scaleRect(r, f); }

ControlLayout control(TwipRect design, double f, double font, std::string text = {}, int32_t colour = 0,
                      bool bold = false) {
  ControlLayout c;
  c.rect = scaled(design, f);
  c.fontSize = font;
  c.text = std::move(text);
  c.colour = colour;
  c.bold = bold;
  return c;
}

}  // namespace

// Four cases by slot: 100 or more missed the table, 0 is a new record, 1 to 14 rank with a name
// asked, and 15 to 99 rank without one. Every control starts at its scaled design place, and each
// case changes only texts, visibility, colours and left edges.
ResultDialogLayout frmDialogLayout(int gamenSize, int slot, bool tie, int douchakuSu, const MainWindowGeometry& main,
                                   const std::string& distance1, const std::string& distance15) {
  const size_t si = sizeIndex(gamenSize);
  const double r = kDialogWindowFactor[si];
  const double f = kLayoutFactor[si];
  // Font sizes per display size 1, 2, 3, (4 = design), 5.
  struct Fonts {
    double small, text, star, label2, label1;
  };
  constexpr std::array<Fonts, 5> fonts{{{12, 14, 16, 18, 20},
                                        {11, 12, 14, 16, 18},
                                        {10, 11, 12, 14, 16},
                                        {9, 9.75, 11.25, 12, 14.25},
                                        {8, 9, 10, 11, 12}}};
  const Fonts& ft = fonts[si];

  ResultDialogLayout d;
  d.factor = r;
  d.Label3 = control({630, 300, 2100, 255}, f, ft.star, "おめでとうございます", 0x61370A);
  d.lblHoshi[0] = control({300, 300, 255, 255}, f, ft.star, "☆", paletteColour(15));
  d.lblHoshi[1] = control({2655, 300, 255, 255}, f, ft.star, "☆", paletteColour(15));
  d.Label1 = control({360, 705, 555, 330}, f, ft.label1, "", 0xC00000, true);
  d.Label2 = control({960, 735, 1815, 255}, f, ft.label2, "位にランクイン！", 0);
  d.Label4 = control({3180, 315, 2565, 720}, f, ft.small,
                     "半角12文字以内で名前（メモ）などを入力してください。何も入力しない場合は記録達成時刻が入ります。",
                     0x400000);
  d.Frame1 = control({3150, 195, 2565, 840}, f, ft.small);
  d.Label5_0 = control({240, 255, 1290, 180}, f, ft.small, "１位との差  -", 0x400000);
  d.Label5_1 = control({240, 495, 1290, 180}, f, ft.small, "15位との差  -　", 0x400000);
  d.Label6_0 = control({1530, 255, 810, 180}, f, ft.small, distance1, 0x400000);
  d.Label6_1 = control({1530, 495, 810, 180}, f, ft.small, distance15, 0x400000);
  d.Text1 = control({360, 1260, 2415, 300}, f, ft.text);
  d.Command1 = control({4560, 1230, 1095, 375}, f, ft.small, "OK");

  // The outer size is the 6000 × 1845 design scaled by r and rounded to whole pixels. The dialog
  // is centred horizontally on the main window, and its top sits just below the status row.
  // Example: a 10200-twip main window and a 6000-twip dialog give left = main.left + 2100.
  const int width = roundToPixel(6000 * r);
  const int height = roundToPixel(1845 * r);
  d.window = {main.left + (main.width - width) / 2, main.top + main.wakuH + main.statusRowBottom,
              width, height};

  auto moveX = [](ControlLayout& c, double dx) { c.rect.left += static_cast<int>(std::lround(dx)); };
  const int place = placeShown(slot, tie, douchakuSu);

  if (slot >= 100) {
    d.nameAsked = false;
    d.Label4.visible = false;
    d.Label3.text = "残念でした。";
    moveX(d.Label3, -180 * r);
    d.Label1.text = "100";
    d.Label2.text = "位以内に入らず";
    d.lblHoshi[0].visible = d.lblHoshi[1].visible = false;
    moveX(d.Label1, 60 * r);
    moveX(d.Label2, 60 * r);
    d.stars = StarMode::Hidden;
  } else if (slot == 0) {
    d.nameAsked = true;
    d.Frame1.visible = false;
    d.Label1.visible = false;
    d.Label2.text = "新記録樹立！";
    d.Label2.colour = 0x800000;
    d.Label2.bold = true;
    // Sideways pull for the new-record text: 165 for size 1, 120 for size 3 and 90 for every other
    // size, then multiplied by r.
    const double shift = gamenSize == 1 ? 165 : gamenSize == 3 ? 120 : 90;
    moveX(d.Label2, -shift * r);
    d.stars = StarMode::Blink200;
    d.sparkle = true;
  } else if (slot <= 14) {
    d.nameAsked = true;
    d.Frame1.visible = false;
    d.Label1.text = std::to_string(place);
    if (tie) {
      d.Label2.text = "位タイ！！";
      moveX(d.Label1, 360 * r);
      moveX(d.Label2, 360 * r);
    }
    d.stars = StarMode::Blink250;
  } else {
    d.nameAsked = false;
    d.Label4.visible = false;
    d.Label3.text = "がんばってください";
    // A fixed 90 twips at every display size, not multiplied by r like the other shifts.
    d.Label3.rect.left += 90;
    d.Label1.text = std::to_string(place);
    d.Label2.text = tie ? "位タイでした。" : "位でした。";
    d.stars = StarMode::Steady;
    moveX(d.lblHoshi[0], 90 * r);
    moveX(d.lblHoshi[1], -90 * r);
    // The tie text is longer, so the place and its text move 120 instead of 360, times r.
    moveX(d.Label1, (tie ? 120 : 360) * r);
    moveX(d.Label2, (tie ? 120 : 360) * r);
  }
  // Frame1 is hidden whenever the name box is enabled. The four distance labels then copy its
  // visibility, so they appear only together with the frame.
  if (d.nameAsked) d.Frame1.visible = false;
  d.Label5_0.visible = d.Label5_1.visible = d.Label6_0.visible = d.Label6_1.visible = d.Frame1.visible;
  return d;
}

// Quotes and line breaks are refused first. cp932Length gives a negative length for text the code
// page cannot hold, and that fails the range check. Example: six double-byte kana make 12 bytes
// and pass, while seven make 14 and fail.
bool isValidRankInName(const std::string& utf8) {
  if (utf8.find_first_of("\"\r\n") != std::string::npos) return false;
  int bytes = cp932Length(utf8);
  return bytes >= 0 && bytes <= 12;
}

int nextStarColourIndex(int current) { return current == 15 ? 1 : 15; }

// Only the listed entries have values; any other index, 0 included, gives black (0).
int32_t paletteColour(int index) {
  switch (index) {
    case 1: return 0x800000;
    case 9: return 0xFF0000;
    case 10: return 0x00FF00;
    case 11: return 0xFFFF00;
    case 12: return 0x0000FF;
    case 13: return 0xFF00FF;
    case 14: return 0x00FFFF;
    case 15: return 0xFFFFFF;
    default: return 0;
  }
}

// Each tick moves the two points 30 twips further apart and 30 up. When step reaches the row's L,
// it restarts at 0, ring widens by 60 and the colour advances 9, 12, 15, 11, 14, 10, 13 and back
// to 9; any other starting colour goes to 11. Step is compared for equality, so it must start at a
// multiple of 30 below L. Example with the fourth row (offsets 0, L 210) and r 1: the first tick
// from a fresh state gives x1 735, y1 900, x2 2400.
SparklePoints sparkleTick(SparkleState& s, int gamenSize, double r) {
  struct Offsets {
    int dx1, dx2, dy, L;
  };
  constexpr std::array<Offsets, 5> offsets{{{-30, 30, 45, 270}, {30, -15, -15, 210}, {15, 0, 15, 210},
                                            {0, 0, 0, 210}, {0, 15, 0, 150}}};
  const Offsets& o = offsets[sizeIndex(gamenSize)];
  s.step += 30;
  if (s.step == o.L) {
    s.step = 0;
    s.ring += 60;
    switch (s.colourIndex) {
      case 9: s.colourIndex = 12; break;
      case 10: s.colourIndex = 13; break;
      case 11: s.colourIndex = 14; break;
      case 12: s.colourIndex = 15; break;
      case 13: s.colourIndex = 9; break;
      case 14: s.colourIndex = 10; break;
      default: s.colourIndex = 11; break;
    }
  }
  if (s.ring == 240) s.ring = 0;
  SparklePoints p;
  p.x1 = static_cast<int>(std::lround(o.dx1 + 765 * r - s.step - s.ring));
  p.y1 = static_cast<int>(std::lround(930 * r - s.step + o.dy));
  p.x2 = static_cast<int>(std::lround(o.dx2 + 2370 * r + s.step + s.ring));
  p.y2 = p.y1;
  p.colourIndex = s.colourIndex;
  return p;
}

// An invalid category falls back to caption 0. lbl1 gets the new-record text for slot 0 and the
// outside text for 100 or more. Any other slot gets its shown place, put through the "@@@@@"
// pattern and followed by " 位".
CompactResultTexts frmDialog2Texts(int kategoriNo, int slot, bool tie, int douchakuSu, const std::string& levelText,
                                   const std::string& missText) {
  static const std::array<const char*, 4> captions{"基本常用語　成績", "カタカナ語　成績", "漢　字　成績",
                                                   "慣用句・ことわざ　成績"};
  CompactResultTexts t;
  t.caption = captions[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)];
  if (slot == 0)
    t.lbl1 = "新記録！";
  else if (slot >= 100)
    t.lbl1 = "100 位外";
  else
    t.lbl1 = formatText(std::to_string(placeShown(slot, tie, douchakuSu)), "@@@@@") + " 位";
  t.lbl3 = levelText;
  t.lbl4 = "Ms:" + formatText(missText, "@@");
  return t;
}

namespace {
// Per display size: the label font, lbl3's fixed height and width, the button's font, width and
// height, and the gap between neighbouring controls and at the bar's ends.
struct CompactRow {
  double labelFont;
  int lbl3Height, lbl3Width;
  double buttonFont;
  int buttonWidth, buttonHeight;
  int gap;
};
constexpr std::array<CompactRow, 5> kCompact{{{14, 315, 420, 12, 1095, 450, 300},
                                              {12, 270, 360, 11, 1035, 420, 390},
                                              {11, 255, 330, 10, 930, 375, 270},
                                              {10, 225, 300, 9, 810, 330, 240},
                                              {9, 210, 270, 8, 750, 300, 300}}};
}  // namespace

double frmDialog2LabelFont(int gamenSize) { return kCompact[sizeIndex(gamenSize)].labelFont; }

// The bar keeps the main window's left, top and width. Its client height works out to picture1Top
// + picture1Height, so it reaches the bottom of the flowing strip, and the outer height adds wakuH
// - 300. Labels run left to right, one gap apart, all centred on lbl1's height, with lbl3 raised
// 15 twips. The button sits one gap in from the right. Example with a 240 gap and lbl1 900 wide:
// lbl1 starts at 240 and lbl2 at 1380.
CompactResultLayout frmDialog2Layout(int gamenSize, const MainWindowGeometry& main, CompactLabelSizes sizes) {
  const CompactRow& row = kCompact[sizeIndex(gamenSize)];
  CompactResultLayout l;
  l.labelFont = row.labelFont;
  l.buttonFont = row.buttonFont;
  const int height = main.wakuH - 300 + main.picture1Top + main.picture1Height;
  l.window = {main.left, main.top, main.width, height};
  const int client = height - main.wakuH + 300;  // the bar's client height
  sizes.width[2] = row.lbl3Width;
  sizes.height[2] = row.lbl3Height;
  const int top = (client - sizes.height[0]) / 2;
  int left = row.gap;
  for (size_t i = 0; i < 4; ++i) {
    l.lbl[i] = {left, i == 2 ? top - 15 : top, sizes.width[i], sizes.height[i]};
    left += sizes.width[i] + row.gap;
  }
  l.Command1 = {main.width - row.buttonWidth - row.gap, (client - row.buttonHeight) / 2, row.buttonWidth,
                row.buttonHeight};
  return l;
}

std::string missLimitWarning(int missJougen) {
  if (missJougen >= 99) return "ミスが多過ぎます。始めからやり直してください。";
  if (missJougen <= 0) return "無念！ミスです。全神経を集中してください。";
  return "ミスの上限回数　" + std::to_string(missJougen) + "回を超えました。";
}

// Compact mode covers the top of the main window the same way as the compact result bar and
// centres the label and the button vertically. Normal mode uses a fixed width and wakuH plus a
// per-size height, centred on the main window both ways, with the OK button centred horizontally.
// Label1 keeps the same left edge and size in both modes.
WarningLayout frmKeikokuLayout(int gamenSize, bool compactMode, const MainWindowGeometry& main) {
  struct Row {
    int labelLeft, labelWidth, labelHeight;
    double labelFont, labelFontNormal, okFont, okFontNormal;
    int cOkLeft, cOkWidth, cOkHeight;
    int nLabelTop, nOkTop, nOkWidth, nOkHeight, nWidth, nHeightExtra;
  };
  constexpr std::array<Row, 5> rows{{
      {330, 5760, 270, 12, 14, 11, 12, 5985, 1035, 420, 330, 975, 1485, 510, 6390, 1485},
      {315, 5280, 255, 12, 12, 11, 11, 5610, 1035, 420, 315, 855, 1410, 480, 5430, 1380},
      {270, 4680, 225, 11, 11, 10, 10, 4980, 930, 375, 270, 750, 1245, 435, 5025, 1170},
      {240, 4100, 195, 10, 10, 9, 9, 4410, 810, 330, 240, 660, 1095, 375, 4395, 975},
      {225, 3810, 180, 9, 9, 8, 8, 4110, 750, 300, 225, 615, 1020, 345, 4080, 900},
  }};
  const Row& row = rows[sizeIndex(gamenSize)];
  WarningLayout w;
  w.Label1 = {row.labelLeft, 0, row.labelWidth, row.labelHeight};
  if (compactMode) {
    w.labelFont = row.labelFont;
    w.buttonFont = row.okFont;
    const int height = main.wakuH - 300 + main.picture1Top + main.picture1Height;
    const int client = height - main.wakuH + 300;
    w.window = {main.left, main.top, main.width, height};
    w.Command1 = {row.cOkLeft, (client - row.cOkHeight) / 2, row.cOkWidth, row.cOkHeight};
    w.Label1.top = (client - row.labelHeight) / 2;
  } else {
    w.labelFont = row.labelFontNormal;
    w.buttonFont = row.okFontNormal;
    const int width = row.nWidth;
    const int height = main.wakuH + row.nHeightExtra;
    w.window = {main.left + (main.width - width) / 2, main.top + (main.height - height) / 2, width, height};
    w.Label1.top = row.nLabelTop;
    w.Command1 = {(width - row.nOkWidth) / 2, row.nOkTop, row.nOkWidth, row.nOkHeight};
  }
  return w;
}

namespace {
struct GuideRow {
  double factor;
  int keyW, keyH;
  double font;
  int pitch;
  std::array<int, 4> rowStart, rowTop;
  int bsLeft, bsTop, bsWidth;
  int spaceLeft, spaceTop, spaceWidth;
  int shiftL, shiftR, shiftTop, shiftWidth;
  int specialHeight;
};
constexpr std::array<GuideRow, 5> kGuide{{
    {1.351, 360, 345, 12, 405, {330, 495, 645, 810}, {165, 570, 975, 1380}, 5595, 165, 495, 2445, 1785, 1155, 165,
     5265, 1380, 585, 345},
    {1.351, 345, 345, 11, 405, {330, 495, 645, 810}, {165, 570, 975, 1380}, 5595, 165, 495, 2445, 1785, 1155, 165,
     5265, 1380, 585, 345},
    {1.294, 330, 330, 10, 390, {315, 465, 615, 765}, {150, 540, 930, 1320}, 5385, 150, 465, 2310, 1710, 1095, 150,
     5055, 1320, 555, 330},
    {1.143, 300, 285, 9, 345, {270, 405, 555, 690}, {135, 480, 825, 1170}, 4755, 135, 405, 2055, 1515, 975, 135, 4485,
     1170, 495, 285},
    {1.0, 270, 255, 8.25, 300, {240, 360, 480, 600}, {120, 420, 720, 1020}, 4140, 120, 360, 1800, 1320, 855, 120, 3900,
     1020, 435, 255},
}};
}  // namespace

// The client is the 4635 × 1665 design scaled by the row factor and rounded to pixels. The window
// sits at the main window's left, below its frame allowance plus the lower rule's top, with the
// guide's own frame allowance added. Within a row, keys step by pitch: in the fifth row
// (second-row start 360, pitch 300), key 13 is at 360 and key 14 at 660.
KeyGuideLayout keyGuideLayout(int gamenSize, const MainWindowGeometry& main) {
  const size_t si = sizeIndex(gamenSize);
  const GuideRow& g = kGuide[si];
  KeyGuideLayout k;
  k.factor = g.factor;
  k.clientWidth = roundToPixel(4635 * g.factor);
  k.clientHeight = roundToPixel(1665 * g.factor);
  k.window = {main.left, main.top + main.wakuH + main.label6Top, k.clientWidth + kKeyGuideFrameW,
              k.clientHeight + kKeyGuideFrameH};
  // Rows: keys 0..12, 13..24, 25..36, 37..47.
  constexpr std::array<std::array<int, 2>, 4> rowKeys{{{0, 12}, {13, 24}, {25, 36}, {37, 47}}};
  for (size_t row = 0; row < 4; ++row) {
    for (int key = rowKeys[row][0]; key <= rowKeys[row][1]; ++key) {
      const int i = key - rowKeys[row][0];
      k.keys[static_cast<size_t>(key)] = {g.rowStart[row] + i * g.pitch, g.rowTop[row], g.keyW, g.keyH};
    }
  }
  k.keys[48] = {g.shiftL, g.shiftTop, g.shiftWidth, g.specialHeight};
  k.keys[49] = {g.shiftR, g.shiftTop, g.shiftWidth, g.specialHeight};
  k.keys[50] = {g.spaceLeft, g.spaceTop, g.spaceWidth, g.specialHeight};
  k.keys[51] = {g.bsLeft, g.bsTop, g.bsWidth, g.specialHeight};
  for (size_t i = 0; i < 52; ++i) k.fontSize[i] = g.font;
  if (si == 4) {  // the design: "゛" and "゜" a little larger
    k.fontSize[23] = 9.75;
    k.fontSize[24] = 9.75;
  }
  return k;
}

// Keys in the same place of each row share a colour, and neighbouring pairs such as 3 and 4 share
// one too. Key 51 is white, and every other number, 48 to 50 included, returns -1.
int32_t keyFingerColour(int key) {
  switch (key) {
    case 0: case 13: case 25: case 37: return 0xBAF0F3;
    case 1: case 14: case 26: case 38: return 0xA7F1C1;
    case 2: case 15: case 27: case 39: return 0xCDE191;
    case 3: case 4: case 16: case 17: case 28: case 29: case 40: case 41: return 0xD3BA89;
    case 5: case 6: case 18: case 19: case 30: case 31: case 42: case 43: return 0xF4AEDE;
    case 7: case 20: case 32: case 44: return 0x80C0FF;
    case 8: case 21: case 33: case 45: return 0xA7B6EF;
    case 9: case 10: case 11: case 12: case 22: case 23: case 24: case 34: case 35: case 36: case 46: case 47:
      return 0xCEADFC;
    case 51: return 0xFFFFFF;
    default: return -1;
  }
}

}  // namespace yomi
