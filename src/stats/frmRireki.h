#pragma once
// The practice record window: the day records in pages of fifteen days with
// the totals below. Reads "pastK.Log" once when it is made and pages from
// memory; F1..F4 page like the four picture buttons.
#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>

#include "common/PastDay.h"
#include "stats/PracticeRecord.h"
#include "stats/PracticeRecordLayout.h"

class QLabel;
class QPushButton;

namespace yomi {

class frmRireki : public QDialog {
  Q_OBJECT
 public:
  // Loads at once: lays itself out for gamenSize, creates a missing
  // "pastK.Log" empty, reads it and shows page 1. The opener places it.
  frmRireki(QWidget* parent, const std::filesystem::path& programFolder, int gamenSize, int WakuW, int WakuH);

  const RirekiState& state() const { return m_state; }
  const RirekiLayout& layout() const { return m_layout; }
  QPushButton* cmdKuri(int i) const { return m_cmdKuri[static_cast<size_t>(i)]; }
  QPushButton* Command1() const { return m_ok; }
  QLabel* label(const QString& objectName) const;  // "lblDate3", "lblTime2_5" (category 2, row 5), "Label12" ...

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeader();
  void buildRows();
  void buildTotals();
  void buildButtons();
  void JissekiHyouji(int start);
  void KuriButtonSettei();
  void page(RirekiPage cmd);
  QLabel* makeLabel(const ControlLayout& c, const char* family, const QString& name, Qt::Alignment align);

  PastTable m_past;
  RirekiState m_state;
  RirekiLayout m_layout;
  std::array<QLabel*, kRirekiRows> m_date{};
  std::array<std::array<QLabel*, kRirekiRows>, 4> m_time{}, m_level{}, m_count{};
  std::array<QLabel*, 2> m_bunshi{};
  std::array<QPushButton*, 4> m_cmdKuri{};
  QPushButton* m_ok = nullptr;
};

}  // namespace yomi
