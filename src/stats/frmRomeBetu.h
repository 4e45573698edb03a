#pragma once
// The per-kana statistics window: bar graphs of the mean keystroke time and
// miss time by vowel column, kana row and kana, over two pages of kana.
#include <QDialog>
#include <array>
#include <filesystem>

#include "stats/KanaStats.h"
#include "stats/KanaStatsLayout.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace yomi {

class UiStatBar;

class frmRomeBetu : public QDialog {
  Q_OBJECT
 public:
  // Reads the category's sample file (creating it empty when missing) and
  // shows page 1 in the time view. The opener sizes and places the window.
  frmRomeBetu(QWidget* parent, int gamenSize, int kategoriNo, const std::filesystem::path& folder);

  const RomeState& state() const { return m_state; }
  const RomeBetuView& view() const { return m_view; }
  QPushButton* button(RomeButton b) const;
  QLabel* Label1(int i) const { return m_label1[static_cast<size_t>(i)]; }
  // Vowel captions 0..4, row captions 10..24 (as the window names them).
  QLabel* Label2(int i) const;
  // Vowel values and bars 0..4, row values and bars 5..19.
  QLabel* lblTimeBoin(int i) const { return m_lblTimeBoin[static_cast<size_t>(i)]; }
  UiStatBar* GraphBoin(int i) const { return m_GraphBoin[static_cast<size_t>(i)]; }
  QLabel* lblRomaji(int s) const { return m_lblRomaji[static_cast<size_t>(s)]; }
  QLabel* lblRTime(int s) const { return m_lblRTime[static_cast<size_t>(s)]; }
  UiStatBar* speGraph(int s) const { return m_speGraph[static_cast<size_t>(s)]; }

 private:
  void onClick(RomeButton b);
  void showView();

  int m_gamenSize;
  int m_kategoriNo;
  RomeBetuLayout m_layout;
  KanaStats m_stats;
  RomeState m_state;
  RomeBetuView m_view;
  std::array<QLabel*, 3> m_label1{};
  std::array<QLabel*, 20> m_label2{};  // vowels 0..4, rows 5..19
  std::array<QLabel*, 20> m_lblTimeBoin{};
  std::array<UiStatBar*, 20> m_GraphBoin{};
  std::array<QLabel*, kKanaSlots> m_lblRomaji{}, m_lblRTime{};
  std::array<UiStatBar*, kKanaSlots> m_speGraph{};
  QPushButton *m_page1, *m_page2, *m_command3, *m_command2, *m_command1;
};

}  // namespace yomi
