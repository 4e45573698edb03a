/*
 * Builds the list of every control of the detail window for one display size: its container, its
 * twip rectangle or line ends, its font face and size, its caption and its hidden flag. The 280
 * grid cells always lead the list, followed by the design table expanded element by element for
 * control arrays. Size 4 keeps that result. Sizes 1, 2, 3 and 5 scale every control by the
 * window's factor, then overwrite arrays, containers, buttons and a few single fields from
 * hand-set tables indexed by handSetRow. Lookups by name are linear searches over the list, and a
 * name missing from it throws std::out_of_range.
 */
#include "results/DetailLayout.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "common/DisplaySize.h"
#include "main/MainLayout.h"
#include "results/DetailAnalysis.h"

namespace yomi {

namespace {

// Stored into DetailControl::face as raw pointers; both are string literals, so the pointers stay
// valid for the whole program.
constexpr const char* kPGothic = "ＭＳ Ｐゴシック";
constexpr const char* kGothic = "ＭＳ ゴシック";

// Design fonts: 0 the window's default ("ＭＳ Ｐゴシック" 9 pt), 1 "ＭＳ ゴシック"
// 9 pt, 2 "ＭＳ ゴシック" 9.75 pt, 3 the grid's "ＭＳ Ｐゴシック" 11.25 pt,
// -1 none (lines and pictures).
enum Font : int8_t { FNone = -1, FDefault = 0, FGothic9 = 1, FGothic975 = 2, FGrid = 3 };

// One row of the design table: the container's name, the control's own name, its kind, its design
// geometry in twips relative to the container, its design font code and its caption. expand turns
// a row into one control or, with count set, into count controls named name(0) to name(count-1).
struct Design {
  const char* parent;
  const char* name;
  DetailKind kind;
  int l, t, w, h;  // a line: x1, y1, x2, y2
  int8_t font;
  const char* text;
  int count = 0;   // 0: a single control; n: elements 0..n-1 ...
  int stepX = 0;   // ... each this far right of the one before
  int stepY = 0;   // ... and this far below it
};

using K = DetailKind;

// Size 4. Containers come before what they hold; Frame5 after the frames it
// covers, so that it lies above them.
constexpr Design kDesign[] = {
    {"", "Frame1(1)", K::Frame, 7605, 2340, 1950, 930, FDefault, ""},
    {"", "Frame2(0)", K::Frame, 330, 2340, 2445, 2550, FDefault, ""},
    {"", "Frame2(1)", K::Frame, 3000, 2340, 3315, 2550, FDefault, ""},
    {"", "Frame3", K::Frame, 6540, 2340, 870, 2550, FDefault, ""},
    {"", "Frame4", K::Frame, 330, 4905, 5985, 525, FDefault, ""},
    {"", "Frame5", K::Frame, 330, 2340, 7080, 2550, FDefault, "[F1] : 表示切替"},
    {"", "Line1", K::Line, 8725, 465, 300, 465, FNone, "", 8, 0, 240},
    {"", "lblRekidai", K::Label, 8745, 270, 180, 180, FDefault, "", 8, 0, 240},
    {"", "lblLap", K::Label, 8955, 240, 585, 240, FDefault, "", 8, 0, 240},
    {"", "Label4(0)", K::Label, 7635, 3435, 180, 195, FDefault, ""},
    {"", "Label4(1)", K::Label, 7635, 3675, 180, 195, FDefault, ""},
    {"", "Label4(2)", K::Label, 7635, 3900, 195, 210, FDefault, "M"},
    {"", "Label6", K::Label, 8100, 3435, 1260, 180, FGothic9, "速く打った語句"},
    {"", "Label7", K::Label, 8100, 3675, 1260, 180, FGothic9, "遅く打った語句"},
    {"", "Label5", K::Label, 8100, 3915, 1080, 180, FGothic9, "ミスした文字"},
    {"", "Label12", K::Label, 7635, 4200, 900, 180, FGothic9, "タイムロス"},
    {"", "Label15", K::Label, 8685, 4200, 825, 195, FGothic9, ""},
    {"", "Label16", K::Label, 7635, 4455, 1260, 180, FGothic9, "ミスなしの場合"},
    {"", "Label2", K::Label, 7635, 4680, 360, 180, FGothic9, "[F7]"},
    {"", "Label17", K::Label, 8070, 4680, 1440, 195, FGothic9, ""},
    {"", "Label21", K::Label, 7635, 4980, 360, 180, FDefault, "平均"},
    {"", "Label13", K::Label, 7980, 4980, 540, 195, FGothic9, ""},
    {"", "Label18", K::Label, 7635, 5190, 900, 180, FGothic9, "秒/打 [F3]"},
    {"", "Command2", K::Button, 6540, 5040, 870, 375, FDefault, "Replay"},
    {"", "Command1", K::Button, 8700, 5040, 825, 375, FDefault, "OK"},

    {"Frame1(1)", "lblTime", K::Label, 180, 270, 705, 240, FDefault, ""},
    {"Frame1(1)", "Label20", K::Label, 945, 300, 180, 180, FDefault, "秒"},
    {"Frame1(1)", "lblJun", K::Label, 1005, 300, 735, 195, FDefault, ""},
    {"Frame1(1)", "lblGrade", K::Label, 300, 585, 255, 195, FDefault, ""},
    {"Frame1(1)", "lblMiss", K::Label, 885, 585, 855, 195, FDefault, ""},

    {"Frame2(0)", "Label8", K::Label, 435, 240, 720, 180, FDefault, "得意語句"},
    {"Frame2(0)", "Label3", K::Label, 1650, 240, 585, 180, FDefault, "ﾀｲﾑ/打"},
    {"Frame2(0)", "Line2", K::Line, 180, 465, 2280, 465, FNone, ""},
    {"Frame2(0)", "GW", K::Label, 225, 555, 1185, 195, FGothic9, "", 10, 0, 240},
    {"Frame2(0)", "lblGoodTime", K::Label, 1530, 555, 720, 195, FDefault, "", 10, 0, 240},

    {"Frame2(1)", "Label9", K::Label, 435, 240, 720, 180, FDefault, "苦手語句"},
    {"Frame2(1)", "Label10", K::Label, 1680, 240, 585, 180, FDefault, "ﾀｲﾑ/打"},
    {"Frame2(1)", "Label11", K::Label, 2550, 240, 495, 180, FDefault, "ﾛｽ/打"},
    {"Frame2(1)", "Line3", K::Line, 180, 465, 3120, 465, FNone, ""},
    {"Frame2(1)", "BW", K::Label, 225, 555, 1195, 195, FGothic9, "", 10, 0, 240},
    {"Frame2(1)", "lblBadTime", K::Label, 1560, 555, 720, 195, FDefault, "", 10, 0, 240},
    {"Frame2(1)", "lblLoss", K::Label, 2430, 555, 690, 195, FDefault, "", 10, 0, 240},

    {"Frame3", "Label19", K::Label, 255, 240, 420, 375, FGothic975, "遅いかな"},
    {"Frame3", "Line4", K::Line, 210, 720, 660, 720, FNone, ""},
    // The slow kana step one pixel less than drawn, so that the eighth stands
    // inside the frame (drawn, it hangs 90 twips below it at every size).
    {"Frame3", "lblMojinarabi", K::Label, 270, 870, 360, 195, FGothic9, "", 8, 0, 210},

    {"Frame4", "Label23(2)", K::Label, 270, 225, 1065, 180, FDefault, "ﾜｰｽﾄｽﾋﾟｰﾄﾞ"},
    {"Frame4", "lblRekidaiW", K::Label, 1245, 225, 240, 180, FDefault, ""},
    {"Frame4", "Label22(1)", K::Label, 1485, 195, 585, 255, FDefault, ""},
    {"Frame4", "Label23(3)", K::Label, 2070, 225, 570, 180, FDefault, "打/分"},
    {"Frame4", "Label23(4)", K::Label, 2940, 225, 180, 180, FDefault, "～"},
    {"Frame4", "Label23(1)", K::Label, 3480, 225, 990, 180, FDefault, "ﾄｯﾌﾟｽﾋﾟｰﾄﾞ"},
    {"Frame4", "lblRekidaiT", K::Label, 4365, 225, 240, 180, FDefault, ""},
    {"Frame4", "Label22(0)", K::Label, 4605, 195, 585, 255, FDefault, ""},
    {"Frame4", "Label23(0)", K::Label, 5190, 225, 570, 180, FDefault, "打/分"},

    {"Frame5", "Picture1", K::Picture, 1305, 720, 5475, 210, FNone, "", 2, 0, 570},
    {"Frame5", "Label34", K::Label, 270, 690, 570, 240, FDefault, "", 2, 0, 585},
    {"Frame5", "Label24", K::Label, 840, 690, 330, 240, FDefault, "", 2, 0, 585},
    {"Frame5", "Label31", K::Label, 1320, 720, 210, 210, FGothic9, ""},
    {"Frame5", "Label28(0)", K::Label, 1500, 510, 720, 180, FDefault, "平均速度"},
    {"Frame5", "Label28(1)", K::Label, 1500, 1080, 720, 180, FDefault, "瞬間速度"},
    {"Frame5", "Label28(2)", K::Label, 780, 1680, 975, 180, FDefault, "ﾜｰｽﾄｽﾋﾟｰﾄﾞ"},
    {"Frame5", "Label28(3)", K::Label, 3300, 1680, 870, 180, FDefault, "最終ｽﾋﾟｰﾄﾞ"},
    {"Frame5", "Label28(4)", K::Label, 6015, 1680, 855, 180, FDefault, "ﾄｯﾌﾟｽﾋﾟｰﾄﾞ"},
    {"Frame5", "Label29(0)", K::Label, 1185, 390, 225, 180, FDefault, ""},
    {"Frame5", "Label29(1)", K::Label, 6660, 390, 225, 180, FDefault, ""},
    {"Frame5", "Label29(2)", K::Label, 3615, 390, 225, 180, FDefault, ""},
    {"Frame5", "Label30", K::Label, 6060, 360, 360, 240, FDefault, "0"},
    {"Frame5", "Label32", K::Label, 3480, 990, 570, 240, FDefault, ""},
    {"Frame5", "Label33", K::Label, 6000, 1020, 480, 180, FDefault, ""},
    {"Frame5", "Line5", K::Line, 6780, 690, 6780, 1530, FNone, ""},
    {"Frame5", "Line6", K::Line, 1290, 690, 1290, 1530, FNone, ""},
    {"Frame5", "Line7(0)", K::Line, 3720, 1260, 3720, 1530, FNone, ""},
    {"Frame5", "Line7(1)", K::Line, 3720, 690, 3720, 960, FNone, ""},
    {"Frame5", "Label27", K::Label, 735, 2070, 330, 240, FDefault, "", 8, 780, 0},
    {"Frame5", "Label26", K::Label, 210, 2100, 255, 180, FDefault, ""},
    {"Frame5", "lblRekidaiF", K::Label, 480, 2100, 180, 180, FDefault, ""},
    // The graph lies above the bars; mode 2 hides it.
    {"Frame5", "Picture2", K::Picture, 215, 300, 6660, 1690, FNone, ""},

    {"Picture2", "Label14", K::Label, 450, 1230, 570, 240, FDefault, ""},
    {"Picture2", "Label43", K::Label, 2010, 1230, 570, 240, FDefault, ""},
    {"Picture2", "Label44", K::Label, 2790, 1230, 570, 240, FDefault, ""},
    {"Picture2", "Label37", K::Label, 5895, 1230, 570, 240, FDefault, ""},
    {"Picture2", "Label35", K::Label, 5925, 270, 480, 180, FDefault, "Ready"},
    {"Picture2", "Label25(0)", K::Label, 120, 1395, 180, 180, FGothic9, ""},
    {"Picture2", "Label25(1)", K::Label, 120, 60, 180, 180, FGothic9, ""},
    {"Picture2", "Label25(2)", K::Label, 120, 600, 180, 180, FGothic9, ""},
    {"Picture2", "Line9", K::Line, 480, 120, 6480, 120, FNone, ""},
    {"Picture2", "Line8", K::Line, 480, 1515, 6480, 1515, FNone, ""},
    {"Picture2", "Line10", K::Line, 4200, 165, 4200, 1505, FNone, ""},
    {"Picture2", "Picture3", K::Picture, 480, 240, 2550, 675, FNone, ""},

    {"Picture3", "Label39", K::Label, 120, 120, 1230, 180, FDefault, "瞬間速度（赤） ："},
    {"Picture3", "Label40", K::Label, 120, 360, 1230, 180, FDefault, "平均速度（青） ："},
    {"Picture3", "Label36", K::Label, 1410, 120, 690, 180, FDefault, ""},
    {"Picture3", "Label38", K::Label, 1410, 360, 690, 180, FDefault, ""},
    {"Picture3", "Label41", K::Label, 2190, 120, 210, 180, FGothic9, ""},
    {"Picture3", "Label42", K::Label, 2190, 360, 210, 180, FGothic9, ""},
};

// Hand-set numbers of sizes 1, 2, 3 and 5 (index 0..3).
constexpr int handSetRow(int gamenSize) { return gamenSize == 5 ? 3 : gamenSize - 1; }

// Hand-set grid geometry per handSetRow index: left and top of cell 0, the distance between
// columns and between rows, and each cell's width and height.
struct GridRow {
  int left, pitchX, top, pitchY, width, height;
};
constexpr std::array<GridRow, 4> kGrid{{{465, 321, 315, 330, 330, 315},
                                        {465, 300, 300, 315, 315, 300},
                                        {405, 269, 285, 270, 270, 255},
                                        {330, 216, 240, 225, 225, 210}}};
// The same fields at the design size, used for every size before scaling; 280 cells in 35 columns
// give 8 rows.
constexpr std::array<GridRow, 1> kGridDesign{{{330, 240, 240, 240, 255, 225}}};

struct ColumnArray {  // an array down a column: Left, first Top, step, Width, Height
  int left, top, step, width, height;
};
// Line1's end points and row spacing per handSetRow index; both ends of each of the eight lines
// share one y, so they stay horizontal.
constexpr std::array<int, 4> kLine1X1{11715, 10995, 9825, 7935};
constexpr std::array<int, 4> kLine1X2{450, 420, 375, 300};
constexpr std::array<int, 4> kLine1Y{630, 600, 525, 435};
constexpr std::array<int, 4> kLine1Step{330, 315, 270, 225};
// Column arrays are placed as Top = top + step * i; for example lblRekidai(2) at size 1 gets top
// 360 + 330 * 2 = 1020.
constexpr std::array<ColumnArray, 4> kRekidai{{{11865, 360, 330, 240, 240},
                                               {11205, 345, 315, 225, 225},
                                               {9990, 315, 270, 210, 210},
                                               {8055, 255, 225, 180, 165}}};
constexpr std::array<ColumnArray, 4> kLap{{{12150, 330, 330, 795, 330},
                                           {11475, 315, 315, 795, 315},
                                           {10230, 270, 270, 675, 270},
                                           {8265, 225, 225, 600, 225}}};
struct RowArray {  // an array along a row: first Left, step, Top, Width, Height
  int left, step, top, width, height;
};
// Element i sits at left + step * i on one Top, so Label27(7) at size 5 gets left 690 + 720 * 7 =
// 5730.
constexpr std::array<RowArray, 4> kLabel27{{{990, 1065, 2805, 450, 330},
                                            {945, 1005, 2655, 420, 315},
                                            {840, 885, 2370, 375, 270},
                                            {690, 720, 1920, 300, 225}}};
// Only the eight visible slow-kana labels take these numbers; the ninth is never written by this
// table.
constexpr std::array<ColumnArray, 4> kMojinarabi{{{360, 1185, 285, 495, 270},
                                                  {345, 1125, 270, 465, 255},
                                                  {315, 990, 240, 405, 225},
                                                  {255, 810, 195, 330, 180}}};
// Shared vertical placement of the ten rows of the five word-list columns; each column brings its
// own left and width per size from kWordColumns.
struct WordRows {
  int top, step, height;
};
constexpr std::array<WordRows, 4> kWordRows{{{750, 330, 270}, {720, 315, 255}, {630, 270, 225}, {510, 225, 180}}};
struct Column {
  const char* name;
  std::array<std::array<int, 2>, 4> leftWidth;
};
constexpr std::array<Column, 5> kWordColumns{{
    {"GW", {{{300, 1605}, {285, 1530}, {255, 1350}, {210, 1095}}}},
    {"lblGoodTime", {{{2070, 975}, {1965, 930}, {1755, 825}, {1425, 675}}}},
    {"BW", {{{300, 1620}, {285, 1530}, {255, 1365}, {210, 1110}}}},
    {"lblBadTime", {{{2115, 975}, {2010, 930}, {1785, 825}, {1455, 675}}}},
    {"lblLoss", {{{3300, 930}, {3120, 885}, {2775, 795}, {2250, 645}}}},
}};

// Absolute rectangles for containers and the OK button per handSetRow index; each replaces the
// scaled rectangle whole.
struct Container {
  const char* name;
  std::array<TwipRect, 4> rect;
};
constexpr std::array<Container, 11> kContainers{{
    {"Frame5", {{{450, 3150, 9615, 3465}, {420, 2985, 9120, 3285}, {375, 2640, 8085, 2910}, {300, 2190, 6585, 2355}}}},
    {"Picture2", {{{285, 405, 9045, 2295}, {270, 390, 8565, 2175}, {240, 345, 7605, 1935}, {195, 285, 6180, 1575}}}},
    {"Picture3", {{{645, 330, 3465, 915}, {615, 315, 3285, 870}, {555, 270, 2910, 765}, {450, 225, 2370, 630}}}},
    {"Picture1(0)", {{{1770, 975, 7425, 285}, {1680, 930, 7035, 270}, {1485, 825, 6255, 240}, {1215, 675, 5085, 195}}}},
    {"Picture1(1)", {{{1770, 1755, 7425, 285}, {1680, 1665, 7035, 270}, {1485, 1470, 6255, 240}, {1215, 1200, 5085, 195}}}},
    {"Frame2(0)", {{{450, 3150, 3315, 3465}, {420, 2985, 3150, 3285}, {375, 2640, 2790, 2910}, {300, 2190, 2265, 2355}}}},
    {"Frame2(1)", {{{4065, 3150, 4500, 3465}, {3855, 2985, 4260, 3285}, {3435, 2640, 3795, 2910}, {2790, 2190, 3075, 2355}}}},
    {"Frame3", {{{8880, 3150, 1185, 3465}, {8415, 2985, 1125, 3285}, {7470, 2640, 990, 2910}, {6075, 2175, 810, 2370}}}},
    {"Frame1(1)", {{{10320, 3150, 2640, 1260}, {9780, 2985, 2505, 1200}, {8700, 2640, 2235, 1065}, {7065, 2190, 1815, 870}}}},
    {"Frame4", {{{450, 6630, 8115, 705}, {420, 6285, 7695, 675}, {375, 5610, 6840, 600}, {300, 4560, 5565, 495}}}},
    {"Command1", {{{11805, 6810, 1125, 510}, {11190, 6450, 1065, 480}, {9945, 5760, 945, 435}, {8085, 4680, 765, 345}}}},
}};
// Command2's rectangles per size, written right after the kContainers entries.
constexpr std::array<TwipRect, 4> kCommand2{{{8880, 6810, 1185, 510}, {8415, 6450, 1125, 480}, {7470, 5760, 990, 435},
                                             {6075, 4680, 810, 345}}};

// The block under the grid stands higher than the rule puts it: set Top minus
// the rule's Top.
struct TopShift {
  const char* name;
  std::array<int, 4> delta;
};
// Added to the Top already set for the size, after every rectangle is placed: Label5 at size 3
// moves 45 twips up, and no control moves at size 5 (index 3).
constexpr std::array<TopShift, 14> kTopShifts{{
    {"Label4(0)", {-30, -30, -30, 0}}, {"Label4(1)", {-30, -30, -30, 0}}, {"Label4(2)", {-30, -30, -30, 0}},
    {"Label6", {-30, -30, -30, 0}},    {"Label7", {-30, -30, -30, 0}},    {"Label12", {-30, -30, -30, 0}},
    {"Label15", {-30, -30, -30, 0}},   {"Label17", {-30, -30, -30, 0}},   {"Label2", {-30, -30, -30, 0}},
    {"Label5", {-30, -30, -45, 0}},    {"Label16", {-30, -30, -45, 0}},   {"Label13", {0, 0, -15, 0}},
    {"Label18", {0, 0, -15, 0}},       {"Label21", {0, 0, -15, 0}},
}};
// Single-field overrides per handSetRow index, each written after the rectangle is placed: the
// widths of Label6 and Label7, Label5's width, Label19's height, Label17's left and width, and the
// x of Line10.
constexpr std::array<int, 4> kLabel67Width{1815, 1710, 1530, 1260};
constexpr std::array<int, 4> kLabel5Width{1650, 1560, 1395, 1125};
constexpr std::array<int, 4> kLabel19Height{780, 735, 645, 525};
constexpr std::array<int, 4> kLabel17Left{10905, 10335, 9195, 7470};
constexpr std::array<int, 4> kLabel17Width{1995, 1890, 1680, 1365};
constexpr std::array<int, 4> kLine10X{4725, 4470, 3975, 3240};

// Font sizes per size for the grid and for every other text.
constexpr std::array<double, 4> kGridFont{16, 14, 12, 10};
// At a scaled size every non-grid text, whether 9 or 9.75 pt in the design, takes this one size,
// and the grid's 11.25 pt takes kGridFont.
constexpr std::array<double, 4> kTextFont{12, 11, 10, 8};

// Converts an index to size_t for std::array and vector access; every caller passes a non-negative
// value.
size_t at(int i) { return static_cast<size_t>(i); }

// Point size of a design font code. FDefault and FGothic9 both give 9; callers test for FNone
// before calling.
double designFont(int8_t f) {
  switch (f) {
    case FGothic975: return 9.75;
    case FGrid: return 11.25;
    default: return 9;
  }
}

// Only the two gothic codes take the fixed-pitch face; FDefault and FGrid take the proportional
// one.
const char* designFace(int8_t f) { return f == FGothic9 || f == FGothic975 ? kGothic : kPGothic; }

// Mutable lookup used while laying out: a linear search that throws std::out_of_range carrying the
// name, so a table entry that names no control aborts detailLayout instead of being skipped.
DetailControl& byName(DetailLayout& l, const std::string& name) {
  for (DetailControl& c : l.controls)
    if (c.name == name) return c;
  throw std::out_of_range(name);
}

// Appends the controls of one design row. With count n, element i moves i * stepX right and i *
// stepY down: lblLap(3) gets top 240 + 240 * 3 = 960 and keeps its design left, width and height.
void expand(const Design& d, std::vector<DetailControl>& out) {
  auto make = [&](const std::string& name, int i) {
    DetailControl c;
    c.name = name;
    c.parent = d.parent;
    c.kind = d.kind;
    // For lines the row's w and h hold x2 and y2, so both end points move by the step and the line
    // keeps its length.
    if (d.kind == K::Line)
      c.line = {d.l + d.stepX * i, d.t + d.stepY * i, d.w + d.stepX * i, d.h + d.stepY * i};
    else
      c.rect = {d.l + d.stepX * i, d.t + d.stepY * i, d.w, d.h};
    // Lines and pictures get no face and size 0, and a size of 0 later keeps them out of the font
    // replacement.
    c.face = d.font == FNone ? "" : designFace(d.font);
    c.fontSize = d.font == FNone ? 0 : designFont(d.font);
    c.text = d.text;
    out.push_back(std::move(c));
  };
  if (d.count == 0) {
    make(d.name, 0);
    return;
  }
  for (int i = 0; i < d.count; ++i) make(indexed(d.name, i), i);
}

}  // namespace

// Builds an element name of a control array; for example indexed("GW", 9) gives "GW(9)".
std::string indexed(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// Linear search that returns the first control with the name, or nullptr when there is none.
const DetailControl* DetailLayout::find(const std::string& name) const {
  for (const DetailControl& c : controls)
    if (c.name == name) return &c;
  return nullptr;
}

// Throwing counterpart of find for read-only callers.
const DetailControl& DetailLayout::operator[](const std::string& name) const {
  const DetailControl* c = find(name);
  if (!c) throw std::out_of_range(name);
  return *c;
}

// Looks up the window's factor for the size through sizeFactor from a five-entry table; size 4,
// the design, has factor 1.0.
double detailSizeRatio(int gamenSize) {
  static constexpr SizeFactors kFactors{1.357, 1.286, 1.144, 1.0, 0.929};
  return sizeFactor(kFactors, gamenSize);
}

// Lays out the window in three stages: the design list, scaling, then hand-set overrides. Because
// every override stage writes after scaling, a control named in a table ends with the table's
// numbers, not the scaled ones.
DetailLayout detailLayout(int gamenSize, int WakuW, int WakuH) {
  DetailLayout l;
  l.gamenSize = gamenSize;
  l.SizeRatio = detailSizeRatio(gamenSize);
  // Any size outside 1..5 leaves laidOut false; that layout keeps the design rectangles and fonts
  // and a fixed client size.
  l.laidOut = gamenSize >= 1 && gamenSize <= 5;
  // The grid first: the window's biggest array, painted by one widget.
  for (int i = 0; i < 280; ++i) {
    DetailControl c;
    c.name = indexed("Label1", i);
    c.kind = K::Grid;
    const GridRow& g = kGridDesign[0];
    c.rect = {g.left + g.pitchX * (i % 35), g.top + g.pitchY * (i / 35), g.width, g.height};
    c.face = kPGothic;
    c.fontSize = 11.25;
    l.controls.push_back(std::move(c));
  }
  // Expanded in table order, which puts each container before the controls it holds.
  for (const Design& d : kDesign) expand(d, l.controls);
  // The hidden ninth slow-kana label keeps its design place.
  {
    DetailControl c;
    c.name = "lblMojinarabi(8)";
    c.parent = "Frame3";
    // Top is 870 + 225 * 8 = 2670 twips. Being hidden, this label is also kept out of the scaling
    // loop below.
    c.rect = {270, 870 + 225 * 8, 360, 195};
    c.face = kGothic;
    c.fontSize = 9.75;
    c.hidden = true;
    l.controls.push_back(std::move(c));
  }
  // The word lists hold ten rows, of which the analysis fills eight: the two
  // below are never shown (the ninth would stand partly inside its frame).
  for (const char* n : {"GW", "lblGoodTime", "BW", "lblBadTime", "lblLoss"})
    for (int i = DetailRows; i < 10; ++i) byName(l, indexed(n, i)).hidden = true;
  // These three start hidden but are still scaled, and where a table names them they are
  // overwritten like visible controls.
  byName(l, "Picture3").hidden = true;
  byName(l, "Line10").hidden = true;
  byName(l, "Label31").hidden = true;

  // Outside 1..5 the client size is fixed, and the main window's size is never consulted.
  if (!l.laidOut) {
    l.clientWidth = 9840;
    l.clientHeight = 5715;
    return l;
  }
  const OuterSize outer = mainOuterSize(gamenSize, WakuW, WakuH);
  // The window has no menu bar and the desktop draws its frame: the main
  // window's outer size (its frame allowances included) is all client area.
  l.clientWidth = static_cast<int>(std::lround(outer.width));
  l.clientHeight = static_cast<int>(std::lround(outer.height));
  // Size 4 returns here with the design rectangles and fonts, so handSetRow is never asked for it.
  if (gamenSize == 4) return l;  // the design layout

  // The rule: the design times the factor, to the nearest pixel.
  const double r = l.SizeRatio;
  // Sizes 1, 2 and 3 map to index 0, 1 and 2 of every hand-set table, and size 5 maps to index 3.
  const size_t s = at(handSetRow(gamenSize));
  for (DetailControl& c : l.controls) {
    // The ninth slow-kana label is the only control left unscaled; the other hidden controls are
    // scaled like the rest.
    if (c.hidden && c.name == "lblMojinarabi(8)") continue;
    if (c.kind == K::Line) {
      c.line = {scaleTwips(c.line.x1, r), scaleTwips(c.line.y1, r), scaleTwips(c.line.x2, r),
                scaleTwips(c.line.y2, r)};
    } else {
      c.rect = scaleRect(c.rect, r);
    }
    // Every control with a non-zero design size takes the size's table value whatever its design
    // size was: at size 1 the grid becomes 16 pt and every other text 12 pt. Lines and pictures
    // keep 0.
    if (c.fontSize > 0) c.fontSize = c.kind == K::Grid ? kGridFont[s] : kTextFont[s];
  }

  // Arrays.
  const GridRow& g = kGrid[s];
  // Relies on the grid cells sitting at indices 0..279. At size 5 (index 3) Label1(36) gets left
  // 330 + 216 = 546 and top 240 + 225 = 465, replacing the scaled values.
  for (int i = 0; i < 280; ++i)  // the grid leads the list
    l.controls[at(i)].rect = {g.left + g.pitchX * (i % 35), g.top + g.pitchY * (i / 35), g.width,
                                            g.height};
  // The five eight-element arrays share one loop; for example Line1(2) at size 1 lies at y = 630 +
  // 330 * 2 = 1290 and runs from x 11715 to 450.
  for (int i = 0; i < 8; ++i) {
    const int y = kLine1Y[s] + kLine1Step[s] * i;
    byName(l, indexed("Line1", i)).line = {kLine1X1[s], y, kLine1X2[s], y};
    const ColumnArray& rk = kRekidai[s];
    byName(l, indexed("lblRekidai", i)).rect = {rk.left, rk.top + rk.step * i, rk.width, rk.height};
    const ColumnArray& lp = kLap[s];
    byName(l, indexed("lblLap", i)).rect = {lp.left, lp.top + lp.step * i, lp.width, lp.height};
    const RowArray& lv = kLabel27[s];
    byName(l, indexed("Label27", i)).rect = {lv.left + lv.step * i, lv.top, lv.width, lv.height};
    const ColumnArray& mj = kMojinarabi[s];
    byName(l, indexed("lblMojinarabi", i)).rect = {mj.left, mj.top + mj.step * i, mj.width, mj.height};
  }
  // All ten rows are placed, the two hidden ones included, so their rectangles follow the same row
  // pitch.
  for (const Column& col : kWordColumns)
    for (int i = 0; i < 10; ++i)
      byName(l, indexed(col.name, i)).rect = {col.leftWidth[s][0], kWordRows[s].top + kWordRows[s].step * i,
                                              col.leftWidth[s][1], kWordRows[s].height};
  // Containers and buttons.
  for (const Container& c : kContainers) byName(l, c.name).rect = c.rect[s];
  // Replaces Command2's whole rectangle, like the kContainers entries just before it.
  byName(l, "Command2").rect = kCommand2[s];
  // Departures from the rule.
  for (const TopShift& t : kTopShifts) byName(l, t.name).rect.top += t.delta[s];
  // These overrides change width, height or left, fields the top shifts leave alone, so Label17
  // keeps both its shifted top and its new left and width.
  byName(l, "Label6").rect.width = kLabel67Width[s];
  byName(l, "Label7").rect.width = kLabel67Width[s];
  byName(l, "Label5").rect.width = kLabel5Width[s];
  byName(l, "Label19").rect.height = kLabel19Height[s];
  byName(l, "Label17").rect.left = kLabel17Left[s];
  byName(l, "Label17").rect.width = kLabel17Width[s];
  // Line10 is vertical, so one x serves both ends; its y values stay as scaled.
  DetailLine& cursor = byName(l, "Line10").line;
  cursor.x1 = cursor.x2 = kLine10X[s];
  // At size 5 these seven labels get a fixed width of 570 twips; their left, top and height stay
  // as placed above.
  if (gamenSize == 5)
    for (const char* n : {"Label14", "Label32", "Label34(0)", "Label34(1)", "Label37", "Label43", "Label44"})
      byName(l, n).rect.width = 570;
  return l;
}

}  // namespace yomi
