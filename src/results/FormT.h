#pragma once
// The top-15 table of the current category with its ten-entry strip (modal).
// It shows what TopTable computes and maps F1/F2/F3, its buttons, OK and its
// sweep timer onto TopTable's calls.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "common/TimeFile.h"
#include "results/TopTable.h"
#include "results/TopTableLayout.h"

class QLabel;
class QPushButton;
class QTimer;

namespace yomi {

class UiCellGrid;

class FormT : public QDialog {
  Q_OBJECT

 public:
  struct Options {
    int KategoriNo = 0;
    bool TopFromMenu = true;
    int RankInNo = 100;
    int gamenSize = 4;
    int WakuW = 0, WakuH = 0;
    bool ShousaiNashi = false;
  };
  // openDetail: shows the detail window of the run just finished over this
  // one (OK after a run when details follow every run); it returns once that
  // window has closed.
  FormT(QWidget* parent, const TimeTable& table, const Options& o, std::function<void(FormT&)> openDetail = {});
  ~FormT() override;

  const TopTable& table() const { return *m_table; }
  const TopTableLayout& layout() const { return m_layout; }
  // Column c's cell array (rank, name, time, level, laps 1..8, misses, date).
  UiCellGrid* column(int c) const { return m_columns[static_cast<size_t>(c)]; }
  QWidget* columnBox(int c) const { return m_boxes[static_cast<size_t>(c)]; }
  QLabel* label(const char* objectName) const;
  QLabel* entry(int i) const { return m_lblLap10[static_cast<size_t>(i)]; }
  QLabel* entryRank(int i) const { return m_label2[static_cast<size_t>(i)]; }
  QPushButton* okButton() const { return m_command1; }
  QPushButton* button(int n) const;  // Command2, 3 or 4
  QTimer* sweepTimer() const { return m_timer1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool handleKey(int key);
  void onOk();
  void showTable();
  void showStrip();
  void showRow(int r);
  // The window's parts, top to bottom: the title bar with F1, the column
  // headers and boxes, the strip with F2/F3, the point value and OK.
  void buildTitleBar();
  void buildColumns();
  void buildStrip();
  void buildPointAndOk();
  QLabel* makeLabel(const char* name, const TwipRect& r, const char* font, double points, bool bold = false);

  std::unique_ptr<TopTable> m_table;
  TopTableLayout m_layout;
  Options m_options;
  std::function<void(FormT&)> m_openDetail;

  std::array<QWidget*, kTopColumns> m_boxes{};
  std::array<UiCellGrid*, kTopColumns> m_columns{};
  std::array<QLabel*, kTopColumns> m_label6{};
  std::array<QLabel*, kStripEntries + 1> m_label2{};
  std::array<QLabel*, kStripEntries> m_lblLap10{};
  QLabel *m_label4_1 = nullptr, *m_label10 = nullptr, *m_label11 = nullptr, *m_label12 = nullptr,
         *m_label15 = nullptr;
  QPushButton *m_command1 = nullptr, *m_command2 = nullptr, *m_command3 = nullptr, *m_command4 = nullptr;
  QTimer* m_timer1 = nullptr;
};

}  // namespace yomi
