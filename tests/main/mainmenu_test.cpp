// Menu rules, READY keys and window placement of the main window.
#include <gtest/gtest.h>

#include "common/KanaKey.h"
#include "common/ShousaiMode.h"
#include "main/MainMenu.h"

namespace yomi {
namespace {

using M = MenuId;

// One context is reused and only running is flipped, so each item is compared at READY and in a
// run under the same settings: all nine top menus are enabled at READY, and the five from
// mnuMokuhyou on turn off in a run.
TEST(MainMenu, RunDisablesFiveMenusAndKeepsFileAndCategory) {
  struct Case {
    MenuId id;
    bool atReady, inRun;
  } cases[] = {
      {M::mnuFile, true, true},       {M::mnuTrial, true, true},     {M::mnuKakuchouA, true, true},
      {M::mnuYarinaoshi, true, true}, {M::mnuMokuhyou, true, false}, {M::mnuShousai, true, false},
      {M::mnuOption, true, false},    {M::mnuSekai, true, false},    {M::mnuHelp, true, false},
  };
  MenuContext c;
  for (const Case& k : cases) {
    c.running = false;
    EXPECT_EQ(stateOf(menuStates(c), k.id).enabled, k.atReady) << static_cast<int>(k.id);
    c.running = true;
    EXPECT_EQ(stateOf(menuStates(c), k.id).enabled, k.inRun) << static_cast<int>(k.id);
  }
}

// With a default context every record item is disabled. Then hasTopRun enables the top-run items,
// and the four hasDetail flags, in the order last run, best, without misses, few misses, each
// enable a menu-bar item and its P twin together.
TEST(MainMenu, RecordItemsFollowTheCategorysFiles) {
  MenuContext c;
  MenuStates s = menuStates(c);
  for (MenuId id : {M::mnuTopL, M::mnuTop99, M::mnuRom, M::mnuTopLP, M::mnuTop99P, M::mnuKako10, M::mnuBest,
                    M::mnuNoMiss, M::mnuFewMiss, M::mnuKako10P, M::mnuBestP, M::mnuNoMissP, M::mnuFewMissP})
    EXPECT_FALSE(stateOf(s, id).enabled) << static_cast<int>(id);

  c.hasTopRun = true;
  c.hasDetail = {true, false, true, false};  // last run, best without misses
  s = menuStates(c);
  EXPECT_TRUE(stateOf(s, M::mnuTopL).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuRom).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuTop99P).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuKako10).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuKako10P).enabled);
  EXPECT_FALSE(stateOf(s, M::mnuBest).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuNoMiss).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuNoMissP).enabled);
  EXPECT_FALSE(stateOf(s, M::mnuFewMissP).enabled);
}

TEST(MainMenu, CaptionsAndChecksPerCategory) {
  const char* topL[] = {"基本常用語トップ15(&T)", "カタカナ語トップ15(&T)", "漢　字トップ15(&T)",
                        "慣用句・ことわざトップ15(&T)"};
  const char* top99[] = {"基本常用語トップ99出力(&Q)", "カタカナ語トップ99出力(&Q)", "漢　字トップ99出力(&Q)",
                         "慣用句・ことわざトップ99出力(&Q)"};
  MenuContext c;
  for (int k = 0; k < 4; ++k) {
    c.kategoriNo = k;
    const MenuStates s = menuStates(c);
    EXPECT_EQ(stateOf(s, M::mnuTopL).caption, topL[k]);
    EXPECT_EQ(stateOf(s, M::mnuTop99).caption, top99[k]);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(stateOf(s, kategoriItem(j)).checked, j == k);
      // The popup copies of the category items are found by offset from mnuKisoJouyouP, so the
      // test relies on those four ids being consecutive.
      EXPECT_EQ(stateOf(s, static_cast<MenuId>(static_cast<int>(M::mnuKisoJouyouP) + j)).checked, j == k);
    }
  }
}

TEST(MainMenu, SmallestSizeDisablesTheUnscaledViewers) {
  MenuContext c;
  c.rankingFile = true;
  for (int size = 1; size <= 5; ++size) {
    c.gamenSize = size;
    const MenuStates s = menuStates(c);
    // Only size 5 greys these viewers out, and exactly one size item is checked for each size.
    for (MenuId id : {M::mnuZenrireki, M::mnuKidou, M::mnuZenkoku}) EXPECT_EQ(stateOf(s, id).enabled, size != 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(stateOf(s, sizeItem(i)).checked, i == size);
    EXPECT_TRUE(stateOf(s, M::mnuRenJisseki).enabled);
  }
}

// Defaults hide the ranking entry, mnuz and the compact-mode entries. Turning on the ranking file,
// compact mode and the key guide shows them, hides the seven top menus and switches both captions.
TEST(MainMenu, VisibilityOfRankingAndCompactEntries) {
  MenuContext c;
  MenuStates s = menuStates(c);
  EXPECT_FALSE(stateOf(s, M::mnuZenkoku).visible);
  EXPECT_FALSE(stateOf(s, M::mnuz).visible);
  for (MenuId id : {M::mnucc, M::mnubb, M::mnudd, M::mnuee, M::mnuShousaiP, M::mnuhh, M::mnuSizeP})
    EXPECT_FALSE(stateOf(s, id).visible);
  EXPECT_TRUE(stateOf(s, M::mnuTimeb).visible);
  EXPECT_TRUE(stateOf(s, M::mnuNormal).visible);
  EXPECT_EQ(stateOf(s, M::mnuNormal).caption, "コンパクトモード(&C)        F2");
  EXPECT_EQ(stateOf(s, M::mnuGuid).caption, "キーのガイドを表示(&G)");

  c.rankingFile = true;
  c.compactMode = true;
  c.keyGuideShown = true;
  s = menuStates(c);
  EXPECT_TRUE(stateOf(s, M::mnuZenkoku).visible);
  EXPECT_TRUE(stateOf(s, M::mnuz).visible);
  for (MenuId id : {M::mnucc, M::mnubb, M::mnudd, M::mnuee, M::mnuShousaiP, M::mnuhh, M::mnuSizeP})
    EXPECT_TRUE(stateOf(s, id).visible);
  EXPECT_EQ(stateOf(s, M::mnuNormal).caption, "通常モード(&N)              F2");
  for (MenuId id : {M::mnuFile, M::mnuTrial, M::mnuMokuhyou, M::mnuShousai, M::mnuOption, M::mnuSekai, M::mnuHelp}) {
    EXPECT_FALSE(stateOf(s, id).visible);
    // menuStates({}) builds a default context, which shows every one of these top menus again.
    EXPECT_TRUE(stateOf(menuStates({}), id).visible);
  }
  EXPECT_EQ(stateOf(s, M::mnuGuid).caption, "キーのガイドを閉じる(&G)");
}

// Each setting ticks one item of its pair: blnEscHozon ticks mnuEscY, blnOtoNashi ticks mnuOtoN,
// blnAtoIkkai ticks mnuOnce and the mojiFont face ticks mnuFontA1.
TEST(MainMenu, RadioPairsCountdownAndFonts) {
  MenuContext c;
  c.blnEscHozon = true;
  c.blnOtoNashi = true;
  c.bytCountDown = 7;  // any other value starts at once
  c.mojiFont = "ＭＳ Ｐ明朝";
  c.blnAtoIkkai = true;
  const MenuStates s = menuStates(c);
  struct Case {
    MenuId id;
    bool checked;
  } cases[] = {
      {M::mnuEscY, true},   {M::mnuEscN, false},    {M::mnuOtoY, false},   {M::mnuOtoN, true},
      {M::mnuBigY, true},   {M::mnuBigN, false},    {M::mnuUwagaki, true}, {M::mnuHiduke, false},
      {M::mnu3, false},     {M::mnu0, true},        {M::mnuFontA0, false}, {M::mnuFontA1, true},
      {M::mnuConti, false}, {M::mnuOnce, true},
  };
  for (const Case& k : cases) EXPECT_EQ(stateOf(s, k.id).checked, k.checked) << static_cast<int>(k.id);
  // The font items of faces that cannot be shown stay greyed out.
  EXPECT_FALSE(stateOf(s, M::mnuFontA1).enabled);
  EXPECT_FALSE(stateOf(s, M::mnuFontA2).enabled);
  EXPECT_TRUE(stateOf(s, M::mnuFontA0).enabled);

  const int ticks[] = {4, 3, 2, 1, 1};
  // Setting values 0 to 4 map to 4, 3, 2, 1 and 1 countdown ticks, so the last two both count a
  // single tick.
  for (int b = 0; b < 5; ++b) EXPECT_EQ(countdownFromSetting(b).intCountDown, ticks[b]);
  EXPECT_EQ(countdownFromItem(M::mnu1).bytCountDown, 2);
  EXPECT_EQ(fontIndex("MS UI Gothic"), 2);
  EXPECT_EQ(fontIndex("Arial"), -1);
}

// A now earlier than start is taken as past midnight: 900 + 86400 - 85800 = 1500 s, shown as 25
// minutes. 3599.6 s shows as a full hour while 36059 s stays at 10:00, so a fraction of a second
// can carry a minute but leftover whole seconds are dropped.
TEST(MainMenu, ElapsedTimeCaption) {
  struct Case {
    double now, start;
    const char* caption;
  } cases[] = {
      {3900, 0, "01時間 05分 経過(&J)"},
      {15 * 60, 23 * 3600 + 50 * 60, "00時間 25分 経過(&J)"},  // midnight passed
      {3599.6, 0, "01時間 00分 経過(&J)"},
      {0, 0, "00時間 00分 経過(&J)"},
      {36000 + 59, 0, "10時間 00分 経過(&J)"},
  };
  for (const Case& c : cases) EXPECT_EQ(elapsedCaption(c.now, c.start), c.caption) << c.now;
}

// idleHotkey maps a key, modifier mask and mode to an action, its argument and the menu item named
// in needs. Ctrl+F1 to Ctrl+F4 choose categories 0 to 3 only in compact mode and not with Shift
// added; the Ctrl letters open a detail view whose argument is a ShousaiMode value, and a letter
// without Ctrl does nothing.
TEST(MainMenu, ReadyKeys) {
  struct Case {
    int key, mask;
    bool compact;
    IdleAction action;
    int arg;
    MenuId needs;
  } cases[] = {
      {vk::Apps, 0, false, IdleAction::PopupTimea, 0, M::None},
      {vk::F11, kMaskCtrl | kMaskShift, true, IdleAction::PopupTimea, 0, M::None},
      {vk::F2, 0, false, IdleAction::SwitchMode, 0, M::None},
      {vk::F2, kMaskShift, true, IdleAction::SwitchMode, 0, M::None},
      {vk::F2, kMaskCtrl, true, IdleAction::Kategori, 1, M::None},
      {vk::F2, kMaskCtrl, false, IdleAction::None, 0, M::None},  // normal mode: the menu bar serves
      {vk::F1, kMaskCtrl, true, IdleAction::Kategori, 0, M::None},
      {vk::F4, kMaskCtrl, true, IdleAction::Kategori, 3, M::None},
      {vk::F4, kMaskCtrl | kMaskShift, true, IdleAction::None, 0, M::None},
      {vk::F5, kMaskCtrl, true, IdleAction::Top99, 0, M::None},
      {vk::F5, kMaskShift, true, IdleAction::TopL, 0, M::mnuTopLP},
      {'S', kMaskCtrl, true, IdleAction::Detail, ShousaiLast, M::mnuKako10P},
      {'B', kMaskCtrl, true, IdleAction::Detail, ShousaiBest, M::mnuBestP},
      {'F', kMaskCtrl, true, IdleAction::Detail, ShousaiFewMiss, M::mnuFewMissP},
      {'O', kMaskCtrl, true, IdleAction::Detail, ShousaiNoMiss, M::mnuNoMissP},
      {'S', 0, true, IdleAction::None, 0, M::None},
      {vk::F6, kMaskAlt, true, IdleAction::Sougou, 0, M::None},
      {vk::F7, kMaskCtrl, true, IdleAction::RenJisseki, 0, M::None},
      {vk::F7, 0, false, IdleAction::None, 0, M::None},
  };
  for (const Case& c : cases) {
    const IdleHotkey h = idleHotkey(c.key, c.mask, c.compact);
    EXPECT_EQ(h.action, c.action) << c.key << "/" << c.mask;
    EXPECT_EQ(h.arg, c.arg) << c.key;
    EXPECT_EQ(h.needs, c.needs) << c.key;
  }
}

// placeAtCorner drops the fractions of the main window's corner (1500.7 to 1500), while
// placeCentred keeps them and adds half the spare size: (10000 - 4000) / 2 = 3000 across, (6000 -
// 2000) / 2 = 2000 down.
TEST(MainMenu, Placement) {
  const WinRect main{1500.7, 900.9, 10000, 6000};
  EXPECT_EQ(placeAtCorner(main, 3000, 2000), (WinRect{1500, 900, 3000, 2000}));
  EXPECT_EQ(placeCentred(main, 4000, 2000), (WinRect{1500.7 + 3000, 900.9 + 2000, 4000, 2000}));

  struct Case {
    WinRect in;
    WinRect out;
  } cases[] = {
      // near the bottom-right corner of a 24000 x 15000 screen
      {{20000, 12000, 9000, 6000}, {15000, 15000 - 6000 - 495, 9000, 6000}},
      {{100, 100, 9000, 6000}, {100, 100, 9000, 6000}},
      {{-300, -50, 9000, 6000}, {0, 0, 9000, 6000}},
      {{0, 500, 9000, 16000}, {0, 0, 9000, 16000}},  // taller than the screen
  };
  // keepOnScreen pulls a window back so its right edge meets the screen's, 24000 - 9000 = 15000,
  // and leaves 495 twips free at the bottom; negative positions clamp to 0 and a window taller
  // than the screen goes to the top.
  for (const Case& c : cases) EXPECT_EQ(keepOnScreen(c.in, 24000, 15000), c.out);
}

// The stored position is kept unless top is 0 or less, top leaves fewer than 480 twips above the
// screen's bottom, left lies 479 twips or less from the right edge, or fewer than 1020 twips of
// the window remain on screen. Any of these centres the window at ((24000 - 10000) / 2, (15000 -
// 6000) / 2) = (7000, 4500).
TEST(MainMenu, StartupPosition) {
  const double sw = 24000, sh = 15000, w = 10000, h = 6000;
  const WinRect centred{(sw - w) / 2, (sh - h) / 2, w, h};
  struct Case {
    int top, left;
    bool centre;
  } cases[] = {
      {0, 3000, true},              // Top 0 counts as unset
      {2000, 3000, false},
      {-15, 3000, true},
      {static_cast<int>(sh) - 479, 3000, true},
      {static_cast<int>(sh) - 480, 3000, false},
      {2000, static_cast<int>(sw) - 479, true},  // beyond the right edge
      {2000, 1020 - 10000 - 1, true},            // less than 1020 twips left on screen
      {2000, 1020 - 10000, false},
  };
  for (const Case& c : cases) {
    const WinRect r = startupPosition(c.top, c.left, sw, sh, w, h);
    if (c.centre)
      EXPECT_EQ(r, centred) << c.top << "," << c.left;
    else
      EXPECT_EQ(r, (WinRect{static_cast<double>(c.left), static_cast<double>(c.top), w, h}));
  }
}

// Separators are skipped, every other entry is counted by id, and each parent must be a submenu or
// a root. Each id below the last one before Count must then appear exactly once.
TEST(MainMenu, TreeHoldsEveryNamedItemOnce) {
  std::vector<int> seen(static_cast<size_t>(MenuId::Count), 0);
  for (const MenuEntry& e : menuTree()) {
    if (e.id == M::Separator) continue;
    ++seen[static_cast<size_t>(e.id)];
    if (e.parent != M::None) {
      const MenuKind pk = menuEntry(e.parent).kind;
      EXPECT_TRUE(pk == MenuKind::Submenu || pk == MenuKind::MenuBarRoot || pk == MenuKind::PopupRoot);
    }
  }
  for (size_t i = 0; i < seen.size() - 1; ++i) EXPECT_EQ(seen[i], 1) << "menu id " << i;
}

}  // namespace
}  // namespace yomi
