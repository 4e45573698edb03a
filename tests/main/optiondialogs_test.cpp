/*
 * Checks how the option dialogs parse typed values and where those dialogs and their controls sit
 * per display size. checkIndicatorStep and checkMissLimit each return an InputCheck and fill an
 * out-value; checkMissLimit is shown to leave that value untouched on any failed check. The layout
 * functions return a scale factor together with TwipRects for named controls.
 */
#include <gtest/gtest.h>

#include "main/OptionDialogs.h"

using namespace yomi;

// Accepted steps run from 0.1 to 2 and may omit the leading zero; 1.25 lies in that range yet is
// rejected, and a lone dot or a second dot is not a number.
TEST(OptionDialogs, LampStepCheck) {
  struct Case {
    const char* text;
    InputCheck check;
    float value;
  } cases[] = {{"0.5", InputCheck::Ok, 0.5f},         {"1.0", InputCheck::Ok, 1.0f},
               {"0.1", InputCheck::Ok, 0.1f},         {"2", InputCheck::Ok, 2.0f},
               {"2.0", InputCheck::Ok, 2.0f},         {".5", InputCheck::Ok, 0.5f},
               {"0", InputCheck::OutOfRange, 0},      {"0.05", InputCheck::OutOfRange, 0},
               {"1.25", InputCheck::OutOfRange, 0},   {"2.5", InputCheck::OutOfRange, 0},
               {"", InputCheck::NotNumber, 0},        {"abc", InputCheck::NotNumber, 0},
               {"1.2.", InputCheck::NotNumber, 0},    {".", InputCheck::NotNumber, 0}};
  for (const auto& c : cases) {
    float v = -1;
    EXPECT_EQ(checkIndicatorStep(c.text, v), c.check) << '"' << c.text << '"';
    if (c.check == InputCheck::Ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(indicatorText(0.5f), "0.5");
  EXPECT_EQ(indicatorText(1.0f), "1.0");
}

// .6 rounds to 1 and is accepted, but 1.5 is out of range, as are 100 and -1 outside 0 to 99.
TEST(OptionDialogs, MissLimitCheck) {
  struct Case {
    const char* text;
    InputCheck check;
    int32_t value;
  } cases[] = {{"0", InputCheck::Ok, 0},           {"99", InputCheck::Ok, 99},
               {"5", InputCheck::Ok, 5},           {".5", InputCheck::Ok, 0},  // half to even
               {".6", InputCheck::Ok, 1},          {"100", InputCheck::OutOfRange, 0},
               {"-1", InputCheck::OutOfRange, 0},  {"1.5", InputCheck::OutOfRange, 0},
               {"", InputCheck::NotNumber, 0},     {"x", InputCheck::NotNumber, 0}};
  for (const auto& c : cases) {
    int32_t v = -7;
    EXPECT_EQ(checkMissLimit(c.text, v), c.check) << '"' << c.text << '"';
    if (c.check == InputCheck::Ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    if (c.check != InputCheck::Ok) {
      EXPECT_EQ(v, -7) << "a failed check stores nothing";
    }
  }
}

TEST(OptionDialogs, PlacementAndLayouts) {
  MainWindowGeometry m;
  m.left = 1000;
  m.top = 600;
  m.wakuH = 810;
  // The dialog opens at the main window's left plus 4600 and its top plus wakuH less the last
  // argument, 600 + 810 - 30; its client width is 4575 scaled by 1.351 and rounded to a pixel.
  OptionWindow w = optionWindow(4575, 4665, 1.351, m, 30);
  EXPECT_EQ(w.top, 600 + 810 - 30);
  EXPECT_EQ(w.left, 1000 + 4600);
  EXPECT_EQ(w.clientWidth, roundToPixel(4575 * 1.351));

  auto i1 = frmIndicatorLayout(1);
  EXPECT_EQ(i1.factor, 1.351);
  EXPECT_EQ(i1.Text2.rect, (TwipRect{3660, 2295, 990, 360}));
  EXPECT_EQ(i1.Shape1[1].rect.left, 495 + 210);  // blue lamps step 210 at size 1
  EXPECT_EQ(i1.Shape1[5].rect.left, 495 + 195);  // yellow and red step 195
  EXPECT_EQ(frmIndicatorLayout(0).factor, 1.0);  // any other value: the design
  EXPECT_EQ(frmIndicatorLayout(4).Command2.rect, (TwipRect{3240, 4080, 975, 375}));

  EXPECT_EQ(frmKeikaTimeLayout(2).Frame[2].rect, (TwipRect{315, 2475, 3990, 855}));
  // frmKeikaTimeLayout and frmMissLayout scale size 5 by different factors, 0.925 and 0.933.
  EXPECT_EQ(frmKeikaTimeLayout(5).factor, 0.925);
  EXPECT_EQ(frmMissLayout(3).Check1.rect, (TwipRect{270, 1890, 4275, 285}));
  EXPECT_EQ(frmMissLayout(5).factor, 0.933);
}
