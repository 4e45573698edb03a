/*
 * Checks the weak-word window's layouts and its settings window's layouts, in twips, for sizes 1
 * to 5. Top-level controls must fit the window without overlapping each other, and child controls
 * must fit within their container's width and height. Chosen controls must also match hand-set
 * coordinates, widths and fonts. inside and overlap treat the right and bottom edges as exclusive.
 */
#include <gtest/gtest.h>

#include "weak/NigateLayout.h"

using namespace yomi;

namespace {
bool inside(const TwipRect& c, int width, int height) {
  // A control may end exactly on the window's edge: left 0 with width 9840 still fits a width of
  // 9840.
  return c.left >= 0 && c.top >= 0 && c.left + c.width <= width && c.top + c.height <= height;
}
bool overlap(const TwipRect& a, const TwipRect& b) {
  // Strict comparisons on both axes, so rectangles that only share an edge, such as left 0 width
  // 100 and left 100, do not overlap.
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}
}  // namespace

TEST(NigateLayout, EverySizeFitsItsWindowAndFrames) {
  // The window takes the main window's client size (9840 x 5430 design times the size's factor).
  const double mainFactor[] = {1.357, 1.286, 1.143, 1.0, 0.929};
  for (int size = 1; size <= 5; ++size) {
    const NigateLayout L = frmNigateLayout(size);
    const int w = scaleTwips(9840, mainFactor[size - 1]), h = scaleTwips(5430, mainFactor[size - 1]);
    const TwipRect top[] = {L.Frame2.rect, L.Label1.rect, L.fraRen.rect,  L.Command1.rect, L.Label6.rect,
                            L.Frame4.rect, L.Frame3.rect, L.Command3.rect, L.Command2.rect, L.Label11.rect};
    for (const TwipRect& r : top) EXPECT_TRUE(inside(r, w, h)) << size;
    for (size_t i = 0; i < std::size(top); ++i)
      for (size_t j = i + 1; j < std::size(top); ++j)
        EXPECT_FALSE(overlap(top[i], top[j])) << size << " " << i << " " << j;
    // Children are placed relative to their container, so they are checked against its width and
    // height starting from 0.
    EXPECT_TRUE(inside(L.List2.rect, L.Frame2.rect.width, L.Frame2.rect.height)) << size;
    EXPECT_TRUE(inside(L.Picture2.rect, L.fraRen.rect.width, L.fraRen.rect.height)) << size;
    EXPECT_TRUE(inside(L.lblMojinarabi[9].rect, L.Frame3.rect.width, L.Frame3.rect.height)) << size;
    EXPECT_TRUE(inside(L.lblKana[9].rect, L.Picture1.rect.width, L.Picture1.rect.height)) << size;
    // The list is never shorter than the factor makes it.
    EXPECT_GE(L.List2.rect.height, scaleTwips(4200, L.SizeRatio)) << size;
    EXPECT_EQ(L.Line1.y, scaleTwips(3270, L.SizeRatio)) << size;

    const NigaSetteiLayout S = frmNigaSetteiLayout(size);
    for (const NigateControl* c : {&S.Label1, &S.Frame1, &S.Command1, &S.Command2})
      EXPECT_TRUE(inside(c->rect, S.clientWidth, S.clientHeight)) << size;
    for (const NigateControl* c : {&S.Label2, &S.Label4, &S.Text1, &S.Label3})
      EXPECT_TRUE(inside(c->rect, S.Frame1.rect.width, S.Frame1.rect.height)) << size;
  }
}

TEST(NigateLayout, FactorsAndHandPlacedControls) {
  // Size 7 is outside 1 to 5 and must give the same Picture1 as size 4.
  const NigateLayout one = frmNigateLayout(1), four = frmNigateLayout(4), odd = frmNigateLayout(7);
  EXPECT_EQ(four.Picture1.rect, (TwipRect{240, 360, 2880, 375}));
  EXPECT_EQ(odd.Picture1.rect, four.Picture1.rect);
  EXPECT_EQ(one.Picture1.rect, (TwipRect{330, 495, 3915, 510}));
  // Some controls are placed by hand: Command2 sits 30 twips above its scaled top and lblNow is 45
  // wider, while Label12_1 is scaled plainly.
  EXPECT_EQ(one.Command2.rect.top, scaleTwips(4590, 1.357) - 30);
  EXPECT_EQ(one.lblNow.rect.width, scaleTwips(1200, 1.357) + 45);
  EXPECT_EQ(one.Label12_1.rect.width, scaleTwips(1200, 1.357));
  EXPECT_EQ(one.List2.font, 14);
  EXPECT_EQ(frmNigateLayout(5).lblMojinarabi[0].font, 10);
  // The settings window uses 1.287 for its client width but 1.286 for control positions, so both
  // factors are pinned.
  EXPECT_EQ(frmNigaSetteiLayout(2).clientWidth, scaleTwips(4575, 1.287));
  EXPECT_EQ(frmNigaSetteiLayout(2).Command2.rect.left, scaleTwips(3255, 1.286));
  EXPECT_EQ(frmNigaSetteiLayout(5).Label1.font, 8);
}
