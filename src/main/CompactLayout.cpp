/*
 * Works out the twip rectangles of the compact practice view for one screen size: a letter strip,
 * fifteen letter cells, a miss box, a clock and READY area, twenty lamps and eight lap squares,
 * and the outer size. The per-size measures come from a table indexed by sizeIndex. Each later
 * rectangle is placed from earlier ones, so the order of the steps matters. missBoxCells gives the
 * up to three cells shown in the miss box around a reading position.
 */
#include "main/CompactLayout.h"

#include "common/DisplaySize.h"

namespace yomi {

namespace {
struct Row {
  int stripW, stripH;
  int pitch, offset, top, letterW, letterH;
  double font;
  int currentTop;
  double clockFont, readyFont;
  int boxOffset, boxW, boxH;
};
constexpr std::array<Row, 5> kRows{{
    {7080, 630, 450, 165, 75, 450, 465, 20, 60, 16, 10, 300, 1110, 390},
    {6720, 600, 420, 150, 60, 420, 450, 18, 45, 16, 10, 270, 1035, 375},
    {5970, 525, 375, 135, 60, 375, 360, 16, 45, 14, 9, 225, 945, 345},
    {5220, 465, 330, 120, 45, 330, 345, 16, 30, 12, 8, 195, 825, 300},
    {4845, 435, 300, 105, 45, 300, 315, 14, 30, 11, 8, 165, 765, 285},
}};
}  // namespace

CompactLayout compactLayout(int gamenSize, int lampWidth, int lampHeight, int wakuH) {
  const Row& r = kRows[sizeIndex(gamenSize)];
  CompactLayout c;
  c.strip = {90, 90, r.stripW, r.stripH};
  for (int i = 0; i < 15; ++i) c.letters[static_cast<size_t>(i)] = {r.offset + r.pitch * i, r.top, r.letterW, r.letterH};
  // Letter 3 takes its own top instead of the one the other letters share.
  c.letters[3].top = r.currentTop;
  c.letterFont = r.font;
  c.clockFont = r.clockFont;
  c.readyFont = r.readyFont;

  // The clock, the miss box and the READY area all start 120 twips below the strip.
  const int clockTop = c.strip.top + c.strip.height + 120;
  c.missBox = {c.strip.left + c.letters[3].left - r.boxOffset, clockTop, r.boxW, r.boxH};
  c.clock = {c.strip.left, clockTop, r.boxW, r.boxH};

  // Twenty lamps at a pitch of lampWidth + 15 start (lampWidth + 15) x 20 left of the strip's
  // right edge, so the last ends 15 twips short of it. Their bottoms line up with the miss box's
  // bottom.
  c.lamps[0] = {c.strip.left + c.strip.width - (lampWidth + 15) * 20, c.missBox.top + c.missBox.height - lampHeight,
                lampWidth, lampHeight};
  for (size_t i = 1; i < 20; ++i)
    c.lamps[i] = {c.lamps[i - 1].left + lampWidth + 15, c.lamps[0].top, lampWidth, lampHeight};

  // Each lap square spans two lamps and the gap between them, starting at the fifth lamp's left
  // edge.
  c.lapSquares[0] = {c.lamps[4].left, c.missBox.top, 2 * lampWidth + 15, 90};
  for (size_t j = 1; j < 8; ++j)
    c.lapSquares[j] = {c.lapSquares[j - 1].left + c.lapSquares[0].width + 15, c.lapSquares[0].top,
                       c.lapSquares[0].width, 90};

  c.outerWidth = c.strip.width + 270;
  c.ready = {c.strip.left, c.clock.top, c.clock.width, c.clock.height};
  c.outerHeight = wakuH - 270 + c.ready.top + c.ready.height + 60;
  return c;
}

std::vector<MissBoxCell> missBoxCells(int gamenSize, const TwipRect& box, int yomiPos, int cellWidth, int cellHeight) {
  std::vector<MissBoxCell> out;
  // Positions outside 0..279 give no cells. At 0 the left cell is left out, and at 279 the right
  // one is, so those ends give two cells.
  if (yomiPos < 0 || yomiPos > 279) return out;
  // The taller cells of size 3 sit lower in the box.
  const int top = box.top + (gamenSize == 3 ? 60 : 45);
  const int missedLeft = box.left + 60 + cellWidth;
  if (yomiPos > 0) out.push_back({yomiPos - 1, {box.left + 60, top, cellWidth, cellHeight}});
  out.push_back({yomiPos, {missedLeft, top, cellWidth, cellHeight}});
  if (yomiPos < 279) out.push_back({yomiPos + 1, {missedLeft + cellWidth, top, cellWidth, cellHeight}});
  return out;
}

}  // namespace yomi
