#pragma once
// The one-line result bar of compact mode, over the top of the main window.
#include <QDialog>
#include <QString>
#include <array>

#include "main/DialogLayout.h"

class QLabel;
class QPushButton;

namespace yomi {

class frmDialog2 : public QDialog {
  Q_OBJECT
 public:
  // lbl2Text: the time text set by the rank-in ("Time: 50.000s").
  frmDialog2(QWidget* parent, int gamenSize, const MainWindowGeometry& main, const CompactResultTexts& texts,
             const QString& lbl2Text);
  QLabel* lbl(int i) const { return m_lbl[static_cast<size_t>(i)]; }
  QPushButton* okButton() const { return m_command1; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLabel*, 4> m_lbl{};
  QPushButton* m_command1;
};

}  // namespace yomi
