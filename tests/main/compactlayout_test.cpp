#include <gtest/gtest.h>

#include "main/CompactLayout.h"

using namespace yomi;

// The compact window at every display size, against the figures its rules give.
TEST(CompactLayout, EveryDisplaySize) {
  struct Case {
    int size, lampW, lampH;
    TwipRect clock;
    int boxLeft, boxTop;
    int lampLeft, lampTop;
    TwipRect firstSquare;
    int outerWidth, outerExtraHeight;
  } cases[] = {
      {1, 180, 210, {90, 840, 1110, 390}, 1305, 840, 3270, 1020, {4050, 840, 375, 90}, 7350, 1020},
      {2, 180, 195, {90, 810, 1035, 375}, 1230, 810, 2910, 990, {3690, 810, 375, 90}, 6990, 975},
      {3, 150, 165, {90, 735, 945, 345}, 1125, 735, 2760, 915, {3420, 735, 315, 90}, 6240, 870},
      {4, 135, 150, {90, 675, 825, 300}, 1005, 675, 2310, 825, {2910, 675, 285, 90}, 5490, 765},
      {5, 120, 135, {90, 645, 765, 285}, 930, 645, 2235, 795, {2775, 645, 255, 90}, 5115, 720},
  };
  const int wakuH = 810;
  for (const auto& c : cases) {
    CompactLayout l = compactLayout(c.size, c.lampW, c.lampH, wakuH);
    EXPECT_EQ(l.clock, c.clock) << c.size;
    EXPECT_EQ(l.ready, c.clock) << c.size;  // the READY button lies exactly over the clock
    EXPECT_EQ(l.missBox.left, c.boxLeft) << c.size;
    EXPECT_EQ(l.missBox.top, c.boxTop) << c.size;
    EXPECT_EQ(l.lamps[0].left, c.lampLeft) << c.size;
    EXPECT_EQ(l.lamps[0].top, c.lampTop) << c.size;
    EXPECT_EQ(l.lapSquares[0], c.firstSquare) << c.size;
    EXPECT_EQ(l.outerWidth, c.outerWidth) << c.size;
    EXPECT_EQ(l.outerHeight, wakuH + c.outerExtraHeight) << c.size;
    // The lamps end 15 twips inside the strip's right edge; the eighth square
    // ends exactly over the right edge of lamp 19.
    EXPECT_EQ(l.lamps[19].left + l.lamps[19].width + 15, l.strip.left + l.strip.width) << c.size;
    EXPECT_EQ(l.lapSquares[7].left + l.lapSquares[7].width, l.lamps[19].left + l.lamps[19].width) << c.size;
  }
  // At size 1 the letters stand at 75 while the current letter stays at 60.
  CompactLayout s1 = compactLayout(1, 180, 210, wakuH);
  EXPECT_EQ(s1.letters[0].top, 75);
  EXPECT_EQ(s1.letters[3].top, 60);
  EXPECT_EQ(s1.letters[14].left, 165 + 450 * 14);
}
