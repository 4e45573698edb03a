#pragma once
// Target-lamp dialog: seconds of lead per blue lamp and of delay per lamp.
#include "main/frmOptionBase.h"

class QLineEdit;

namespace yomi {

class frmIndicator : public frmOptionBase {
  Q_OBJECT
 public:
  // sngIndiUe / sngIndiShita are changed only by OK with both values valid.
  frmIndicator(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height, float& sngIndiUe,
               float& sngIndiShita);
  QLineEdit* text1() const { return m_text1; }
  QLineEdit* text2() const { return m_text2; }
  QLabel* hint() const { return m_label3; }

 protected:
  void SetteiKakutei() override;

 private:
  float& m_ue;
  float& m_shita;
  QLineEdit* m_text1;
  QLineEdit* m_text2;
  QLabel* m_label3;
};

}  // namespace yomi
