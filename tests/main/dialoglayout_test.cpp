/*
 * Checks the dialog layout and text functions against figures worked out by hand: the result
 * dialog (texts by slot, geometry by display size, name rule, stars and sparkle), the compact
 * result bar, the warning box and the key guide. Every call gets the same main window geometry
 * from testMainWindow, so each expected position is that window's left, top, width, frame height
 * or row figures plus the dialog's own offsets. Each test only reads returned layout structs and
 * strings.
 */
#include <gtest/gtest.h>

#include "TestMainWindow.h"
#include "main/DialogLayout.h"

using namespace yomi;

namespace {
// The expected numbers below come from this geometry: left 1500, top 900, width 9960, wakuH 810,
// statusRowBottom 555, picture1 600 + 555, label6Top 5310.
MainWindowGeometry mainWindow() { return testMainWindow(); }
}  // namespace

// The slot is zero-based: untied, Label1 shows slot + 1 (slot 6 shows "7"); tied, it shows slot +
// 1 - douchakuSu (slot 7 with 3 tied shows "5", slot 15 with 1 shows "15").
TEST(ResultDialog, TextsBySlot) {
  struct Case {
    int slot;
    bool tie;
    int douchakuSu;
    const char* label3;
    const char* label1;
    const char* label2;
    bool nameAsked;
    StarMode stars;
    bool frame;
  } cases[] = {
      {100, false, 0, "残念でした。", "100", "位以内に入らず", false, StarMode::Hidden, true},
      {0, false, 0, "おめでとうございます", "", "新記録樹立！", true, StarMode::Blink200, false},
      {6, false, 0, "おめでとうございます", "7", "位にランクイン！", true, StarMode::Blink250, false},
      // A tie for place 1 has slot 1: the tie text, not the new-record text.
      {1, true, 1, "おめでとうございます", "1", "位タイ！！", true, StarMode::Blink250, false},
      {7, true, 3, "おめでとうございます", "5", "位タイ！！", true, StarMode::Blink250, false},
      {15, false, 0, "がんばってください", "16", "位でした。", false, StarMode::Steady, true},
      {15, true, 1, "がんばってください", "15", "位タイでした。", false, StarMode::Steady, true},
  };
  for (const auto& c : cases) {
    auto d = frmDialogLayout(4, c.slot, c.tie, c.douchakuSu, mainWindow());
    EXPECT_EQ(d.Label3.text, c.label3) << c.slot;
    // Label1's text is not checked for slot 0, where Label1 is hidden.
    if (c.slot != 0) {
      EXPECT_EQ(d.Label1.text, c.label1) << c.slot;
    }
    EXPECT_EQ(d.Label1.visible, c.slot != 0);
    EXPECT_EQ(d.Label2.text, c.label2) << c.slot;
    EXPECT_EQ(d.nameAsked, c.nameAsked) << c.slot;
    EXPECT_EQ(d.stars, c.stars) << c.slot;
    // In every case exactly one of Frame1 and Label4 is visible, Frame1 for the cases without a
    // name asked.
    EXPECT_EQ(d.Frame1.visible, c.frame) << c.slot;
    EXPECT_EQ(d.Label4.visible, !c.frame) << c.slot;
    EXPECT_EQ(d.sparkle, c.slot == 0);
  }
}

TEST(ResultDialog, GeometryPerSize) {
  // Size 3, new first place: "新記録樹立！" 120 x 1.138 twips left of its layout place.
  auto d3 = frmDialogLayout(3, 0, false, 0, mainWindow());
  // 120 x 1.138 = 136.56 rounds to 137, so Label2 starts at 958.
  EXPECT_EQ(d3.Label2.rect.left, 1095 - 137);
  EXPECT_EQ(d3.Label2.fontSize, 14);
  EXPECT_EQ(d3.Label1.fontSize, 16);
  // Centred on the main window, just below the status row.
  auto d4 = frmDialogLayout(4, 5, false, 0, mainWindow());
  EXPECT_EQ(d4.window.width, 6000);
  EXPECT_EQ(d4.window.height, 1845);
  // Centred across the main window: 1500 + 3960 / 2 = 3480; top 900 + 810 + 555 = 2265.
  EXPECT_EQ(d4.window.left, 1500 + (9960 - 6000) / 2);
  EXPECT_EQ(d4.window.top, 900 + 810 + 555);
  EXPECT_EQ(d4.Command1.rect, (TwipRect{4560, 1230, 1095, 375}));
  auto d1 = frmDialogLayout(1, 5, false, 0, mainWindow());
  EXPECT_EQ(d1.window.width, 8130);  // 6000 x 1.355
  EXPECT_EQ(d1.Command1.rect.left, 6195);  // 4560 x 1.357 = 6187.9, to the nearest pixel
  EXPECT_EQ(d1.Text1.fontSize, 14);
  // Not placed: the place moves right 60 x r.
  auto d5 = frmDialogLayout(5, 100, false, 0, mainWindow());
  // 360 x 0.929 = 334.44 rounded, plus 60 x 0.929 = 55.74 taken as 56.
  EXPECT_EQ(d5.Label1.rect.left, roundToPixel(360 * 0.929) + 56);
}

TEST(ResultDialog, NameRule) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"", true},
               {"123456789012", true},
               {"あいうえおか", true},     // six full-width characters: 12 bytes
               {"1234567890123", false},
               {"あいうえおかa", false},   // 13 bytes
               {"ｱｲｳｴｵｶｷｸｹｺｻｼ", true},   // half-width kana: one byte each
               {"a\"b", false},            // the settings file cannot hold a quote
               {"a\nb", false},
               {"😀", false}};
  // The limit is 12 bytes of the encoded name, not 12 characters, so twelve half-width kana pass
  // while six full-width kana and one more letter fail.
  for (const auto& c : cases) EXPECT_EQ(isValidRankInName(c.name), c.ok) << c.name;
}

TEST(ResultDialog, StarsAndSparkle) {
  // From 0 the colour starts at 15, then alternates between 15 and 1.
  EXPECT_EQ(nextStarColourIndex(0), 15);  // white first
  EXPECT_EQ(nextStarColourIndex(15), 1);
  EXPECT_EQ(nextStarColourIndex(1), 15);

  SparkleState s;
  // Size 4: strokes of 210 twips in steps of 30; the first stroke is black,
  // then the colours cycle 11, 14, 10, 13, 9, 12, 15.
  std::vector<int> strokeColours;
  // The first tick draws black, 30 twips outside the sparkle's corners 765..2370 and 930.
  SparklePoints first = sparkleTick(s, 4, 1.0);
  EXPECT_EQ(first.colourIndex, 0);
  EXPECT_EQ(first.x1, 765 - 30);
  EXPECT_EQ(first.x2, 2370 + 30);
  EXPECT_EQ(first.y1, 930 - 30);
  int last = 0;
  // Only colour changes are recorded, so the list ends with 11 again once the seven colours have
  // cycled.
  for (int tick = 0; tick < 7 * 8; ++tick) {
    SparklePoints p = sparkleTick(s, 4, 1.0);
    if (p.colourIndex != last) strokeColours.push_back(p.colourIndex);
    last = p.colourIndex;
  }
  EXPECT_EQ(strokeColours, (std::vector<int>{11, 14, 10, 13, 9, 12, 15, 11}));
  EXPECT_LT(s.ring, 240);
}

TEST(CompactResult, TextsAndLayout) {
  // The second argument is the zero-based slot: slot 6 reads "7 位", slot 0 reads as a new record
  // and slot 100 as unplaced; the first argument picks the category in the caption.
  auto t = frmDialog2Texts(3, 6, false, 0, "SB", "3");
  EXPECT_EQ(t.caption, "慣用句・ことわざ　成績");
  EXPECT_EQ(t.lbl1, "    7 位");
  EXPECT_EQ(t.lbl4, "Ms: 3");
  EXPECT_EQ(frmDialog2Texts(0, 0, false, 0, "", "0").lbl1, "新記録！");
  EXPECT_EQ(frmDialog2Texts(2, 100, false, 0, "", "12").lbl1, "100 位外");
  EXPECT_EQ(frmDialog2Texts(2, 100, false, 0, "", "12").caption, "漢　字　成績");

  CompactLabelSizes sizes;
  sizes.width = {1200, 1950, 0, 900};
  sizes.height = {225, 225, 0, 225};
  auto l = frmDialog2Layout(4, mainWindow(), sizes);
  // 1155 here, so the window is 810 - 300 + 1155 = 1665 twips high.
  const int client = 600 + 555;  // the bar reaches the bottom of the strip
  EXPECT_EQ(l.window, (TwipRect{1500, 900, 9960, 810 - 300 + client}));
  EXPECT_EQ(l.lbl[0].left, 240);
  // Labels are centred vertically, (1155 - 225) / 2 = 465, and set 240 twips apart.
  EXPECT_EQ(l.lbl[0].top, (client - 225) / 2);
  EXPECT_EQ(l.lbl[1].left, 240 + 1200 + 240);
  // lbl[2] was measured at width 0 yet is given 300 twips and raised 15.
  EXPECT_EQ(l.lbl[2], (TwipRect{240 + 1200 + 240 + 1950 + 240, (client - 225) / 2 - 15, 300, 225}));
  EXPECT_EQ(l.lbl[3].left, l.lbl[2].left + 300 + 240);
  // The button keeps 240 twips from the right edge: 9960 - 810 - 240 = 8910.
  EXPECT_EQ(l.Command1, (TwipRect{9960 - 810 - 240, (client - 330) / 2, 810, 330}));
}

TEST(Warning, TextsAndLayout) {
  // Zero gives the plain miss message, 99 the restart message, and values between name the limit.
  EXPECT_EQ(missLimitWarning(0), "無念！ミスです。全神経を集中してください。");
  EXPECT_EQ(missLimitWarning(5), "ミスの上限回数　5回を超えました。");
  EXPECT_EQ(missLimitWarning(98), "ミスの上限回数　98回を超えました。");
  EXPECT_EQ(missLimitWarning(99), "ミスが多過ぎます。始めからやり直してください。");

  auto n3 = frmKeikokuLayout(3, false, mainWindow());
  EXPECT_EQ(n3.Label1.left, 270);
  EXPECT_EQ(n3.Label1.top, 270);
  EXPECT_EQ(n3.Command1.top, 750);
  // Centred in the 5025-twip window: (5025 - 1245) / 2 = 1890.
  EXPECT_EQ(n3.Command1.left, (5025 - 1245) / 2);
  EXPECT_EQ(n3.window.height, 810 + 1170);
  EXPECT_EQ(n3.window.left, 1500 + (9960 - 5025) / 2);

  auto c1 = frmKeikokuLayout(1, true, mainWindow());
  auto n1 = frmKeikokuLayout(1, false, mainWindow());
  EXPECT_EQ(c1.labelFont, 12);
  EXPECT_EQ(c1.buttonFont, 11);
  EXPECT_EQ(n1.labelFont, 14);
  EXPECT_EQ(n1.buttonFont, 12);
  // The compact warning spans the whole main window.
  EXPECT_EQ(c1.window.left, 1500);
  EXPECT_EQ(c1.window.width, 9960);
  EXPECT_EQ(c1.Command1.left, 5985);
}

TEST(KeyGuide, LayoutAndColours) {
  auto g5 = keyGuideLayout(5, mainWindow());
  EXPECT_EQ(g5.clientWidth, 4635);
  // Key rows step 300 twips down from 120 and keys 300 across; row two, from key 13, starts at
  // 360.
  EXPECT_EQ(g5.keys[0], (TwipRect{240, 120, 270, 255}));
  EXPECT_EQ(g5.keys[12], (TwipRect{240 + 12 * 300, 120, 270, 255}));
  EXPECT_EQ(g5.keys[13], (TwipRect{360, 420, 270, 255}));
  EXPECT_EQ(g5.keys[47], (TwipRect{600 + 10 * 300, 1020, 270, 255}));
  EXPECT_EQ(g5.keys[50], (TwipRect{1800, 1320, 855, 255}));
  EXPECT_EQ(g5.keys[51], (TwipRect{4140, 120, 360, 255}));
  EXPECT_EQ(g5.fontSize[23], 9.75);
  EXPECT_EQ(g5.fontSize[0], 8.25);
  // Below the main window's lower rule, at its left.
  EXPECT_EQ(g5.window.left, 1500);
  // 900 + 810 + 5310 = 7020, just below the main window's lower rule.
  EXPECT_EQ(g5.window.top, 900 + 810 + 5310);
  // Size 2 has the window of size 1 with smaller keys and font.
  auto g1 = keyGuideLayout(1, mainWindow());
  auto g2 = keyGuideLayout(2, mainWindow());
  EXPECT_EQ(g1.window, g2.window);
  EXPECT_EQ(g1.keys[0].width, 360);
  EXPECT_EQ(g2.keys[0].width, 345);
  EXPECT_EQ(g2.fontSize[23], 11);

  EXPECT_EQ(keyFingerColour(0), 0xBAF0F3);
  EXPECT_EQ(keyFingerColour(29), 0xD3BA89);
  EXPECT_EQ(keyFingerColour(47), 0xCEADFC);
  // Keys 48 and 50 get -1, no finger colour; key 51 is white.
  EXPECT_EQ(keyFingerColour(48), -1);
  EXPECT_EQ(keyFingerColour(50), -1);
  EXPECT_EQ(keyFingerColour(51), 0xFFFFFF);
}
