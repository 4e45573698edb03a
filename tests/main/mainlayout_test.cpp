// The practice screen's geometry per display size.
#include <gtest/gtest.h>

#include "main/MainLayout.h"
#include "main/MainView.h"
#include "main/RunEngine.h"

namespace yomi {
namespace {

// Each outer size is the frame allowance plus that size's factor-table extent, e.g. width 100 +
// 9840 at size 4; only size 3 carries a further 60 twips of height.
TEST(MainLayout, OuterSizeFollowsTheFactorTable) {
  struct Case {
    int size;
    double width, height;
  } cases[] = {
      {1, 100 + 13352.88, 300 + 7368.51}, {2, 100 + 12654.24, 300 + 6982.98},
      {3, 100 + 11247.12, 300 + 6206.49 + 60}, {4, 100 + 9840, 300 + 5430},
      {5, 100 + 9161.04, 300 + 5044.47},
  };
  for (const Case& c : cases) {
    const OuterSize o = mainOuterSize(c.size, 100, 300);
    EXPECT_NEAR(o.width, c.width, 1e-6) << c.size;
    EXPECT_NEAR(o.height, c.height, 1e-6) << c.size;
  }
}

// Expected cells are written as origin + pitch × column or row, e.g. moji 279 at column 34 of row
// 7 and kana 263 at column 43 of row 5, so a wrong pitch or origin shows up at the far end of each
// grid.
TEST(MainLayout, GridCellsSitWhereTheTablesPutThem) {
  struct Case {
    int size;
    TwipRect moji279, kana263, lamp19, lap7, big14;
  } cases[] = {
      {1, {360 + 326 * 34, 3930 + 330 * 7, 330, 330}, {405 + 285 * 43, 1275 + 330 * 5, 300, 300},
       {405 + 210 * 19, 3495, 180, 210}, {12015, 3930 + 330 * 7, 990, 330}, {165 + 450 * 14, 60, 450, 465}},
      {3, {315 + 273 * 34, 3315 + 270 * 7, 285, 270}, {345 + 240 * 43, 1080 + 270 * 5, 240, 255},
       {345 + 165 * 19, 2955, 150, 165}, {10110, 3315 + 270 * 7, 840, 270}, {135 + 375 * 14, 60, 375, 360}},
      {5, {255 + 222 * 34, 2685 + 225 * 7, 225, 225}, {285 + 195 * 43, 885 + 225 * 5, 195, 210},
       {285 + 135 * 19, 2400, 120, 135}, {8205, 2685 + 225 * 7, 690, 225}, {105 + 300 * 14, 45, 300, 315}},
  };
  for (const Case& c : cases) {
    const MainLayout l = mainLayout(c.size, 0);
    EXPECT_EQ(l.lblMoji[279], c.moji279) << c.size;
    EXPECT_EQ(l.lblKana[263], c.kana263) << c.size;
    EXPECT_EQ(l.Indicator[19], c.lamp19) << c.size;
    EXPECT_EQ(l.LapTime[7], c.lap7) << c.size;
    EXPECT_EQ(l.lblBig[14], c.big14) << c.size;
  }
}

TEST(MainLayout, CategoryCaptionIsCentredOnTheOuterWidth) {
  // Size 1 with a frame allowance of 120: W = 13472.88, (W - 4200) / 2.
  EXPECT_EQ(mainLayout(1, 120).Label7.r.left, 4636);
  // At size 4 the caption centres 2850 twips across the 9840-twip width: (9840 - 2850) / 2 = 3495.
  EXPECT_EQ(mainLayout(4, 0).Label7.r.left, (9840 - 2850) / 2);
}

TEST(MainLayout, CurrentStripLetterAndSpareCells) {
  const int spareTop[] = {7980, 7560, 6720, 5880, 5880};
  for (int size = 1; size <= 5; ++size) {
    const MainLayout l = mainLayout(size, 0);
    // Level with its neighbours at size 1, 15 twips higher at the others.
    EXPECT_EQ(l.lblBig[2].top - l.lblBig[3].top, size == 1 ? 0 : 15) << size;
    // Kana cells 264 to 280 are spares: they sit at a fixed top per size, at or below the client
    // height, so they are never visible.
    for (int n = 264; n <= 280; ++n) {
      EXPECT_EQ(l.lblKana[static_cast<size_t>(n)].top, spareTop[size - 1]);
      EXPECT_GE(l.lblKana[static_cast<size_t>(n)].top, l.client.height) << "spare cell shows at size " << size;
    }
  }
  EXPECT_EQ(mainLayout(2, 0).Shape1[0].height, 1860);
  EXPECT_EQ(mainLayout(2, 0).Shape1[1].height, 1845);
}

// Only the used cells are checked, moji 0 to 279 and kana 0 to 263, since the spare kana cells lie
// below the client area.
TEST(MainLayout, TypingCellsLieInsideTheClientArea) {
  for (int size = 1; size <= 5; ++size) {
    const MainLayout l = mainLayout(size, 0);
    auto inside = [&](const TwipRect& r) {
      return r.left >= 0 && r.top >= 0 && r.left + r.width <= l.client.width && r.top + r.height <= l.client.height;
    };
    for (int i = 0; i < 280; ++i) EXPECT_TRUE(inside(l.lblMoji[static_cast<size_t>(i)])) << size << " moji " << i;
    for (int i = 0; i < 264; ++i) EXPECT_TRUE(inside(l.lblKana[static_cast<size_t>(i)])) << size << " kana " << i;
    EXPECT_TRUE(inside(l.Picture1)) << size;
    EXPECT_TRUE(inside(l.Start.r)) << size;
  }
}

TEST(MainLayout, SizeOutsideTheTableFallsBackToTheDesign) {
  // mainGeometry returns a reference, so equal addresses show that sizes 0 and 9 reuse the size 4
  // table itself.
  EXPECT_EQ(&mainGeometry(0), &mainGeometry(4));
  EXPECT_EQ(&mainGeometry(9), &mainGeometry(4));
}

TEST(MainLayout, DialogGeometryOfTheMainWindow) {
  const MainWindowGeometry g = mainWindowGeometry(1, 1500, 600, 120, 900, 5415);
  EXPECT_EQ(g.width, 13473);   // 120 + 13352.88
  EXPECT_EQ(g.height, 8269);   // 900 + 7368.51
  EXPECT_EQ(g.statusRowBottom, 3810);  // the verdict's bottom, below the lamps' 3705
  EXPECT_EQ(g.picture1Height, 630);
  EXPECT_EQ(g.label6Top, 6840);
}

TEST(MainLayout, StripMovesUpToItsLimitPerSize) {
  // From its READY top the strip moves one step per tick while above the
  // limit, and never past the step that reaches it.
  for (int size = 1; size <= 5; ++size) {
    const StripScroll sc = stripScroll(size);
    int top = picture1ReadyTop(size);
    int ticks = 0;
    // Steps until stripTopAfterTick stops changing the top; the 1000-tick cap keeps a strip that
    // never settles from looping forever.
    for (int next = stripTopAfterTick(top, size); next != top; next = stripTopAfterTick(top, size)) {
      EXPECT_EQ(top - next, sc.step) << size;
      top = next;
      ASSERT_LT(++ticks, 1000) << size;
    }
    EXPECT_LE(top, sc.limit) << size;
    // Together with the line above this pins the resting top: it is at or under the limit, while
    // the position one step before it was still above.
    EXPECT_GT(top + sc.step, sc.limit) << size;
    EXPECT_GT(ticks, 0) << size;
  }
}

}  // namespace
}  // namespace yomi
