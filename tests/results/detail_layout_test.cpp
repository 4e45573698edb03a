/*
 * Checks the twip layout of the detail window at window sizes 1 to 5: size 4 keeps the design
 * rectangles, other sizes follow per-size tables or scale design values by a factor to the nearest
 * 15 twips, and sizes outside 1..5 keep the design size. The onClient helper turns a control's
 * rectangle, or a line's bounding box, into client coordinates by adding its parents' offsets,
 * which lets the last test keep every visible control inside the window.
 */
#include <gtest/gtest.h>

#include "main/MainLayout.h"
#include "results/DetailLayout.h"

using namespace yomi;

namespace {

// A control's rectangle on the window's client area.
TwipRect onClient(const DetailLayout& l, const DetailControl& c) {
  TwipRect r = c.rect;
  // A line's rectangle is the box spanned by its two ends, whichever way the line runs.
  if (c.kind == DetailKind::Line)
    r = {std::min(c.line.x1, c.line.x2), std::min(c.line.y1, c.line.y2), std::abs(c.line.x2 - c.line.x1),
         std::abs(c.line.y2 - c.line.y1)};
  // Offsets are added up the parent chain until a control with no parent, since each rectangle is
  // relative to its parent.
  for (std::string p = c.parent; !p.empty(); p = l[p].parent) {
    r.left += l[p].rect.left;
    r.top += l[p].rect.top;
  }
  return r;
}

}  // namespace

TEST(DetailLayout, DesignSizeSetsOnlyTheWindowSize) {
  // Size 4 is the design size: the grid keeps its 240-twip pitch, so Label1(279), column 34 of row
  // 7 (279 = 7 x 35 + 34), sits at 330 + 240 x 34.
  const DetailLayout d = detailLayout(4, 0, 345);
  const OuterSize o = mainOuterSize(4, 0, 345);
  EXPECT_EQ(d.clientWidth, 9840);
  // The height comes from the main window's outer size for the same arguments, not from the design
  // value.
  EXPECT_EQ(d.clientHeight, static_cast<int>(o.height));
  EXPECT_EQ(d["Label1(279)"].rect, (TwipRect{330 + 240 * 34, 240 + 240 * 7, 255, 225}));
  EXPECT_EQ(d["Frame5"].rect, (TwipRect{330, 2340, 7080, 2550}));
  EXPECT_EQ(d["Label17"].rect, (TwipRect{8070, 4680, 1440, 195}));
  EXPECT_EQ(d["Line10"].line, (DetailLine{4200, 165, 4200, 1505}));
  EXPECT_DOUBLE_EQ(d["Label1(0)"].fontSize, 11.25);
  EXPECT_DOUBLE_EQ(d["Label19"].fontSize, 9.75);
  EXPECT_DOUBLE_EQ(d["GW(0)"].fontSize, 9);
  // Outside 1..5: the stored design size, nothing moved.
  const DetailLayout odd = detailLayout(7, 0, 345);
  EXPECT_FALSE(odd.laidOut);
  EXPECT_DOUBLE_EQ(odd.SizeRatio, 1);
  EXPECT_EQ(odd.clientHeight, 5715);
  EXPECT_EQ(odd["Label17"].rect, d["Label17"].rect);
}

TEST(DetailLayout, TablesAndRuleHold) {
  struct Case {
    int size;
    const char* name;
    TwipRect rect;
  } cases[] = {
      {1, "Label1(34)", {465 + 321 * 34, 315, 330, 315}},
      {5, "Label1(35)", {330, 240 + 225, 225, 210}},
      {1, "Frame5", {450, 3150, 9615, 3465}},
      {3, "Picture2", {240, 345, 7605, 1935}},
      {2, "lblLap(7)", {11475, 315 + 315 * 7, 795, 315}},
      {5, "lblRekidai(1)", {8055, 255 + 225, 180, 165}},
      {1, "Label27(2)", {990 + 1065 * 2, 2805, 450, 330}},
      {3, "lblMojinarabi(7)", {315, 990 + 240 * 7, 405, 225}},
      {1, "lblLoss(9)", {3300, 750 + 330 * 9, 930, 270}},
      {5, "Command2", {6075, 4680, 810, 345}},
      // The rule: design x factor to the nearest 15 twips.
      {1, "lblTime", {240, 360, 960, 330}},
      // Hand-set departures.
      {1, "Label17", {10905, 6345 - 30, 1995, 270}},
      {3, "Label5", {9270, 4485 - 45, 1395, 210}},
      {5, "Label14", {420, 1140, 570, 225}},
  };
  // Each size is laid out afresh, so a case checks one size's table or rule independently of the
  // others.
  for (const Case& c : cases) {
    const DetailLayout l = detailLayout(c.size, 0, 345);
    EXPECT_EQ(l[c.name].rect, c.rect) << c.size << " " << c.name;
  }
  EXPECT_EQ(detailLayout(2, 0, 345)["Line10"].line.x1, 4470);
  EXPECT_EQ(detailLayout(2, 0, 345)["Line1(3)"].line, (DetailLine{10995, 600 + 315 * 3, 420, 600 + 315 * 3}));
  EXPECT_DOUBLE_EQ(detailLayout(1, 0, 345)["Label1(5)"].fontSize, 16);
  EXPECT_DOUBLE_EQ(detailLayout(5, 0, 345)["Label19"].fontSize, 8);
  // Size 3's scaling factor is 1.144.
  EXPECT_DOUBLE_EQ(detailLayout(3, 0, 345).SizeRatio, 1.144);
  // The hidden ninth slow kana keeps its design place.
  EXPECT_EQ(detailLayout(1, 0, 345)["lblMojinarabi(8)"].rect, detailLayout(4, 0, 345)["lblMojinarabi(8)"].rect);
  // The eighth stands inside its frame, a pixel above its lower edge, at every size.
  for (int size = 1; size <= 5; ++size) {
    const DetailLayout l = detailLayout(size, 0, 345);
    const TwipRect last = l["lblMojinarabi(7)"].rect;
    // The frame's own height bounds the label because the label's rectangle is relative to the
    // frame; the 15 twips leave the pixel gap.
    EXPECT_LE(last.top + last.height, l["Frame3"].rect.height - 15) << size;
  }
}

TEST(DetailLayout, WordListColumnsShareRows) {
  for (int size = 1; size <= 5; ++size) {
    const DetailLayout l = detailLayout(size, 0, 345);
    // Each of the ten word-list rows must line up across the good word, its time, the bad word,
    // its time and its loss.
    for (int i = 0; i < 10; ++i) {
      const TwipRect gw = l[indexed("GW", i)].rect;
      EXPECT_EQ(l[indexed("lblGoodTime", i)].rect.top, gw.top) << size;
      EXPECT_EQ(l[indexed("lblGoodTime", i)].rect.height, gw.height);
      for (const char* n : {"BW", "lblBadTime", "lblLoss"}) {
        EXPECT_EQ(l[indexed(n, i)].rect.top, gw.top) << size << n;
        EXPECT_EQ(l[indexed(n, i)].rect.height, gw.height);
      }
    }
  }
}

TEST(DetailLayout, EveryControlLiesInsideTheWindow) {
  for (int size = 1; size <= 5; ++size) {
    const DetailLayout l = detailLayout(size, 0, 345);
    for (const DetailControl& c : l.controls) {
      // Hidden controls may lie anywhere; visible ones are checked in client coordinates, with up
      // to 15 twips of overhang allowed on the right.
      if (c.hidden) continue;
      const TwipRect r = onClient(l, c);
      EXPECT_GE(r.left, 0) << size << " " << c.name;
      EXPECT_GE(r.top, 0) << size << " " << c.name;
      EXPECT_LE(r.left + r.width, l.clientWidth + 15) << size << " " << c.name;
      EXPECT_LE(r.top + r.height, l.clientHeight) << size << " " << c.name;
    }
    // The grid's last column ends left of the lap marks.
    EXPECT_LE(l["Label1(34)"].rect.left + l["Label1(34)"].rect.width, l["lblRekidai(0)"].rect.left) << size;
  }
}
