/*
 * Tests RankingView, which holds an overall list, four per-category lists and a five-row panel
 * built from a fixture ranking and the user's own values. The tests check four things. The rows
 * shown must equal the items of buildOverallList and buildModeList. A click in either list must
 * select the matching row in the other list and refill the panel. Keys must toggle deviations,
 * switch category or ask to close. The RankingTip tests check the hover areas of the two level
 * histograms and where the marker sits over a bar.
 */
#include <gtest/gtest.h>

#include "common/Level.h"
#include "ranking/RankingFixture.h"
#include "ranking/RankingView.h"

using namespace yomi;

namespace {

// Overall: Aoi, Ben, Cho, ka, cu, Current(participant), Dan.
// Category 0: Aoi 35, ka, cu, Ben 50, Cho 50, Current 52, Dan 90.
// Category 2: Aoi, Ben, Cho, ka, cu, Current(999), Dan(999); Dan has no row in category 3.
RankingView makeView(int kategoriNo = 0) {
  // A fifth participant, Current, goes in at index 3, so Dan moves to index 4. Its second field is
  // "cu", which makes it look like a user row, and its category 2 time is "999".
  auto p = rankfix::fourPeople();
  p.insert(p.begin() + 3, rankfix::Person{"Current", "cu", "SS", {"52.000", "70.000", "999", "130.000"},
                                          {"XI", "SH", "-", "G"}});
  // Categories 0 to 2 list all five people, while category 3 lists only indexes 0 to 3. That
  // leaves Dan (index 4) without a row in category 3.
  const std::array<std::vector<int>, 4> order{{{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3}}};
  // The first set gives the user's time in each category and the second the reachable times. A
  // value of 999 reads as no time, which the panel shows as "-   秒".
  const UserValues u = rankfix::user({50.0f, 56.0f, 999.0f, 80.0f}, {45.0f, 55.5f, 999.0f, 999.0f});
  return RankingView(parseRanking(rankfix::csv("26.12.14", p, order), u), u, kategoriNo);
}

// Returns the index of the first row of the given kind, or -1 when there is none. Participant rows
// must also match by name, because several participants share that kind.
int rowOf(const std::vector<RankRow>& rows, RowKind kind, const std::string& name = "") {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kind && (kind != RowKind::Participant || rows[i].name == name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The rows a list shows on demand are the items the list builders make.
TEST(RankingView, RowsShownAreTheListItems) {
  const RankingView v = makeView(0);
  RankingData d = v.data();
  const std::vector<std::string> overall = buildOverallList(d, v.user()).items;
  ASSERT_EQ(v.list1Count(), static_cast<int>(overall.size()));
  for (int i = 0; i < v.list1Count(); ++i) EXPECT_EQ(v.list1Item(i), overall[static_cast<size_t>(i)]) << i;
  // An index one past the end returns an empty string rather than failing.
  EXPECT_EQ(v.list1Item(v.list1Count()), "");
  for (int k = 0; k < 4; ++k) {
    const std::vector<std::string> items = buildModeList(d, k, v.user()).items;
    ASSERT_EQ(v.modeList(k).ranks.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(v.modeListItem(k, static_cast<int>(i)), items[i]) << k;
  }
  // Category 4 is out of range, so it also returns an empty string.
  EXPECT_EQ(v.modeListItem(4, 0), "");
}

TEST(RankingView, OpensOnCurrentPosition) {
  RankingView v = makeView(0);
  const RankingData& d = v.data();
  EXPECT_EQ(v.option1(), 0);
  EXPECT_EQ(v.option2(), 0);
  // The view opens with the Current row selected in both the overall list and the category 0 list.
  EXPECT_EQ(v.list1Index(), rowOf(d.SougouRank, RowKind::Current));
  EXPECT_EQ(v.list2Index(), rowOf(d.ModeRank[0], RowKind::Current));
  EXPECT_EQ(v.label7Bar(), 0);  // overall level " -" names no bar
  EXPECT_EQ(v.label11Bar(), levelBar(GetLevel(50.0f).LevelStr));
  const auto& p = v.panel();
  EXPECT_EQ(p[0], (PanelRow{"788000", " -", "4位", PanelColour::ButtonText}));
  EXPECT_EQ(p[1], (PanelRow{"50.000秒", GetLevel(50.0f).LevelStr, "2位", PanelColour::Blue}));
  EXPECT_EQ(p[3], (PanelRow{"-   秒", "-", "4位", PanelColour::ButtonText}));  // no time
  EXPECT_EQ(p[4].rank, "4位");
  EXPECT_FALSE(v.currentLine().empty());
}

TEST(RankingView, ReachableItemInList2) {
  RankingView v = makeView(1);
  // Clicking the reachable row in list 2 sets option2 to 1 and selects the reachable row of the
  // overall list as well.
  v.clickList2(rowOf(v.data().ModeRank[1], RowKind::Kanou));
  EXPECT_EQ(v.option2(), 1);
  EXPECT_EQ(v.list1Index(), rowOf(v.data().SougouRank, RowKind::Kanou));
  EXPECT_EQ(v.panel()[0].value, "622500");
  EXPECT_EQ(v.panel()[1].value, "45.000秒");
  EXPECT_EQ(v.panel()[1].colour, PanelColour::Blue);
  EXPECT_EQ(v.panel()[2].value, "55.500秒");
  EXPECT_EQ(v.panel()[4], (PanelRow{"-   秒", "-", "5位", PanelColour::ButtonText}));  // reachable missing: last
}

TEST(RankingView, ParticipantFromList1) {
  RankingView v = makeView(0);
  v.clickList1(rowOf(v.data().SougouRank, RowKind::Participant, "Ben"));
  // Selecting a participant clears both option buttons (option2 is -1), and the same person is
  // then selected in list 2.
  EXPECT_EQ(v.option2(), -1);
  EXPECT_EQ(v.selName(), "Ben");
  EXPECT_EQ(v.list2Index(), rowOf(v.data().ModeRank[0], RowKind::Participant, "Ben"));
  // Ben's overall level XB maps to bar 30, the same bar the hover table labels "XB".
  EXPECT_EQ(v.label7Bar(), 30);
  EXPECT_EQ(v.label11Bar(), levelBar("XH"));
  const auto& p = v.panel();
  // The overall rank is padded ("   2位"), while the category ranks are not.
  EXPECT_EQ(p[0], (PanelRow{"800000", "XB", "   2位", PanelColour::ButtonText}));
  EXPECT_EQ(p[1], (PanelRow{"50.000秒", "XH", "2位", PanelColour::Blue}));  // tied with Cho and the user
  EXPECT_EQ(p[2], (PanelRow{"55.500秒", "XJ", "2位", PanelColour::Blue}));
  EXPECT_EQ(p[3], (PanelRow{"60.000秒", "SC", "2位", PanelColour::ButtonText}));

  // F2: deviations, colours kept, overall unchanged; F2 again: times.
  EXPECT_EQ(v.key(113, 0), RankingView::KeyAction::Handled);
  EXPECT_TRUE(v.hensaMode());
  EXPECT_EQ(v.panel()[0].value, "800000");
  EXPECT_NE(v.panel()[1].value.find("偏"), std::string::npos);
  EXPECT_EQ(v.panel()[1].colour, PanelColour::Blue);
  v.key(113, 0);
  EXPECT_EQ(v.panel()[1].value, "50.000秒");
}

TEST(RankingView, ParticipantWithoutRecordsAndMissingRows) {
  RankingView v = makeView(2);
  v.clickList2(rowOf(v.data().ModeRank[2], RowKind::Participant, "Dan"));
  EXPECT_EQ(v.list1Index(), rowOf(v.data().SougouRank, RowKind::Participant, "Dan"));
  const auto& p = v.panel();
  // Dan's "999" counts as no time, and it takes the same rank as Current's "999" in that category.
  EXPECT_EQ(p[3], (PanelRow{"-   秒", "-", "4位", PanelColour::ButtonText}));  // shares the "999" rank
  EXPECT_EQ(p[4], (PanelRow{"-", "", "", PanelColour::ButtonText}));        // no row in category 3
  v.key(113, 0);
  // In deviation mode a missing value keeps its dash and swaps the seconds suffix for "偏".
  EXPECT_EQ(v.panel()[3].value, "-   偏");

  // A participant named like a user row is a participant.
  v.clickList1(rowOf(v.data().SougouRank, RowKind::Participant, "Current"));
  EXPECT_EQ(v.option2(), -1);
  // For this participant the overall value shows its own "cu" field, not the user's score, which
  // proves the row is treated as a participant.
  EXPECT_EQ(v.panel()[0].value, "cu");
  EXPECT_EQ(v.list2Index(), rowOf(v.data().ModeRank[2], RowKind::Participant, "Current"));
}

TEST(RankingView, CategorySwitchKeepsTheState) {
  RankingView v = makeView(0);
  const auto positionPanel = v.panel();
  // Alt+3 (modifier 4) selects category index 2. The Current selection stays, so the panel does
  // not change.
  EXPECT_EQ(v.key(51, 4), RankingView::KeyAction::Handled);  // Alt+3
  EXPECT_EQ(v.option1(), 2);
  EXPECT_EQ(v.list2Index(), rowOf(v.data().ModeRank[2], RowKind::Current));
  EXPECT_EQ(v.panel(), positionPanel);
  EXPECT_EQ(v.label11Bar(), 0);  // the user's "-" in category 2

  v.clickList1(rowOf(v.data().SougouRank, RowKind::Participant, "Cho"));
  // Key 98 is keypad 2; with Alt alone it picks category index 1 just as the digit key does, and
  // the Cho selection carries over.
  v.key(98, 4);  // Alt + keypad 2
  EXPECT_EQ(v.option1(), 1);
  EXPECT_EQ(v.list2Index(), rowOf(v.data().ModeRank[1], RowKind::Participant, "Cho"));
  EXPECT_EQ(v.panel()[0].value, "800000");

  const auto before = v.panel();
  // Pressing Alt plus the digit of the category already shown changes nothing. With Ctrl added
  // (modifier 6) the key is not taken as a category switch.
  v.key(50, 4);  // already set: nothing
  v.key(50, 6);  // Ctrl+Alt+2: not Alt alone
  EXPECT_EQ(v.option1(), 1);
  EXPECT_EQ(v.panel(), before);
}

TEST(RankingView, Keys) {
  RankingView v = makeView(0);
  v.clickList1(rowOf(v.data().SougouRank, RowKind::Participant, "Aoi"));
  // Alt+P sets option2 to 1 and shows the reachable values; Ctrl+C then sets it back to 0 and the
  // current values.
  EXPECT_EQ(v.key(80, 4), RankingView::KeyAction::Handled);  // Alt+P
  EXPECT_EQ(v.option2(), 1);
  EXPECT_EQ(v.panel()[0].value, "622500");
  v.key(67, 2);  // Ctrl+C
  EXPECT_EQ(v.option2(), 0);
  EXPECT_EQ(v.panel()[0].value, "788000");
  EXPECT_EQ(v.key(32, 0), RankingView::KeyAction::Close);
  EXPECT_EQ(v.key(13, 0), RankingView::KeyAction::Close);
  EXPECT_EQ(v.key(112, 0), RankingView::KeyAction::Memo);

  // While list 2 is being refilled, every key returns None and no option or category changes.
  v.setModeKirikae(true);  // List2 being refilled
  for (int vk : {32, 13, 80, 113, 112}) EXPECT_EQ(v.key(vk, 0), RankingView::KeyAction::None);
  EXPECT_EQ(v.key(50, 4), RankingView::KeyAction::None);
  EXPECT_EQ(v.option1(), 0);
  EXPECT_EQ(v.option2(), 0);
}

TEST(RankingTip, HoverTable) {
  LevelCounts g, m;
  g.c[5] = 3;
  g.c[38] = 2;
  m.c[38] = 4;
  m.zfPlus = true;
  // G and M give the left edge of bar k in the first and the second histogram. In the cases below,
  // a tip shows for y from 120 to 600 inclusive. A bar's hover area can reach 15 twips past its
  // drawn width (G(5)+89 is still bar 5), but a group gap starts at +75. The last bar reaches +90,
  // and bar 38 of the second histogram reads "ZF+" because zfPlus is set.
  const auto G = [](int k) { return barLeft(k, false); };
  const auto M = [](int k) { return barLeft(k, true); };
  struct Case {
    int x, y;
    LvlTip tip;
  } cases[] = {
      {G(5), 300, {true, 3060, "F", "3名"}},
      {G(5) + 89, 300, {true, 3060, "F", "3名"}},  // the 15 twips right of a bar
      {G(6), 120, {true, 3060, "E", "0名"}},
      {G(6), 600, {true, 3060, "E", "0名"}},
      {G(6), 119, {}},
      {G(6), 601, {}},
      {G(0) + 74, 300, {true, 3060, "-", "0名"}},
      {G(0) + 75, 300, {}},  // first twip of a group gap
      {G(10) + 75, 300, {}},
      {G(30) + 74, 300, {true, 3060, "XB", "0名"}},
      {G(0) - 1, 300, {}},
      {G(38) + 90, 300, {true, 3060, "ZF", "2名"}},
      {G(38) + 91, 300, {}},  // between the histograms
      {M(0) - 1, 300, {}},
      {M(0), 300, {true, 7185, "-", "0名"}},
      {M(20) + 75, 300, {}},
      {M(38), 300, {true, 7185, "ZF+", "4名"}},
      {M(38) + 91, 300, {}},
  };
  // An empty LvlTip means no tip; each failure prints the x,y pair that produced it.
  for (const Case& c : cases) EXPECT_EQ(showLvlTip(c.x, c.y, g, m), c.tip) << c.x << "," << c.y;
}

TEST(RankingTip, MarkerOverBar) {
  std::array<int, kBars> c{};
  c[31] = 2;
  // Only bar 31 has participants (two). The histogram is drawn in the first position, since the
  // second argument is false.
  const Histogram h = drawHistogram(c, false);
  EXPECT_EQ(markerPos(h, 31).left, 3270);
  // A bar with people puts the marker above its top: 135 minus 150 gives -15.
  EXPECT_EQ(markerPos(h, 31).top, 135 - 150);
  // A bar with no participants puts the marker at 450, just above the baseline.
  EXPECT_EQ(markerPos(h, 5).top, 450);  // no participants: above the baseline
}
