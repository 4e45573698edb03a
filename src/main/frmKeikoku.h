#pragma once
// The warning box that tells why a run was broken off.
#include <QDialog>
#include <QString>

#include "main/DialogLayout.h"

class QLabel;
class QPushButton;

namespace yomi {

class frmKeikoku : public QDialog {
  Q_OBJECT
 public:
  frmKeikoku(QWidget* parent, int gamenSize, bool compactMode, const MainWindowGeometry& main, const QString& text);
  QString text() const;
  QLabel* label() const { return m_label1; }
  QPushButton* okButton() const { return m_command1; }

 private:
  QLabel* m_label1;
  QPushButton* m_command1;
};

}  // namespace yomi
