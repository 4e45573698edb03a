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

// The keystroke cells around a miss, shown in the miss box.
TEST(CompactLayout, MissBoxCells) {
  const TwipRect box4{1005, 675, 825, 300};
  struct Case {
    int size, yomiPos;
    TwipRect box;
    std::vector<MissBoxCell> cells;
  } cases[] = {
      {4, 0, box4, {{0, {1305, 720, 240, 240}}, {1, {1545, 720, 240, 240}}}},  // nothing before the first
      {4, 140, box4, {{139, {1065, 720, 240, 240}}, {140, {1305, 720, 240, 240}}, {141, {1545, 720, 240, 240}}}},
      {4, 279, box4, {{278, {1065, 720, 240, 240}}, {279, {1305, 720, 240, 240}}}},  // nothing after the last
      {3, 5, {1125, 735, 945, 345}, {{4, {1185, 795, 285, 270}}, {5, {1470, 795, 285, 270}}, {6, {1755, 795, 285, 270}}}},
      {4, 280, box4, {}},
  };
  for (const auto& c : cases) {
    const TwipRect cell = c.size == 3 ? TwipRect{0, 0, 285, 270} : TwipRect{0, 0, 240, 240};
    EXPECT_EQ(missBoxCells(c.size, c.box, c.yomiPos, cell.width, cell.height), c.cells) << c.size << " " << c.yomiPos;
  }
  // At every size the three cells lie inside the box.
  const int cellSize[5][2] = {{330, 330}, {315, 315}, {285, 270}, {240, 240}, {225, 225}};
  for (int size = 1; size <= 5; ++size) {
    const TwipRect box = compactLayout(size, 150, 150, 0).missBox;
    for (const MissBoxCell& m : missBoxCells(size, box, 100, cellSize[size - 1][0], cellSize[size - 1][1])) {
      EXPECT_GE(m.rect.top, box.top) << size;
      EXPECT_LE(m.rect.top + m.rect.height, box.top + box.height) << size;
      EXPECT_LE(m.rect.left + m.rect.width, box.left + box.width) << size;
    }
  }
}
