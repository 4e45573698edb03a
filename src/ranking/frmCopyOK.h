#pragma once
// The confirmation after an entry was copied for a mailer started by hand.
#include <QDialog>

class QLabel;
class QPushButton;

namespace yomi {

class frmCopyOK : public QDialog {
  Q_OBJECT
 public:
  frmCopyOK(QWidget* parent, int gamenSize);
  QLabel* Label1() const { return m_label1; }

 private:
  QLabel* m_label1;
  QPushButton* m_command1;
};

}  // namespace yomi
