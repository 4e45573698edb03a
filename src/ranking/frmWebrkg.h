#pragma once
// The ranking window: the overall list and a category list with their level
// histograms, the five-row position panel, the options and the score memo.
// Everything it shows comes from RankingView.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ranking/RankingView.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace yomi {

class frmLoad;
class TextListView;

class frmWebrkg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 9750;   // twips; never scaled
  static constexpr int kClientHeight = 4920;

  struct Options {
    std::filesystem::path folder;   // program folder (the memo lives there)
    int kategoriNo = 0;
    int32_t kategoriIro = 0x800000; // colour of the first progress squares
    std::string* lastCurrentLine = nullptr;  // SetteiStr(198)
    std::string* lastKanouLine = nullptr;    // SetteiStr(199)
    QRect mainFrame;                // main window, pixels (the loading display is centred on it)
  };

  // Loads with the loading display shown; `bytes` are the ranking file's.
  frmWebrkg(QWidget* parent, const Options& o, const std::string& rankingBytes, const UserValues& user);
  ~frmWebrkg() override;

  const RankingView& view() const { return *m_view; }
  TextListView* List1() const { return m_list1; }
  TextListView* List2() const { return m_list2; }
  QRadioButton* Option1(int k) const { return m_option1[static_cast<size_t>(k)]; }
  QRadioButton* Option2(int i) const { return m_option2[static_cast<size_t>(i)]; }
  QLabel* lblSuji(int k) const { return m_lblSuji[static_cast<size_t>(k)]; }
  QLabel* lblLvl(int k) const { return m_lblLvl[static_cast<size_t>(k)]; }
  QLabel* lblJunni(int k) const { return m_lblJunni[static_cast<size_t>(k)]; }
  QWidget* Picture1() const { return m_picture1; }
  QWidget* Picture2() const { return m_picture2; }
  QLabel* Label8() const { return m_label8; }
  QLabel* Label9() const { return m_label9; }
  int skippedLines() const { return m_view->data().skippedLines; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void buildWidgets();
  void buildLists();
  void buildOptions();
  void buildPositionPanel();
  void buildHistograms();
  void fillList1(frmLoad* load);
  void fillList2(frmLoad* load);
  void refresh();
  void drawModeHistogram();
  void placeMarker(QLabel* marker, const Histogram& h, int bar);
  void memoKey();
  void hoverAt(QPoint picture1Pixels);

  Options m_o;
  std::unique_ptr<RankingView> m_view;
  int m_shownCategory = -1;
  bool m_syncing = false;

  TextListView* m_list1 = nullptr;  // show the view's item texts
  TextListView* m_list2 = nullptr;
  QLabel* m_label2_1 = nullptr;   // List2's header bar
  QLabel* m_label3_7 = nullptr;   // category caption in it
  QLabel* m_refillCaption = nullptr;
  std::array<QFrame*, 20> m_refillSquares{};
  QFrame* m_frame1 = nullptr;
  QFrame* m_frame2 = nullptr;
  std::array<QRadioButton*, 4> m_option1{};
  std::array<QRadioButton*, 2> m_option2{};
  std::array<QLabel*, 5> m_lblSuji{}, m_lblLvl{}, m_lblJunni{};
  QPushButton* m_command1 = nullptr;
  QWidget* m_picture1 = nullptr;
  std::array<QLabel*, kBars> m_lblG{}, m_lblM{};
  std::array<QFrame*, 4> m_breakLines{};  // Line2, Line3 overall; Line4, Line5 category
  std::array<QLabel*, 10> m_label5{};     // captions under the bars
  QLabel* m_label7 = nullptr;             // overall marker
  QLabel* m_label11 = nullptr;            // category marker
  QWidget* m_picture2 = nullptr;
  QLabel* m_label8 = nullptr;
  QLabel* m_label9 = nullptr;
};

}  // namespace yomi
