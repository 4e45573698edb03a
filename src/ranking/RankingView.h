#pragma once
// The ranking window's selection logic without widgets: which items of the two
// lists are selected, which options are set, what the five panel rows show,
// where the two level markers stand and what the hover tip says.
//
// Selecting an item or setting an option from here runs its click handling at
// once and only when the selection really changes, so the chains between the
// two lists end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ranking/Ranking.h"
#include "ranking/RankingList.h"

namespace yomi {

class RankingView {
 public:
  enum class KeyAction : uint8_t { None, Handled, Close, Memo };

  // The load: the overall list, the main window's current category and the
  // current position.
  RankingView(RankingData data, const UserValues& user, int kategoriNo);

  const RankingData& data() const { return m_data; }
  const UserValues& user() const { return m_user; }
  // The lists' ranks and level counts (no items: a list shows the rows in
  // view, made by list1Item and modeListItem).
  const RankList& list1() const { return m_list1; }
  const RankList& list2() const { return m_modeLists[static_cast<size_t>(m_option1)]; }
  const RankList& modeList(int k) const { return m_modeLists[static_cast<size_t>(k)]; }
  int list1Count() const { return static_cast<int>(m_list1.ranks.size()); }
  // The text of a row of List1 or of category k's list; "" past the end.
  std::string list1Item(int row) const;
  std::string modeListItem(int k, int row) const;
  const Histogram& overallHistogram() const { return m_overallHist; }
  Histogram modeHistogram() const;
  int list1Index() const { return m_list1Index; }
  int list2Index() const { return m_list2Index; }
  int option1() const { return m_option1; }  // category 0..3
  int option2() const { return m_option2; }  // -1 none, 0 current, 1 reachable
  bool hensaMode() const { return m_hensa; }
  const std::array<PanelRow, 5>& panel() const { return m_panel; }
  int label7Bar() const { return m_label7Bar; }    // overall marker
  int label11Bar() const { return m_label11Bar; }  // category marker
  const std::string& selName() const { return m_selName; }
  const std::string& currentLine() const { return m_currentLine; }
  const std::string& kanouLine() const { return m_kanouLine; }

  // User clicks.
  void clickList1(int item);
  void clickList2(int item);
  void clickOption1(int k) { setOption1(k); }
  void clickOption2(int i) { setOption2(i); }
  // A key press (virtual-key code, modifier mask 1 Shift, 2 Ctrl, 4 Alt).
  KeyAction key(int vk, int mask);

  // On while the window refills List2: every key is ignored.
  void setModeKirikae(bool on) { m_modeKirikae = on; }
  bool modeKirikae() const { return m_modeKirikae; }

 private:
  void selectList1(int item);
  void selectList2(int item);
  void setOption1(int k);
  void setOption2(int i);
  void showPosition(RowKind kind);
  void showSelected();
  void markBar(const std::string& level);
  void afterKeySwitch();

  RankingData m_data;
  UserValues m_user;
  RankList m_list1;
  std::array<RankList, 4> m_modeLists;
  Histogram m_overallHist;
  std::array<PanelRow, 5> m_panel{};
  std::string m_selName;
  std::string m_currentLine, m_kanouLine;
  int m_markBar = 0;
  int m_label7Bar = 0, m_label11Bar = 0;
  int m_list1Index = -1, m_list2Index = -1;
  int m_option1 = -1, m_option2 = -1;
  bool m_list1ByCode = false, m_list2ByCode = false;
  bool m_modeKirikae = false;
  bool m_hensa = false;
};

// ---- hover tip ------------------------------------------------------------------
struct LvlTip {
  bool visible = false;
  int left = 0;          // 3060 over the overall bars, 7185 over the category bars
  std::string name;      // bar name
  std::string count;     // "n名"
  friend bool operator==(const LvlTip&, const LvlTip&) = default;
};
inline constexpr int kTipTop = 45;
// x, y in the histogram panel's twips.
LvlTip showLvlTip(int x, int y, const LevelCounts& overall, const LevelCounts& mode);
// Marker "v" over a bar: left edge of the bar, 150 twips above its top.
struct MarkerPos {
  int left = 0, top = 0;
};
MarkerPos markerPos(const Histogram& h, int bar);

}  // namespace yomi
