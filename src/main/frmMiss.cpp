/*
 * Shows a dialog for the miss limit and the BackSpace mode. It writes the new values into the
 * caller's variables only when the entry passes its check.
 */
#include "main/frmMiss.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

// The dialog holds references to missJougen and backSpaceMode, so those variables must outlive it.
frmMiss::frmMiss(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height, int32_t& missJougen,
                 bool& backSpaceMode)
    : frmOptionBase(parent, QStringLiteral("ミス制限設定")), m_missJougen(missJougen), m_backSpaceMode(backSpaceMode) {
  const MissLayout L = frmMissLayout(gamenSize);
  auto* frame = new QGroupBox(QStringLiteral("ミスできる回数の上限を設定します。"), this);
  applyGeometry(frame, L.Frame1, "ＭＳ ゴシック");
  m_label2 = optionLabel(frame, L.Label2, QString::fromUtf8(kHintMissRange));
  m_label2->setObjectName(QStringLiteral("Label2"));
  setTextColour(m_label2, bgr(kHintColour));
  optionLabel(frame, L.Label3, QStringLiteral("デフォルトは 99回です。"));
  m_text1 = new QLineEdit(QString::number(missJougen), frame);
  m_text1->setObjectName(QStringLiteral("Text1"));
  applyGeometry(m_text1, L.Text1);
  optionLabel(frame, L.Label4, QStringLiteral("回"), "MS UI Gothic");
  m_check1 = new QCheckBox(QStringLiteral("ミスした時 [BackSpace] を使用します。"), this);
  m_check1->setObjectName(QStringLiteral("Check1"));
  applyGeometry(m_check1, L.Check1, "ＭＳ ゴシック");
  m_check1->setChecked(backSpaceMode);
  addButtons(L.Command1, L.Command2);
  place(optionWindow(4545, 2625, L.factor, main, label5Height));
  // Selecting the prefilled number means the user's typing replaces it.
  m_text1->setFocus();
  m_text1->selectAll();
}

void frmMiss::SetteiKakutei() {
  int32_t limit = 0;
  InputCheck check = checkMissLimit(ss(m_text1->text()), limit);
  // An invalid entry shows a hint in Label2 and keeps the dialog open with both values unchanged.
  if (check != InputCheck::Ok) {
    showEntryError(m_label2, m_text1, check, kHintMissRange);
    return;
  }
  // Both values are written only after the check succeeds.
  m_missJougen = limit;
  m_backSpaceMode = m_check1->isChecked();
  accept();
}

}  // namespace yomi
