// What the practice screen shows besides the run's cells.
#include <gtest/gtest.h>

#include "common/Settings.h"
#include "main/MainMenu.h"
#include "main/MainView.h"
#include "main/Targets.h"

namespace yomi {
namespace {

TEST(MainView, VoicedMarksAreSmallerAtTheSmallerSizes) {
  struct Case {
    int size;
    const char* moji;
    int points;
    bool left;
  } cases[] = {
      {1, "゜", 16, false}, {2, "゛", 14, false}, {3, "゜", 14, true}, {3, "゛", 12, true},
      {4, "か", 11, false}, {5, "゛", 12, true},  {5, "_", 10, false},
  };
  for (const Case& c : cases) {
    const MojiCellFont f = mojiCellFont(c.size, c.moji);
    EXPECT_EQ(f.points, c.points) << c.size << c.moji;
    EXPECT_EQ(f.leftAligned, c.left) << c.size << c.moji;
  }
}

TEST(MainView, HiddenReadoutsTakeTheButtonFace) {
  Settings s;
  ReadyColours c = readyColours(2, s);
  EXPECT_EQ(c.kategoriIro, 0x4A4000);
  EXPECT_EQ(c.keikaFore, SysButtonText);
  EXPECT_EQ(c.lapBack, SysWindowBackground);
  s.Settei[KeikaTimeOff] = 1;
  s.Settei[LapTimeOff] = 1;
  s.Settei[MissNoOff] = -1;
  c = readyColours(2, s);
  EXPECT_EQ(c.keikaBack, SysButtonFace);
  EXPECT_EQ(c.keikaFore, SysButtonFace);
  EXPECT_EQ(c.lapFore, SysButtonFace);
  EXPECT_EQ(c.missFore, SysButtonFace);
}

TEST(MainView, PointerParkingAtReady) {
  // Window 100..700 wide, READY's bottom at 150, the lap panel's bottom at 400,
  // the client area's top at 120.
  struct Case {
    int x, y, expected;
  } cases[] = {
      {300, 200, 120},  // over the typing area: straight up
      {300, 150, -1},   // on READY's bottom edge
      {300, 140, -1},   // above it
      {300, 400, -1},   // on the panel's bottom edge
      {300, 450, -1},   // below it
      {100, 200, -1},   // on the window's left edge
      {700, 200, -1},
      {699, 399, 120},
  };
  for (const Case& c : cases) EXPECT_EQ(parkedPointerY(c.x, c.y, 100, 700, 150, 400, 120), c.expected) << c.x << "," << c.y;
}

TEST(MainView, TargetLevelsFallIntoTheirSubmenus) {
  // Every level of a group starts with its group's letter; A..J stand alone.
  const char group[] = {'Z', 'X', 'S'};
  for (int i = 0; i < kLevelTargetCount; ++i) {
    const char* level = levelTargets()[static_cast<size_t>(i)].level;
    const int g = targetLevelGroup(i);
    if (g >= 0)
      EXPECT_EQ(level[0], group[g]) << level;
    else
      EXPECT_EQ(level[1], '\0') << level;
  }
  EXPECT_EQ(targetLevelGroup(0), 0);    // ZS
  EXPECT_EQ(targetLevelGroup(10), 0);   // ZJ
  EXPECT_EQ(targetLevelGroup(11), 1);   // XX
  EXPECT_EQ(targetLevelGroup(22), 1);   // XJ
  EXPECT_EQ(targetLevelGroup(23), 2);   // SS
  EXPECT_EQ(targetLevelGroup(33), 2);   // SJ
  EXPECT_EQ(targetLevelGroup(34), -1);  // A
  EXPECT_EQ(targetLevelGroup(43), -1);  // J
}

}  // namespace
}  // namespace yomi
