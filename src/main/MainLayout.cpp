/*
 * Holds the main window's geometry table, one row per display size, and derives from it the
 * control layout, the client and outer sizes and the summary the dialogs dock against. Every
 * function selects a row with sizeIndex(gamenSize). mainOuterSize scales the design client size by
 * fw and fh and adds the frame allowances. mainLayout copies single controls and expands repeated
 * ones through cellRect. mainWindowGeometry reduces the row to the edges and sizes the dialogs
 * position themselves by. Nothing is kept between calls beyond the constant table.
 */
#include "main/MainLayout.h"

#include <algorithm>
#include <cmath>

#include "common/DisplaySize.h"

namespace yomi {

namespace {

// One row per display size, 1 (最大) .. 5 (最小). Twips of the client area.
constexpr std::array<MainGeometry, 5> kGeometry{{
    // 1 最大
    {.fw = 1.357, .fh = 1.357, .extraHeight = 0,
     .Start = {{2145, 405, 2295, 555}, 18}, .Label3 = {{570, 420, 990, 495}, 22},
     .Label7Width = 4200, .Label7Top = 495, .Label7Height = 345, .Label7Font = 18,
     .Label2 = {{10215, 495, 780, 330}, 18}, .KeikaTime = {{11235, 420, 1560, 495}, 22},
     .Line1 = {{{375, 12975, 1230}, {375, 12975, 3255}}},
     .Shape2 = {{{360, 1245, 12645, 60}, {360, 3210, 12645, 60}}},
     .Shape1 = {{{360, 1275, 60, 1950}, {12945, 1275, 60, 1950}}},
     .Label1 = {405, 1275, 0, 330, 12585, 300, 0, 1},
     .lblKana = {405, 1275, 285, 330, 300, 300, 16, 44},
     .lblKanaSpare = {5160, 7980, 210, 225},
     .Indicator = {405, 3495, 210, 0, 180, 210, 0, 20},
     .Label9 = {{5370, 3465, 4260, 345}, 14}, .Label8 = {{6675, 3465, 2790, 345}, 14},
     .Label12 = {{10455, 3465, 750, 330}, 14}, .Label10 = {{11190, 3435, 570, 330}, 16},
     // "Miss" three pixels left of its drawn place: in the installed faces a
     // two-digit count stood closer to it than its own letters stand.
     .Label13 = {{11835, 3465, 615, 330}, 14}, .lblMissNo = {{12375, 3435, 525, 330}, 16},
     .lblMoji = {360, 3930, 326, 330, 330, 330, 16, 35},
     .lblMoji400 = {11565, 3930, 1425, 2640},
     .LapTime = {12015, 3930, 0, 330, 990, 330, 12, 1},
     .Picture1 = {3030, 5415, 7080, 630},
     .lblBig = {165, 60, 450, 0, 450, 465, 20, 15}, .lblBig3Top = 60,
     .Label5 = {0, 0, 13470, 45}, .Label6 = {0, 6840, 13470, 45},
     .Label4 = {{10635, 7005, 2640, 270}, 12}},
    // 2 大
    {.fw = 1.286, .fh = 1.286, .extraHeight = 0,
     .Start = {{2070, 390, 2175, 525}, 16}, .Label3 = {{540, 405, 945, 465}, 20},
     .Label7Width = 3810, .Label7Top = 495, .Label7Height = 315, .Label7Font = 16,
     .Label2 = {{9690, 480, 735, 315}, 16}, .KeikaTime = {{10650, 405, 1485, 465}, 20},
     .Line1 = {{{360, 12300, 1155}, {360, 12300, 3105}}},
     .Shape2 = {{{345, 1170, 11985, 60}, {345, 3060, 11985, 60}}},
     .Shape1 = {{{345, 1215, 60, 1860}, {12270, 1215, 60, 1845}}},
     .Label1 = {390, 1215, 0, 315, 11925, 285, 0, 1},
     .lblKana = {390, 1215, 270, 315, 285, 285, 14, 44},
     .lblKanaSpare = {5160, 7560, 210, 225},
     .Indicator = {390, 3315, 195, 0, 180, 195, 0, 20},
     .Label9 = {{5100, 3285, 4035, 330}, 12}, .Label8 = {{6330, 3285, 2640, 330}, 12},
     .Label12 = {{9915, 3285, 720, 315}, 12}, .Label10 = {{10605, 3255, 540, 315}, 14},
     .Label13 = {{11265, 3285, 585, 315}, 12}, .lblMissNo = {{11730, 3255, 495, 315}, 14},
     .lblMoji = {345, 3720, 308, 315, 315, 315, 14, 35},
     .lblMoji400 = {10950, 3720, 1365, 2520},
     .LapTime = {11385, 3720, 0, 315, 945, 315, 11, 1},
     .Picture1 = {2850, 5130, 6720, 600},
     .lblBig = {150, 60, 420, 0, 420, 450, 18, 15}, .lblBig3Top = 45,
     .Label5 = {0, 0, 12765, 45}, .Label6 = {0, 6480, 12765, 45},
     .Label4 = {{9900, 6630, 2550, 255}, 12}},
    // 3 中
    {.fw = 1.143, .fh = 1.143, .extraHeight = 60,
     .Start = {{1800, 345, 1935, 465}, 14}, .Label3 = {{480, 360, 840, 405}, 18},
     .Label7Width = 3540, .Label7Top = 450, .Label7Height = 270, .Label7Font = 14,
     .Label2 = {{8610, 435, 645, 270}, 14}, .KeikaTime = {{9465, 360, 1320, 405}, 18},
     .Line1 = {{{330, 10920, 1035}, {330, 10920, 2700}}},
     .Shape2 = {{{315, 1050, 10635, 45}, {315, 2670, 10635, 45}}},
     .Shape1 = {{{315, 1080, 45, 1650}, {10905, 1080, 45, 1650}}},
     .Label1 = {345, 1080, 0, 270, 10590, 240, 0, 1},
     .lblKana = {345, 1080, 240, 270, 240, 255, 12, 44},
     .lblKanaSpare = {5160, 6720, 210, 225},
     .Indicator = {345, 2955, 165, 0, 150, 165, 0, 20},
     .Label9 = {{4530, 2910, 3585, 285}, 11}, .Label8 = {{5625, 2910, 2355, 285}, 11},
     .Label12 = {{8820, 2910, 630, 270}, 11}, .Label10 = {{9435, 2895, 480, 270}, 12},
     .Label13 = {{10020, 2910, 510, 270}, 11}, .lblMissNo = {{10425, 2895, 450, 270}, 12},
     .lblMoji = {315, 3315, 273, 270, 285, 270, 12, 35},
     .lblMoji400 = {9735, 3315, 1200, 2160},
     .LapTime = {10110, 3315, 0, 270, 840, 270, 10, 1},
     .Picture1 = {2490, 4560, 5970, 525},
     .lblBig = {135, 60, 375, 0, 375, 360, 16, 15}, .lblBig3Top = 45,
     .Label5 = {0, 0, 11355, 45}, .Label6 = {0, 5760, 11355, 45},
     .Label4 = {{8655, 5925, 2250, 225}, 11}},
    // 4 小 (the design)
    {.fw = 1.0, .fh = 1.0, .extraHeight = 0,
     .Start = {{1650, 300, 1695, 405}, 12}, .Label3 = {{420, 315, 735, 360}, 16},
     .Label7Width = 2850, .Label7Top = 390, .Label7Height = 240, .Label7Font = 12,
     .Label2 = {{7530, 375, 570, 240}, 12}, .KeikaTime = {{8280, 315, 1155, 360}, 16},
     .Line1 = {{{285, 9550, 900}, {285, 9550, 2400}}},
     .Shape2 = {{{270, 915, 9315, 45}, {270, 2370, 9315, 45}}},
     .Shape1 = {{{270, 945, 45, 1440}, {9540, 945, 45, 1440}}},
     .Label1 = {300, 945, 0, 240, 9270, 225, 0, 1},
     .lblKana = {300, 945, 210, 240, 225, 225, 11, 44},
     .lblKanaSpare = {5160, 5880, 210, 225},
     .Indicator = {300, 2580, 150, 0, 135, 150, 0, 20},
     .Label9 = {{3960, 2550, 3135, 255}, 10}, .Label8 = {{4920, 2550, 2055, 255}, 10},
     .Label12 = {{7710, 2550, 555, 240}, 10}, .Label10 = {{8250, 2535, 420, 240}, 10},
     .Label13 = {{8760, 2550, 450, 240}, 10}, .lblMissNo = {{9120, 2530, 390, 240}, 11},
     .lblMoji = {270, 2895, 240, 240, 240, 240, 11, 35},
     .lblMoji400 = {8520, 2895, 1050, 1920},
     .LapTime = {8850, 2895, 0, 240, 735, 240, 9, 1},
     .Picture1 = {2280, 3990, 5220, 465},
     .lblBig = {120, 45, 330, 0, 330, 345, 16, 15}, .lblBig3Top = 30,
     .Label5 = {0, 0, 10125, 45}, .Label6 = {0, 5040, 10005, 45},
     .Label4 = {{7500, 5160, 1965, 195}, 10}},
    // 5 最小
    {.fw = 0.931, .fh = 0.929, .extraHeight = 0,
     .Start = {{1470, 285, 1575, 375}, 11}, .Label3 = {{390, 300, 690, 330}, 14},
     .Label7Width = 2850, .Label7Top = 360, .Label7Height = 225, .Label7Font = 11,
     .Label2 = {{6990, 345, 525, 225}, 11}, .KeikaTime = {{7695, 300, 1080, 330}, 14},
     .Line1 = {{{270, 8880, 840}, {270, 8880, 2235}}},
     .Shape2 = {{{255, 855, 8655, 45}, {255, 2205, 8655, 45}}},
     .Shape1 = {{{255, 885, 45, 1335}, {8865, 885, 45, 1335}}},
     .Label1 = {285, 885, 0, 225, 8610, 210, 0, 1},
     .lblKana = {285, 885, 195, 225, 195, 210, 10, 44},
     .lblKanaSpare = {5160, 5880, 210, 225},
     .Indicator = {285, 2400, 135, 0, 120, 135, 0, 20},
     .Label9 = {{3675, 2370, 2910, 240}, 9}, .Label8 = {{4575, 2370, 1905, 240}, 9},
     .Label12 = {{7170, 2370, 510, 225}, 10}, .Label10 = {{7665, 2355, 390, 225}, 10},
     .Label13 = {{8100, 2370, 510, 225}, 10}, .lblMissNo = {{8475, 2355, 360, 225}, 10},
     .lblMoji = {255, 2685, 222, 225, 225, 225, 10, 35},
     .lblMoji400 = {7920, 2685, 975, 1800},
     .LapTime = {8205, 2685, 0, 225, 690, 225, 8, 1},
     .Picture1 = {2040, 3705, 4845, 435},
     .lblBig = {105, 45, 300, 0, 300, 315, 14, 15}, .lblBig3Top = 30,
     .Label5 = {0, 0, 9225, 45}, .Label6 = {0, 4680, 9225, 45},
     .Label4 = {{7140, 4800, 1830, 180}, 9}},
}};

}  // namespace

// Every lookup goes through here, so all functions agree on which row a display size selects.
const MainGeometry& mainGeometry(int gamenSize) {
  return kGeometry[sizeIndex(gamenSize)];
}

// Returns unrounded values: WakuW + design client width × fw, and WakuH + design client height ×
// fh + extraHeight. Only the third row has a nonzero extraHeight, so there the height grows 60
// twips beyond the scaling.
OuterSize mainOuterSize(int gamenSize, int WakuW, int WakuH) {
  const MainGeometry& g = mainGeometry(gamenSize);
  return {WakuW + kDesignClientWidth * g.fw, WakuH + kDesignClientHeight * g.fh + g.extraHeight};
}

// With both allowances 0, the outer size equals the client size. Each side is rounded to the
// nearest twip, and the rectangle starts at 0, 0.
TwipRect mainClientRect(int gamenSize) {
  const OuterSize o = mainOuterSize(gamenSize, 0, 0);
  return {0, 0, static_cast<int>(std::lround(o.width)), static_cast<int>(std::lround(o.height))};
}

// Centres Label7 in the given width. Example: an outer width of 10200 and a Label7Width of 2850
// give (10200 - 2850) / 2 = 3675.
int label7Left(int gamenSize, double outerWidth) {
  return static_cast<int>(std::lround((outerWidth - mainGeometry(gamenSize).Label7Width) / 2));
}

// Single controls are copied unchanged from the row, and arrays are filled from one grid each.
// Only Label7's left edge, lblBig[3]'s top and the spare lblKana entries differ from a plain copy.
MainLayout mainLayout(int gamenSize, int WakuW) {
  const MainGeometry& g = mainGeometry(gamenSize);
  MainLayout l;
  l.client = mainClientRect(gamenSize);
  l.Start = g.Start;
  l.Label3 = g.Label3;
  // Label7 is centred on the outer width, WakuW included, not on the client width.
  const double outerWidth = mainOuterSize(gamenSize, WakuW, 0).width;
  l.Label7 = {{label7Left(gamenSize, outerWidth), g.Label7Top, g.Label7Width, g.Label7Height}, g.Label7Font};
  l.Label2 = g.Label2;
  l.KeikaTime = g.KeikaTime;
  l.Line1 = g.Line1;
  l.Shape2 = g.Shape2;
  l.Shape1 = g.Shape1;
  // Repeated controls are indexed from 0 into their grid description by cellRect: six Label1 cells
  // here, then 20 lamps, 280 lblMoji cells, 8 lap times and 15 lblBig letters below.
  for (int i = 0; i < 6; ++i) l.Label1[static_cast<size_t>(i)] = cellRect(g.Label1, i);
  // Only indices 0 to 263 come from the grid; the 17 entries 264 to 280 all share the single spare
  // rectangle.
  for (int i = 0; i < 281; ++i)
    l.lblKana[static_cast<size_t>(i)] = i < 264 ? cellRect(g.lblKana, i) : g.lblKanaSpare;
  l.lblKanaFont = g.lblKana.font;
  for (int i = 0; i < 20; ++i) l.Indicator[static_cast<size_t>(i)] = cellRect(g.Indicator, i);
  l.Label9 = g.Label9;
  l.Label8 = g.Label8;
  l.Label12 = g.Label12;
  l.Label10 = g.Label10;
  l.Label13 = g.Label13;
  l.lblMissNo = g.lblMissNo;
  for (int i = 0; i < 280; ++i) l.lblMoji[static_cast<size_t>(i)] = cellRect(g.lblMoji, i);
  l.lblMojiFont = g.lblMoji.font;
  l.lblMoji400 = g.lblMoji400;
  for (int i = 0; i < 8; ++i) l.LapTime[static_cast<size_t>(i)] = cellRect(g.LapTime, i);
  l.LapTimeFont = g.LapTime.font;
  l.Picture1 = g.Picture1;
  for (int i = 0; i < 15; ++i) l.lblBig[static_cast<size_t>(i)] = cellRect(g.lblBig, i);
  // Must follow the loop: cell 3 keeps its grid left edge and size but takes its own top.
  l.lblBig[3].top = g.lblBig3Top;
  l.lblBigFont = g.lblBig.font;
  l.Label5 = g.Label5;
  l.Label6 = g.Label6;
  l.Label4 = g.Label4;
  return l;
}

// picture1Top comes from the caller, not from the table, while the strip's height does come from
// the table row. The outer width and height are rounded to whole twips. wakuH is passed through,
// so dialogs can offset from the main window's top by its frame allowance.
MainWindowGeometry mainWindowGeometry(int gamenSize, int left, int top, int WakuW, int WakuH, int picture1Top) {
  const MainGeometry& g = mainGeometry(gamenSize);
  const OuterSize o = mainOuterSize(gamenSize, WakuW, WakuH);
  MainWindowGeometry m;
  m.left = left;
  m.top = top;
  m.width = static_cast<int>(std::lround(o.width));
  m.height = static_cast<int>(std::lround(o.height));
  m.wakuH = WakuH;
  // The labels of the row reach lower than the lamps: a window that docks
  // below the lamps alone would cover the lower part of the verdict and of
  // "Level" while they show.
  m.statusRowBottom = g.Indicator.top + g.Indicator.height;
  // The lamps' bottom is the starting value, and each label can only push it lower. In the fourth
  // row, Label9 and Label8 end lowest among the labels, at 2550 + 255 = 2805. Label12 and Label13
  // end at 2790, Label10 at 2775 and lblMissNo at 2770.
  for (const Placed* p : {&g.Label9, &g.Label8, &g.Label12, &g.Label10, &g.Label13, &g.lblMissNo})
    m.statusRowBottom = std::max(m.statusRowBottom, p->r.top + p->r.height);
  m.picture1Top = picture1Top;
  m.picture1Height = g.Picture1.height;
  // The key guide docks below this top of the lower rule.
  m.label6Top = g.Label6.top;
  return m;
}

}  // namespace yomi
