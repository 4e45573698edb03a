#pragma once
// Elapsed-time display dialog: hide or show the elapsed time, the lap times and
// the miss counter of the main window.
#include <array>
#include <cstdint>
#include <functional>

#include "main/frmOptionBase.h"

class QRadioButton;

namespace yomi {

class frmKeikaTime : public frmOptionBase {
  Q_OBJECT
 public:
  // settei: the general settings table (entries 11, 12, 13 are written 0 or 1);
  // recolour: called after storing so the main window repaints its read-outs.
  frmKeikaTime(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height, int32_t* settei,
               std::function<void()> recolour);
  QRadioButton* option(int frame, int index) const { return m_options[static_cast<size_t>(frame * 2 + index)]; }

 protected:
  void SetteiKakutei() override;

 private:
  int32_t* m_settei;
  std::function<void()> m_recolour;
  std::array<QRadioButton*, 6> m_options{};
};

}  // namespace yomi
