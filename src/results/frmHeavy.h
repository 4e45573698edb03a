#pragma once
// The heavy-user window: the detail window's run beside the best, the 2nd to
// 9th best and the average of the 99 best of the category's whole history,
// with places and percentages. Fixed size, not scaled by the display size.
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "results/HeavyTable.h"

class QFrame;
class QLabel;
class QPushButton;

namespace yomi {

class frmHeavy : public QDialog {
  Q_OBJECT
 public:
  // src: what the detail window shows of its run. today dates the cache.
  frmHeavy(QWidget* parent, const std::filesystem::path& programFolder, int kategoriNo, const HeavySource& src,
           const Date& today = localNow().date);

  // Centres the window on `over` (the detail window) and shows it modally.
  static void openOver(QWidget* over, const std::filesystem::path& programFolder, int kategoriNo,
                       const HeavySource& src);

  const HeavyTable& table() const { return m_table; }
  bool loaded() const { return m_state == State::Loaded; }
  QPushButton* loadButton() const { return m_command1; }
  QPushButton* closeButton() const { return m_command2; }
  // A cell by its control name and index ("lblTimeB", 3).
  QLabel* cell(const char* name, int index) const;
  QLabel* header(int index) const { return m_headers[static_cast<size_t>(index)]; }
  QFrame* mark(int i) const { return m_marks[static_cast<size_t>(i)]; }
  // Tests: called at every yield of the load, before the mark is lit.
  void setYieldHook(std::function<void(int mark)> hook) { m_yieldHook = std::move(hook); }

 public slots:
  void Command1_Click();
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class State { Opened, Loading, Loaded };
  void showTable();
  bool comparisonKey(QKeyEvent* e);

  std::filesystem::path m_folder;
  int m_kategoriNo;
  Date m_today;
  std::vector<std::string> m_dayFiles;  // listed at opening
  HeavyTable m_table;
  HeavyLists m_lists;
  State m_state = State::Opened;
  bool m_closeAsked = false;
  std::function<void(int)> m_yieldHook;

  QFrame* m_picture1;
  QPushButton* m_command1;
  QPushButton* m_command2;
  QLabel* m_lblNo;
  std::array<QLabel*, 11> m_headers{};
  std::array<QFrame*, kHeavyMarks> m_marks{};
  struct Column {
    const char* name;
    std::array<HeavyCell, 11> HeavyTable::*cells;
    std::array<QLabel*, 11> labels{};
  };
  std::vector<Column> m_columns;
  std::array<QLabel*, 13> m_lblLap{};
};

}  // namespace yomi
