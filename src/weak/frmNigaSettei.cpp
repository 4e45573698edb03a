/*
 * Builds the weak-word threshold dialog from the layout for the current screen size and writes the
 * confirmed value back through the reference it was given. The text box opens with the current
 * threshold in its shortest form, focused and selected. SetteiKakutei checks the entry against the
 * 0.01 to 0.50 range: a bad entry shows the range hint as an error and leaves the dialog open, and
 * a good one is stored and the dialog accepted. The caller's threshold is not touched before a
 * valid entry is confirmed.
 */
#include "weak/frmNigaSettei.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "weak/NigateLayout.h"
#include "weak/NigateList.h"

namespace yomi {

namespace {
// Reduces a layout control to the rectangle and font the option-dialog helpers take.
OptionControl opt(const NigateControl& c) { return {c.rect, c.font}; }
}  // namespace

frmNigaSettei::frmNigaSettei(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height,
                             float& sngNigateSec)
    : frmOptionBase(parent, QStringLiteral("苦手語句設定")), m_sngNigateSec(sngNigateSec) {
  setObjectName(QStringLiteral("frmNigaSettei"));
  const NigaSetteiLayout L = frmNigaSetteiLayout(gamenSize);
  optionLabel(this, opt(L.Label1),
              QStringLiteral("１位の記録の秒/打に対して、何秒遅い語句を苦手語句とするかを設定します。"));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  applyGeometry(frame, opt(L.Frame1));
  m_label2 = optionLabel(frame, opt(L.Label2), QString::fromUtf8(kHintNigateRange));
  m_label2->setObjectName(QStringLiteral("Label2"));
  setTextColour(m_label2, bgr(kHintColour));
  optionLabel(frame, opt(L.Label4), QStringLiteral("デフォルトは 0.15秒です。"));
  m_text1 = new QLineEdit(qs(nigateSecText(sngNigateSec)), frame);
  m_text1->setObjectName(QStringLiteral("Text1"));
  applyGeometry(m_text1, opt(L.Text1));
  optionLabel(frame, opt(L.Label3), QStringLiteral("秒"), "MS UI Gothic");
  addButtons(opt(L.Command1), opt(L.Command2));
  // The layout's own client size replaces the one optionWindow derives, and place() then positions
  // the window with it.
  OptionWindow w = optionWindow(4575, 2850, L.SizeRatio, main, label5Height);
  w.clientWidth = L.clientWidth;
  w.clientHeight = L.clientHeight;
  place(w);
  // Focus plus select-all lets a typed value replace the shown threshold at once.
  m_text1->setFocus();
  m_text1->selectAll();
}

void frmNigaSettei::SetteiKakutei() {
  float value = 0;
  const InputCheck check = checkNigateSec(ss(m_text1->text()), value);
  if (check != InputCheck::Ok) {
    showEntryError(m_label2, m_text1, check, kHintNigateRange);
    return;
  }
  // Only a value that passed the check reaches the referenced setting.
  m_sngNigateSec = value;
  accept();
}

}  // namespace yomi
