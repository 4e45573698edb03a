/*
 * Keeps the ranking window's selection state apart from the widgets. The constructor builds the
 * overall list and all four category lists without item texts and draws the overall histogram
 * once, then sets the category and the current position, which fills the panel. Clicks and option
 * changes call one another through selectList1 and selectList2. The ByCode flags make a click that
 * the code itself caused on a participant row stop there, and user rows reset them. key turns a
 * key into an option change, a display switch or an action for the window.
 */
#include "ranking/RankingView.h"

#include "common/Format.h"
#include "common/Level.h"
#include "ranking/RankingMemo.h"

namespace yomi {

namespace {

int findKind(const std::vector<RankRow>& rows, RowKind kind) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].kind == kind) return static_cast<int>(i);
  return -1;
}

// Name searches look at participants only: a participant may be called
// "Current" or "Kanou" like the user rows.
int findName(const std::vector<RankRow>& rows, const std::string& name) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].isUser() && rows[i].name == name) return static_cast<int>(i);
  return -1;
}

bool missingTime(float t) { return !(t > 0) || t > 998.0f; }

}  // namespace

RankingView::RankingView(RankingData data, const UserValues& user, int kategoriNo)
    : m_data(std::move(data)), m_user(user) {
  m_list1 = buildOverallList(m_data, m_user, false);
  m_overallHist = drawHistogram(m_list1.counts.c, false);
  for (int k = 0; k < 4; ++k) m_modeLists[static_cast<size_t>(k)] = buildModeList(m_data, k, m_user, false);
  // m_option1 starts at -1, so this always takes effect, with an out-of-range category falling
  // back to 0. With m_option2 still -1 and no selected name, the showSelected inside does nothing;
  // setOption2(0) then shows the current position.
  setOption1(kategoriNo >= 0 && kategoriNo <= 3 ? kategoriNo : 0);
  setOption2(0);
  // The memo lines read the user rows' levels, which the list builders filled above.
  m_currentLine = memoLine(m_data, m_user, RowKind::Current);
  m_kanouLine = memoLine(m_data, m_user, RowKind::Kanou);
}

std::string RankingView::list1Item(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= m_list1.ranks.size()) return {};
  const size_t r = static_cast<size_t>(row);
  return overallItem(m_data.SougouRank[r], m_list1.ranks[r], m_user);
}

std::string RankingView::modeListItem(int k, int row) const {
  if (k < 0 || k > 3) return {};
  const RankList& l = m_modeLists[static_cast<size_t>(k)];
  if (row < 0 || static_cast<size_t>(row) >= l.ranks.size()) return {};
  const size_t r = static_cast<size_t>(row);
  return modeItem(m_data.ModeRank[static_cast<size_t>(k)][r], k, l.ranks[r], m_user);
}

Histogram RankingView::modeHistogram() const { return drawHistogram(list2().counts.c, true); }

// A level naming no bar leaves m_markBar as it was; both lists share it, so such a row copies
// whichever bar was marked last, in either list, into its own marker.
void RankingView::markBar(const std::string& level) {
  const int b = levelBar(level);
  if (b >= 0) m_markBar = b;
}

void RankingView::selectList1(int item) {
  if (item == m_list1Index) return;
  m_list1Index = item;
  clickList1(item);
}

void RankingView::selectList2(int item) {
  if (item == m_list2Index) return;
  m_list2Index = item;
  clickList2(item);
}

void RankingView::setOption1(int k) {
  if (k == m_option1 || k < 0 || k > 3) return;
  m_option1 = k;
  m_modeKirikae = true;
  m_list2Index = -1;  // the refilled list has nothing selected
  showSelected();
  m_modeKirikae = false;
}

void RankingView::setOption2(int i) {
  if (i == m_option2 || i < 0 || i > 1) return;
  m_option2 = i;
  showPosition(i == 0 ? RowKind::Current : RowKind::Kanou);
}

void RankingView::clickList1(int item) {
  if (item < 0 || static_cast<size_t>(item) >= m_data.SougouRank.size()) return;
  m_list1Index = item;
  const RankRow& r = m_data.SougouRank[static_cast<size_t>(item)];
  markBar(r.level);
  m_label7Bar = m_markBar;
  // A user row switches the position option to its kind; setOption2 returns at once when that
  // option is already set, so clicking the row already shown ends here.
  if (r.isUser()) {
    setOption2(r.kind == RowKind::Current ? 0 : 1);
    m_list1ByCode = m_list2ByCode = false;
    return;
  }
  // The flag marks a selection made by code; it is spent here instead of starting another round.
  if (m_list1ByCode) {
    m_list1ByCode = false;
    return;
  }
  m_option2 = -1;
  m_selName = r.name;
  showSelected();
}

void RankingView::clickList2(int item) {
  const auto& rows = m_data.ModeRank[static_cast<size_t>(m_option1)];
  if (item < 0 || static_cast<size_t>(item) >= rows.size()) return;
  m_list2Index = item;
  const RankRow& r = rows[static_cast<size_t>(item)];
  markBar(r.level);
  m_label11Bar = m_markBar;
  if (r.isUser()) {
    setOption2(r.kind == RowKind::Current ? 0 : 1);
    m_list1ByCode = m_list2ByCode = false;
    return;
  }
  if (m_list2ByCode) {
    m_list2ByCode = false;
    return;
  }
  // The name's overall row is selected through selectList1, whose click handling fills the panel;
  // the selectList2 inside showSelected stops at once when List2 already stands on that row.
  m_option2 = -1;
  m_selName = r.name;
  const int j = findName(m_data.SougouRank, m_selName);
  if (j >= 0) selectList1(j);
}

void RankingView::showPosition(RowKind kind) {
  const bool cur = kind == RowKind::Current;
  // Both flags are set before the selections below so that the clicks they cause are not taken for
  // a participant choice; a user row reached resets them.
  m_list1ByCode = m_list2ByCode = true;
  const int r = findKind(m_data.SougouRank, kind);
  if (r >= 0) {
    selectList1(r);
    const int64_t points = cur ? m_user.CurPoint : m_user.KanouPoint;
    PanelRow& p = m_panel[0];
    p.value = std::to_string(points);
    p.colour = pointsColour(static_cast<double>(points));
    p.level = m_data.SougouRank[static_cast<size_t>(r)].level;
    p.rank = std::to_string(m_list1.ranks[static_cast<size_t>(r)]) + "位";
  }
  for (int c = 0; c < 4; ++c) {
    const size_t cu = static_cast<size_t>(c);
    const int row = findKind(m_data.ModeRank[cu], kind);
    if (row < 0) continue;
    // Only the shown category's list gets a selection; the other three fill just their panel rows.
    if (c == m_option1) selectList2(row);
    const float t = cur ? m_user.CurTime[cu] : m_user.KanouTime[cu];
    const bool none = missingTime(t);
    PanelRow& p = m_panel[cu + 1];
    p.value = timeValueText(t, !none, m_hensa, m_data.stats[cu], true);
    p.colour = timeColour(none ? 999.0 : t);
    p.level = GetLevel(t).LevelStr;
    p.rank = std::to_string(m_modeLists[cu].ranks[static_cast<size_t>(row)]) + "位";
  }
}

void RankingView::showSelected() {
  // With a position option set, List2 follows the user row of that kind; only when the category
  // has no such row does the name search below run.
  if (m_option2 == 0 || m_option2 == 1) {
    m_list2ByCode = true;
    const int row = findKind(m_data.ModeRank[static_cast<size_t>(m_option1)],
                             m_option2 == 0 ? RowKind::Current : RowKind::Kanou);
    if (row >= 0) {
      selectList2(row);
      return;
    }
  }
  if (m_selName.empty()) return;
  const int r = findName(m_data.ModeRank[static_cast<size_t>(m_option1)], m_selName);
  if (r >= 0) selectList2(r);
  // The overall panel row changes only for a participant selected in List1; otherwise it keeps
  // what it showed.
  if (m_list1Index >= 0 && !m_data.SougouRank[static_cast<size_t>(m_list1Index)].isUser()) {
    const RankRow& row = m_data.SougouRank[static_cast<size_t>(m_list1Index)];
    PanelRow& p = m_panel[0];
    p.value = row.value;
    p.colour = pointsColour(Val(row.value));
    p.level = row.level;
    p.rank = list1Item(m_list1Index).substr(0, 4) + "位";  // the item's right-aligned rank field (ASCII)
  }
  for (int c = 0; c < 4; ++c) {
    const size_t cu = static_cast<size_t>(c);
    PanelRow& p = m_panel[cu + 1];
    const int i = findName(m_data.ModeRank[cu], m_selName);
    if (i < 0) {
      p = PanelRow{"-", "", "", PanelColour::ButtonText};
      continue;
    }
    const RankRow& row = m_data.ModeRank[cu][static_cast<size_t>(i)];
    const double t = Val(row.value);
    // Participants without a time carry the text 999; the colour is still taken from the parsed
    // value.
    const bool none = row.value == "999";
    p.value = timeValueText(t, !none, m_hensa, m_data.stats[cu]);
    p.colour = timeColour(t);
    p.level = row.level;
    p.rank = std::to_string(m_modeLists[cu].ranks[static_cast<size_t>(i)]) + "位";
  }
}

// Redraws the panel after the deviation switch in the way it was last filled. The flags are reset
// afterwards because selectList1 returns early when the row is already selected, so showPosition
// can leave them set.
void RankingView::afterKeySwitch() {
  if (m_option2 == 0)
    showPosition(RowKind::Current);
  else if (m_option2 == 1)
    showPosition(RowKind::Kanou);
  else
    showSelected();
  m_list1ByCode = m_list2ByCode = false;
}

RankingView::KeyAction RankingView::key(int vk, int mask) {
  if (m_modeKirikae) return KeyAction::None;
  switch (vk) {
    // As virtual-key codes: Space or Enter closes, C and P pick the position, F2 toggles the
    // deviation display and F1 asks for the memo.
    case 32: case 13: return KeyAction::Close;
    case 67: setOption2(0); return KeyAction::Handled;
    case 80: setOption2(1); return KeyAction::Handled;
    case 113:
      m_hensa = !m_hensa;
      afterKeySwitch();
      return KeyAction::Handled;
    case 112: return KeyAction::Memo;
    default: break;
  }
  // Alt with 1..4 on the main row (49..52) or on the numeric pad (97..100) picks a category: Alt+3
  // gives 51 - 49 = 2.
  if (mask == 4) {
    int k = -1;
    if (vk >= 49 && vk <= 52) k = vk - 49;
    if (vk >= 97 && vk <= 100) k = vk - 97;
    if (k >= 0) {
      setOption1(k);
      return KeyAction::Handled;
    }
  }
  return KeyAction::None;
}

LvlTip showLvlTip(int x, int y, const LevelCounts& overall, const LevelCounts& mode) {
  LvlTip tip;
  const auto G = [](int k) { return barLeft(k, false); };
  const auto M = [](int k) { return barLeft(k, true); };
  // No tip outside the bars' height band, left of the overall bars, between the two histograms or
  // right of the category bars.
  if (y < 120 || y > 600) return tip;
  if (x < G(0)) return tip;
  if (x > G(38) + 90 && x < M(0)) return tip;
  if (x > M(38) + 90) return tip;
  // The gaps after bars 0, 10, 20 and 30, between the captioned groups, show no tip; a point in
  // any other gap counts for the bar to its left.
  for (int k : {30, 20, 10, 0})
    if (x >= M(k) + 75 && x < M(k + 1)) return tip;
  for (int k : {30, 20, 10, 0})
    if (x >= G(k) + 75 && x < G(k + 1)) return tip;
  tip.visible = true;
  const bool category = x >= M(0);
  // The two tip positions are kCategoryShift apart: 3060 + 4125 = 7185.
  tip.left = category ? 7185 : 3060;
  const LevelCounts& counts = category ? mode : overall;
  int bar = 0;
  // The highest bar whose left edge is at or left of x, so x up to 90 twips past bar 38's left
  // edge still counts as bar 38.
  for (int k = 38; k >= 0; --k) {
    if ((category ? M(k) : G(k)) <= x) {
      bar = k;
      break;
    }
  }
  tip.name = barName(bar, counts.zfPlus);
  tip.count = std::to_string(counts.c[static_cast<size_t>(bar)]) + "名";
  return tip;
}

MarkerPos markerPos(const Histogram& h, int bar) {
  // An out-of-range bar puts the marker over bar 0; an invisible bar is measured from the
  // baseline, so its marker stands at 600 - 150 = 450.
  if (bar < 0 || bar >= kBars) bar = 0;
  const BarGeom& b = h.bars[static_cast<size_t>(bar)];
  return {b.left, (b.visible ? b.top : kBarBase) - 150};
}

}  // namespace yomi
