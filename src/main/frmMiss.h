#pragma once
// Miss-limit dialog: the number of misses a run may hold, and BackSpace mode.
#include <cstdint>

#include "main/frmOptionBase.h"

class QCheckBox;
class QLineEdit;

namespace yomi {

class frmMiss : public frmOptionBase {
  Q_OBJECT
 public:
  frmMiss(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height, int32_t& missJougen,
          bool& backSpaceMode);
  QLineEdit* text1() const { return m_text1; }
  QCheckBox* check1() const { return m_check1; }
  QLabel* hint() const { return m_label2; }

 protected:
  void SetteiKakutei() override;

 private:
  int32_t& m_missJougen;
  bool& m_backSpaceMode;
  QLineEdit* m_text1;
  QCheckBox* m_check1;
  QLabel* m_label2;
};

}  // namespace yomi
