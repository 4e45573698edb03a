/*
 * Two actions of the detail window that read the category's whole history. GetAllRirekiJun shows
 * the run's place in that history in lblJun, disabling both buttons and showing a wait text while
 * the scan blocks. openHeavyFromDetail copies the run's caption, time, grade and eight laps with
 * their levels into a HeavySource, then opens the heavy-user window over the detail window.
 */
#include "results/frmHeavyOpen.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/Format.h"
#include "common/TimeFile.h"
#include "platform/Desktop.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "results/FormD.h"
#include "results/HistoryScan.h"
#include "results/frmHeavy.h"

namespace yomi {

void GetAllRirekiJun(FormD& d) {
  QLabel* jun = d.label("lblJun");
  QLabel* grade = d.label("lblGrade");
  // Returns with nothing changed when either label is missing or historyPlaceWanted refuses the
  // current lblJun text.
  if (!jun || !grade || !historyPlaceWanted(ss(jun->text()), false)) return;
  d.Command1()->setEnabled(false);
  d.Command2()->setEnabled(false);
  setTextColour(jun, bgr(0x0000FF));
  jun->setText(QStringLiteral("Wait.."));
  HistoryPlaceView v;
  {
    BusyCursor busy;
    QApplication::processEvents();  // once, so that "Wait.." shows
    const SharedState& s = d.shared();
    v = historyPlaceView(historyPlace(s.programFolder, s.KategoriNo, Val(d.analysis().lblTime)));
  }
  jun->setText(qs(v.text));
  jun->setToolTip(qs(v.toolTip));
  setTextColour(jun, bgr(v.colour));
  if (v.moveLabels) {
    const HistoryPlaceMove m = historyPlaceMove(d.layout().SizeRatio);
    jun->move(px(m.junLeft), px(m.junTop));
    grade->move(px(m.gradeLeft), px(m.gradeTop));
  }
  d.Command1()->setEnabled(true);
  d.Command2()->setEnabled(true);
}

void openHeavyFromDetail(FormD& d) {
  const SharedState& s = d.shared();
  const size_t days = listFinishedDayFiles(historyFolder(s.programFolder)).size();
  const TimeTable top = loadTimeTable(s.programFolder, s.KategoriNo);
  // The finished-day count and the date of the 100th time-table entry decide whether the window
  // opens.
  if (!heavyWindowWanted(days, top[99].Tasseibi, false)) return;
  const DetailAnalysis& a = d.analysis();
  HeavySource src;
  src.caption = a.caption;
  src.time = a.lblTime;
  src.grade = a.lblGrade.text;
  for (size_t k = 0; k < 8; ++k) {
    src.laps[k] = a.lblLap[k];
    src.lapLevels[k] = a.Label27[k].text;
  }
  frmHeavy::openOver(&d, s.programFolder, s.KategoriNo, src);
}

}  // namespace yomi
