/*
 * Computes each control's rectangle, font size, text and colour in the practice record window for
 * a display size. Size-4 design values pass through a Scaler that multiplies positions by fx
 * across and fy down and scales fonts. Grid row tops and pitch instead come unscaled from a
 * per-size table. The outer size is taken from the main window's layout.
 */
#include "stats/PracticeRecordLayout.h"

#include "common/DisplaySize.h"
#include "common/Kategori.h"
#include "main/MainLayout.h"

namespace yomi {

namespace {

// Design (size 4) values, twips.
constexpr int kDateLeft = 240, kDateWidth = 1200;
constexpr int kCatLeft = 1560, kCatWidth = 1980;
constexpr int kHeaderTop = 300, kHeaderHeight = 600;
constexpr int kFrameTop = 900, kFrameHeight = 3720;
// Offsets inside each 1980-twip category column; the count box ends at 1440 + 465 = 1905, inside
// the column.
constexpr int kTimeIn = 150, kTimeWidth = 870;     // time cell: from the column's left edge
constexpr int kLevelIn = 1050, kLevelWidth = 360;  // level cell
constexpr int kCountIn = 1440, kCountWidth = 465;  // count box
constexpr int kRowHeight = 240, kCountHeight = 225;
constexpr int kFooterTop = 4680, kFooterHeight = 360;
constexpr int kBottomTop = 5130;

constexpr int32_t kWhite = 0xFFFFFF;

struct Rows {
  int firstTop, pitch, countFirstTop;
};
// One entry per display size, picked by sizeIndex: first row top, pitch and first count-box top,
// used as they are without scaling; the last entry sets the count boxes 15 twips above the rows.
constexpr std::array<Rows, 5> kRows{{{1275, 330, 1275}, {1260, 300, 1260}, {1125, 270, 1125}, {960, 240, 960},
                                      {900, 225, 885}}};

struct Scaler {
  int size;
  double fx, fy;
  ControlLayout operator()(TwipRect r, double font, const char* text = "", int32_t colour = 0,
                           bool bold = false) const {
    ControlLayout c;
    c.rect = {scaleTwips(r.left, fx), scaleTwips(r.top, fy), scaleTwips(r.width, fx), scaleTwips(r.height, fy)};
    // A font of 0 marks a control without its own text font, whose font size stays 0.
    c.fontSize = font > 0 ? scaledFontSize(font, size, fx) : 0;
    c.text = text;
    c.colour = colour;
    c.bold = bold;
    return c;
  }
};

}  // namespace

RirekiLayout rirekiLayout(int gamenSize, int WakuW, int WakuH) {
  // Any size outside the valid range is laid out as the design size 4.
  if (!isValidGamenSize(gamenSize)) gamenSize = 4;
  RirekiLayout l;
  l.gamenSize = gamenSize;
  l.fx = sizeRatio(gamenSize);
  // Only size 5 scales down by its own factor 0.929; other sizes use one factor both ways.
  l.fy = gamenSize == 5 ? 0.929 : l.fx;
  const OuterSize o = mainOuterSize(gamenSize, WakuW, WakuH);
  l.outerWidth = o.width;
  l.outerHeight = o.height;
  // The width loses the frame allowance WakuW while the height keeps the whole outer height, each
  // rounded to whole pixels.
  l.clientWidth = roundToPixel(o.width - WakuW);
  l.clientHeight = roundToPixel(o.height);
  const Scaler s{gamenSize, l.fx, l.fy};

  l.dateHeader = s({kDateLeft, kHeaderTop, kDateWidth, kHeaderHeight}, 0, "", 0x404040);
  l.dateCaption = s({kDateLeft, kHeaderTop + 180, kDateWidth, 240}, 9, "日付", kWhite);
  for (size_t c = 0; c < 4; ++c) {
    // Category columns follow each other every 1980 twips: 1560, 3540, 5520, 7500.
    const int left = kCatLeft + kCatWidth * static_cast<int>(c);
    l.catHeader[c] = s({left, kHeaderTop, kCatWidth, kHeaderHeight}, 0, "", kKategori[c].colour);
    l.catName[c] = s({left, kHeaderTop + 45, kCatWidth, 240}, 9, kKategori[c].name, kWhite, true);
    // Three captions per category, at c*3, c*3+1 and c*3+2.
    l.colCaption[c * 3] = s({left + kTimeIn, kHeaderTop + 330, kTimeWidth, 240}, 9, "Time", kWhite);
    l.colCaption[c * 3 + 1] = s({left + kLevelIn, kHeaderTop + 330, kLevelWidth, 240}, 9, "Lv", kWhite);
    l.colCaption[c * 3 + 2] = s({left + kCountIn, kHeaderTop + 330, kCountWidth, 240}, 9, "No", kWhite);
    l.catFrame[c] = s({left, kFrameTop, kCatWidth, kFrameHeight}, 0);
    l.sumFrame[c] = s({left, kFooterTop, kCatWidth, kFooterHeight}, 0);
    l.sumCaption[c] = s({left + 90, kFooterTop + 75, 960, 240}, 9, "通算回数");
    l.sumBox[c] = s({left + 1080, kFooterTop + 60, 810, 240}, 9.75);
  }
  l.dateFrame = s({kDateLeft, kFrameTop, kDateWidth, kFrameHeight}, 0);

  // Rows: their tops and pitch come from the size's own table.
  const Rows& rows = kRows[sizeIndex(gamenSize)];
  l.rowPitch = rows.pitch;
  const auto rowCell = [&](int left, int width, int height, double font, int top) {
    // Left, width and height scale as usual, but the top is replaced by the table's value for this
    // size.
    ControlLayout c = s({left, 0, width, height}, font);
    c.rect.top = top;
    return c;
  };
  l.date = rowCell(kDateLeft, kDateWidth, kRowHeight, 11.25, rows.firstTop);
  for (size_t c = 0; c < 4; ++c) {
    const int left = kCatLeft + kCatWidth * static_cast<int>(c);
    l.time[c] = rowCell(left + kTimeIn, kTimeWidth, kRowHeight, 11.25, rows.firstTop);
    l.level[c] = rowCell(left + kLevelIn, kLevelWidth, kRowHeight, 11.25, rows.firstTop);
    l.count[c] = rowCell(left + kCountIn, kCountWidth, kCountHeight, 9.75, rows.countFirstTop);
  }

  l.dayFrame = s({kDateLeft, kFooterTop, kDateWidth, kFooterHeight}, 0);
  l.dayCaption = s({kDateLeft + 60, kFooterTop + 75, 480, 240}, 9, "日数");
  l.dayBox = s({kDateLeft + 570, kFooterTop + 60, 570, 240}, 9.75);
  l.allCaption = s({kDateLeft, kBottomTop + 90, 1020, 240}, 9, "総通算回数");
  l.allBox = s({kDateLeft + 1050, kBottomTop + 30, 1110, 315}, 11.25);
  l.pageBox[0] = s({2760, kBottomTop + 45, 480, 285}, 11.25);
  l.pageSlash = s({3240, kBottomTop + 45, 210, 285}, 11.25, "/");
  l.pageBox[1] = s({3450, kBottomTop + 45, 480, 285}, 11.25);
  for (size_t b = 0; b < 4; ++b) l.cmdKuri[b] = s({4320 + 600 * static_cast<int>(b), kBottomTop, 540, 390}, 0);
  l.ok = s({8160, kBottomTop, 1320, 390}, 9, "OK");
  l.pictureSet = gamenSize == 1 ? 0 : gamenSize <= 3 ? 1 : gamenSize == 4 ? 2 : 3;
  return l;
}

}  // namespace yomi
