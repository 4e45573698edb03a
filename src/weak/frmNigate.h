#pragma once
// The weak-word window: the category's slowest words, the selected word's
// figures, the kana to watch, and the drill area.
#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "common/Poor.h"
#include "common/Shared.h"
#include "weak/NigateDrill.h"
#include "weak/NigateLayout.h"
#include "weak/NigateList.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace yomi {

class frmNigate : public QDialog {
  Q_OBJECT
 public:
  // lists: the word lists (null: the built-in ones).
  frmNigate(QWidget* parent, SharedState& shared, const WordList* lists = nullptr);

  QListWidget* List2() const { return m_list2; }
  QLabel* label(const char* name) const;  // by object name: "Label1", "lblNow", "Label12_0", "lblMojinarabi3" ...
  QPushButton* Command1() const { return m_command1; }
  QPushButton* Command2() const { return m_command2; }
  QPushButton* Command3() const { return m_command3; }
  const NigateList& list() const { return m_list; }
  int SelNo() const { return m_selNo; }
  float TopSecPerKey() const { return m_topSecPerKey; }
  double SizeRatio() const { return m_layout.SizeRatio; }
  const NigateDrill& drill() const { return m_drill; }
  QWidget* Picture1() const { return m_picture1; }
  QLabel* lblKana(int i) const { return m_lblKana[static_cast<size_t>(i)]; }
  QLabel* lblAlfa(int i) const { return m_lblAlfa[static_cast<size_t>(i)]; }
  // The clock of the drill (ms); tests replace it.
  void setClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }
  // One tick of Timer1 (tests call it instead of waiting).
  void Timer1_Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void buildWidgets();
  void buildWordList();
  void buildDrillArea();
  void buildSpeedPanel();
  void MakeNigateList();
  void showKanaToWatch();
  void showSelection(int row);
  void idleLook();
  void prepare(int row);
  void Command1_Click();
  void Command3_Click();
  void paintRows();
  void NigateTimeOver();
  void mastered();
  QColor inkColour(DrillInk ink) const;

  SharedState& m_shared;
  const WordList* m_lists;
  int m_kategoriNo;
  NigateLayout m_layout;
  PoorTable m_poor;  // the records read at the last build
  NigateList m_list;
  float m_bestTotal = 0;
  float m_topSecPerKey = 0;
  int m_selNo = 0;
  NigateDrill m_drill;
  DrillOptions m_options;
  std::function<int64_t()> m_clock;
  QTimer* m_timer1 = nullptr;

  QGroupBox* m_frame2 = nullptr;
  QListWidget* m_list2 = nullptr;
  QLabel* m_label1 = nullptr;
  QGroupBox* m_fraRen = nullptr;
  QWidget* m_picture1 = nullptr;
  QWidget* m_picture2 = nullptr;
  std::array<QLabel*, 10> m_lblKana{};
  std::array<QLabel*, 10> m_lblAlfa{};
  QPushButton* m_command1 = nullptr;
  QPushButton* m_command2 = nullptr;
  QPushButton* m_command3 = nullptr;
  QLabel* m_lblLimit = nullptr;
  QLabel* m_lblNow = nullptr;
  QLabel* m_lblMoku = nullptr;
  QLabel* m_lblMiss = nullptr;
  QLabel* m_label12_0 = nullptr;
  QLabel* m_label12_1 = nullptr;
  QLabel* m_label16 = nullptr;
  std::array<QLabel*, 10> m_lblMojinarabi{};
};

}  // namespace yomi
