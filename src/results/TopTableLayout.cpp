#include "results/TopTableLayout.h"

#include <cmath>

#include "common/DisplaySize.h"
#include "main/MainLayout.h"

namespace yomi {

namespace {

// Column boxes share a top and a height; the eight lap boxes stand lapStep apart.
struct Boxes {
  int top, height;
  int rankL, rankW, nameL, nameW, timeL, timeW, levelL, levelW, lapL, lapStep, lapW, missL, missW, dateL, dateW;
};

// Row-0 cells inside their boxes (left, top, width, height).
struct Cells {
  TwipRect juni, name, time, lebel, lap, miss, date;
};

// The ten entry boxes lblLap and entries lblLap10, step apart.
struct Strip {
  int step;
  TwipRect box0, entry0;
};

struct SizeTable {
  Boxes boxes;
  Cells cells;
  int rowTop, pitch, nudge;  // the row grid of the level and lap cells
  Strip strip;
  TwipRect Command1, Frame1;
};

// Display sizes 1 .. 5; row 4 is the design. The rank cells are drawn
// centred in a fixed cell rather than sized to their text.
constexpr std::array<SizeTable, 5> kSizes{{
    {{1200, 4695, 360, 570, 930, 2385, 3315, 1305, 4620, 555, 5175, 735, 750, 11070, 555, 11625, 1350},
     {{105, 45, 345, 300}, {105, 60, 2520, 300}, {105, 45, 1035, 270}, {45, 45, 420, 270},
      {105, 45, 555, 300}, {105, 45, 330, 300}, {120, 45, 1215, 270}},
     45, 300, 30,
     {930, {360, 6885, 930, 450}, {420, 6990, 840, 270}},
     {11805, 6795, 1125, 555}, {11580, 6000, 1410, 645}},
    {{1140, 4455, 345, 540, 885, 2265, 3150, 1230, 4380, 525, 4905, 690, 720, 10455, 525, 10980, 1320},
     {{90, 45, 330, 285}, {105, 45, 2385, 285}, {90, 45, 990, 255}, {45, 45, 405, 255},
      {90, 45, 525, 285}, {90, 45, 315, 285}, {120, 45, 1155, 255}},
     45, 285, 15,
     {885, {345, 6555, 885, 420}, {435, 6645, 735, 255}},
     {11190, 6465, 1065, 525}, {10980, 5715, 1335, 615}},
    {{1005, 3960, 315, 480, 795, 2010, 2805, 1095, 3900, 465, 4365, 615, 630, 9300, 480, 9780, 1170},
     {{90, 30, 285, 255}, {90, 45, 2130, 255}, {90, 30, 870, 225}, {30, 30, 360, 225},
      {90, 30, 465, 255}, {90, 30, 270, 255}, {165, 30, 1035, 225}},
     30, 255, 15,
     {795, {315, 5835, 795, 375}, {390, 5910, 675, 225}},
     {9945, 5760, 945, 465}, {9780, 5085, 1185, 555}},
    {{885, 3465, 270, 420, 690, 1755, 2445, 960, 3405, 405, 3810, 540, 555, 8145, 405, 8550, 1020},
     {{75, 0, 240, 225}, {80, 0, 1860, 225}, {75, 0, 765, 195}, {30, 0, 315, 195},
      {75, 0, 405, 225}, {75, 0, 240, 225}, {90, 0, 900, 195}},
     0, 225, 0,
     {690, {270, 5100, 690, 330}, {345, 5175, 570, 195}},
     {8700, 5040, 825, 405}, {8550, 4445, 1035, 480}},
    {{825, 3225, 255, 390, 645, 1635, 2280, 885, 3165, 375, 3540, 495, 510, 7515, 405, 7920, 975},
     {{75, 15, 240, 210}, {75, 15, 1725, 210}, {75, 15, 705, 180}, {30, 15, 300, 180},
      {75, 15, 375, 210}, {75, 15, 225, 210}, {90, 15, 840, 180}},
     15, 210, 0,
     {645, {255, 4740, 645, 300}, {315, 4815, 525, 180}},
     {8085, 4680, 765, 375}, {7950, 4125, 960, 450}},
}};

// Design places of the controls the size tables leave out (size 4).
constexpr TwipRect kLabel1_0{270, 285, 9300, 390};
constexpr TwipRect kLabel4_0{450, 330, 2700, 300};
constexpr TwipRect kLabel5_0{3300, 375, 3300, 240};
constexpr TwipRect kCommand2{8760, 375, 240, 210};
constexpr TwipRect kLabel13{9030, 390, 450, 195};
constexpr TwipRect kLabel3{270, 690, 9300, 195};
constexpr TwipRect kLabel1_1{270, 4530, 8100, 345};
constexpr TwipRect kCommand3{345, 4590, 240, 210};
constexpr TwipRect kLabel14{615, 4605, 450, 195};
constexpr TwipRect kLabel4_1{1170, 4575, 2400, 255};
constexpr TwipRect kLabel5_1{3720, 4605, 2700, 210};
constexpr TwipRect kCommand4{7560, 4590, 240, 210};
constexpr TwipRect kLabel15{7830, 4605, 450, 195};
constexpr TwipRect kLabel7{270, 4845, 8100, 270};
constexpr int kLabel8Extra = 90;         // the Possible box beyond an entry box
constexpr int kLabel9Width = 420;        // the Possible level box
constexpr TwipRect kLabel12{15, 165, 990, 255};  // inside Frame1

// 12-point controls and the larger titles share one size row.
double titleFont(double design, int gamenSize) {
  return gamenSize == 4 ? design : scaledFontSize(12, gamenSize);
}

TwipRect at(int left, int top, int width, int height) { return {left, top, width, height}; }

// The table: the column boxes, each column's first cell and the row pitch.
void placeColumns(TopTableLayout& l, const SizeTable& s, int gamenSize) {
  const Boxes& b = s.boxes;
  l.box[ColRank] = at(b.rankL, b.top, b.rankW, b.height);
  l.box[ColName] = at(b.nameL, b.top, b.nameW, b.height);
  l.box[ColTime] = at(b.timeL, b.top, b.timeW, b.height);
  l.box[ColLevel] = at(b.levelL, b.top, b.levelW, b.height);
  for (int k = 0; k < 8; ++k) l.box[static_cast<size_t>(ColLap1 + k)] = at(b.lapL + b.lapStep * k, b.top, b.lapW, b.height);
  l.box[ColMiss] = at(b.missL, b.top, b.missW, b.height);
  l.box[ColDate] = at(b.dateL, b.top, b.dateW, b.height);

  const Cells& c = s.cells;
  l.cell0[ColRank] = c.juni;
  l.cell0[ColName] = c.name;
  l.cell0[ColTime] = c.time;
  l.cell0[ColLevel] = {c.lebel.left, s.rowTop, c.lebel.width, c.lebel.height};
  for (int k = 0; k < 8; ++k) l.cell0[static_cast<size_t>(ColLap1 + k)] = {c.lap.left, s.rowTop, c.lap.width, c.lap.height};
  l.cell0[ColMiss] = c.miss;
  l.cell0[ColDate] = c.date;
  l.pitch = s.pitch;
  l.nudge = s.nudge;
  l.cellFont = scaledFontSize(11.25, gamenSize);
}

// The title bar and the column headers, after the column boxes (a header
// stands over each); the bar's contents keep their design offsets, scaled.
void placeTitleAndHeaders(TopTableLayout& l, const SizeTable& s, int gamenSize) {
  const double f = sizeRatio(gamenSize);
  const Boxes& b = s.boxes;
  l.Label1_0 = scaleRect(kLabel1_0, f);
  l.Label4_0 = scaleRect(kLabel4_0, f);
  l.Label5_0 = scaleRect(kLabel5_0, f);
  l.Command2 = scaleRect(kCommand2, f);
  l.Label13 = scaleRect(kLabel13, f);
  l.title0Font = titleFont(14.25, gamenSize);
  l.name0Font = scaledFontSize(11.25, gamenSize);

  // Headers: one over each column box, on the strip Label3 that ends where the boxes begin.
  l.Label3 = scaleRect(kLabel3, f);
  l.Label3.height = b.top - l.Label3.top;
  for (int k = 0; k < kTopColumns; ++k)
    l.Label6[static_cast<size_t>(k)] = {l.box[static_cast<size_t>(k)].left, l.Label3.top + 15,
                                        l.box[static_cast<size_t>(k)].width, l.Label3.height - 30};
  l.headerFont = scaledFontSize(9, gamenSize);
}

// The strip: entry boxes and entries from the size table, the Possible
// boxes right after the tenth box, the bars spanning all of them.
void placeStrip(TopTableLayout& l, const SizeTable& s, int gamenSize) {
  const double f = sizeRatio(gamenSize);
  const Strip& st = s.strip;
  for (int i = 0; i < kStripEntries; ++i) {
    l.lblLap[static_cast<size_t>(i)] = {st.box0.left + st.step * i, st.box0.top, st.box0.width, st.box0.height};
    l.lblLap10[static_cast<size_t>(i)] = {st.entry0.left + st.step * i, st.entry0.top, st.entry0.width,
                                          st.entry0.height};
  }
  // The sum has more digits than an entry: its box is a little wider, the
  // level box beside it narrower.
  l.Label8 = {st.box0.left + st.step * kStripEntries, st.box0.top, st.box0.width + scaleTwips(kLabel8Extra, f),
              st.box0.height};
  // The sum is wider than an entry: it takes the whole box but the entries' right margin.
  const int entryRightMargin = st.box0.left + st.box0.width - st.entry0.left - st.entry0.width;
  l.Label10 = {l.Label8.left + 30, st.entry0.top, l.Label8.width - 30 - entryRightMargin, st.entry0.height};
  l.Label9 = {l.Label8.left + l.Label8.width, st.box0.top, scaleTwips(kLabel9Width, f), st.box0.height};
  l.Label11 = {l.Label9.left, st.entry0.top, l.Label9.width, st.entry0.height};
  const int stripLeft = st.box0.left;
  const int stripWidth = l.Label9.left + l.Label9.width - stripLeft;

  l.Label1_1 = scaleRect(kLabel1_1, f);
  l.Label1_1.left = stripLeft;
  l.Label1_1.width = stripWidth;
  l.Label7 = scaleRect(kLabel7, f);
  l.Label7.left = stripLeft;
  l.Label7.width = stripWidth;
  l.Label7.height = st.box0.top + 15 - l.Label7.top;  // meets the entry boxes' border
  for (int i = 0; i < kStripEntries; ++i)
    l.Label2[static_cast<size_t>(i)] = {l.lblLap[static_cast<size_t>(i)].left, l.Label7.top + 15,
                                        l.lblLap[static_cast<size_t>(i)].width, l.Label7.height - 30};
  l.Label2[kStripEntries] = {l.Label8.left, l.Label7.top + 15, l.Label8.width + l.Label9.width, l.Label7.height - 30};

  l.Command3 = scaleRect(kCommand3, f);
  l.Label14 = scaleRect(kLabel14, f);
  l.Label4_1 = scaleRect(kLabel4_1, f);
  l.Label5_1 = scaleRect(kLabel5_1, f);
  // [F3] keeps its place at the right end of the bar.
  const int barRight = l.Label1_1.left + l.Label1_1.width;
  const int designBarRight = kLabel1_1.left + kLabel1_1.width;
  l.Command4 = scaleRect(kCommand4, f);
  l.Command4.left = barRight - scaleTwips(designBarRight - kCommand4.left, f);
  l.Label15 = scaleRect(kLabel15, f);
  l.Label15.left = barRight - scaleTwips(designBarRight - kLabel15.left, f);
  l.title1Font = titleFont(12, gamenSize);
  l.stripFont = scaledFontSize(9.75, gamenSize);
}

// The points frame below the strip.
void placePointsFrame(TopTableLayout& l, const SizeTable& s, int gamenSize) {
  const double f = sizeRatio(gamenSize);
  l.Frame1 = s.Frame1;
  l.Label12 = scaleRect(kLabel12, f);
  l.Label12.left = 15;
  l.Label12.width = l.Frame1.width - 45;
  l.Command1 = s.Command1;
  l.pointFont = scaledFontSize(12, gamenSize);
  l.smallFont = scaledFontSize(9, gamenSize);
}

}  // namespace

TopTableLayout topTableLayout(int gamenSize, int WakuW, int WakuH) {
  if (!isValidGamenSize(gamenSize)) gamenSize = 4;
  const SizeTable& s = kSizes[sizeIndex(gamenSize)];

  TopTableLayout l;
  // The window is as large as the main window: its frame allowances plus the
  // scaled design size.
  const OuterSize o = mainOuterSize(gamenSize, WakuW, WakuH);
  l.clientWidth = roundToPixel(o.width - WakuW);
  l.clientHeight = roundToPixel(o.height);
  placeColumns(l, s, gamenSize);
  placeTitleAndHeaders(l, s, gamenSize);
  placeStrip(l, s, gamenSize);
  placePointsFrame(l, s, gamenSize);
  return l;
}

int topCellTop(const TopTableLayout& l, int column, int row, bool nudged) {
  return l.cell0[static_cast<size_t>(column)].top + row * l.pitch + (nudged ? l.nudge : 0);
}

}  // namespace yomi
