#pragma once
// The weak-word threshold dialog: how many seconds per keystroke a word may be
// slower than the best run before the weak-word list counts it.
#include "main/frmOptionBase.h"

class QLineEdit;

namespace yomi {

class frmNigaSettei : public frmOptionBase {
  Q_OBJECT
 public:
  frmNigaSettei(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height, float& sngNigateSec);
  QLineEdit* text1() const { return m_text1; }
  QLabel* hint() const { return m_label2; }

 protected:
  void SetteiKakutei() override;

 private:
  float& m_sngNigateSec;
  QLineEdit* m_text1;
  QLabel* m_label2;
};

}  // namespace yomi
