/*
 * Builds the modal dialog that edits two per-block second values, bound by reference to the
 * caller's floats. The constructor fills both boxes from the current values, draws eight sample
 * lamps and focuses the first box. SetteiKakutei parses both boxes and writes the references only
 * when both pass; otherwise it shows the error through the hint label and keeps the dialog open.
 */
#include "main/frmIndicator.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {
// Focusing a box selects its whole text.
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // selectAll is queued on a zero-delay timer so that it runs after the line edit has handled
    // the focus change and any mouse press that caused it.
    if (event->type() == QEvent::FocusIn)
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    // Returning false lets the focus event still reach the line edit; the filter only adds the
    // selection.
    return false;
  }
};
}  // namespace

frmIndicator::frmIndicator(QWidget* parent, int gamenSize, const MainWindowGeometry& main, int label5Height,
                           float& sngIndiUe, float& sngIndiShita)
    : frmOptionBase(parent, QStringLiteral("目標インジケーター設定")), m_ue(sngIndiUe), m_shita(sngIndiShita) {
  const IndicatorLayout L = frmIndicatorLayout(gamenSize);
  optionLabel(this, L.Label1,
              QStringLiteral("目標インジケーターによって、目標スピードと現在のスピードとの差をリアルタイムで確認する"
                             "ことができます。"));
  optionLabel(this, L.Label2, QStringLiteral("インジケーターの１ブロックが、目標との差何秒に相当するかを設定します。"));
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  applyGeometry(frame, L.Frame1);
  // The hint label is kept as m_label3 because SetteiKakutei reports entry errors through it.
  m_label3 = optionLabel(frame, L.Label3, QString::fromUtf8(kHintIndicatorRange));
  m_label3->setObjectName(QStringLiteral("Label3"));
  setTextColour(m_label3, bgr(kHintColour));
  optionLabel(frame, L.Label4, QStringLiteral("目標を上回っている場合"));
  m_text1 = new QLineEdit(qs(indicatorText(sngIndiUe)), frame);
  m_text1->setObjectName(QStringLiteral("Text1"));
  applyGeometry(m_text1, L.Text1);
  optionLabel(frame, L.Label6, QStringLiteral("秒"), "MS UI Gothic");
  optionLabel(frame, L.Label8_0, QStringLiteral("（デフォルトは 0.5秒）"));
  optionLabel(frame, L.Label5, QStringLiteral("目標を下回っている場合"));
  m_text2 = new QLineEdit(qs(indicatorText(sngIndiShita)), frame);
  m_text2->setObjectName(QStringLiteral("Text2"));
  applyGeometry(m_text2, L.Text2);
  optionLabel(frame, L.Label7, QStringLiteral("秒"), "MS UI Gothic");
  optionLabel(frame, L.Label8_1, QStringLiteral("（デフォルトは 1.0秒）"));
  // Sample lamps: four blue, two yellow, two red, grey borders.
  for (size_t i = 0; i < 8; ++i) {
    auto* lamp = new QFrame(frame);
    applyGeometry(lamp, L.Shape1[i]);
    const int32_t colour = i < 4 ? 0xFF0000 : i < 6 ? 0x00FFFF : 0x0000FF;
    lamp->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(bgr(colour).name()));
  }
  addButtons(L.Command1, L.Command2);
  // One filter object, owned by the dialog, serves both boxes.
  auto* selectAll = new SelectAllOnFocus(this);
  m_text1->installEventFilter(selectAll);
  m_text2->installEventFilter(selectAll);
  place(optionWindow(4575, 4665, L.factor, main, label5Height));
  m_text1->setFocus();
}

void frmIndicator::SetteiKakutei() {
  // Both boxes are checked before either value is stored, so a bad second
  // value never leaves half a change behind.
  float values[2] = {0, 0};
  QLineEdit* boxes[2] = {m_text1, m_text2};
  for (int i = 0; i < 2; ++i) {
    // checkIndicatorStep reads the box's text and fills values[i]; the loop stops at the first
    // failing box, so when both are bad only the first is reported.
    InputCheck check = checkIndicatorStep(ss(boxes[i]->text()), values[i]);
    if (check != InputCheck::Ok) {
      showEntryError(m_label3, boxes[i], check, kHintIndicatorRange);
      return;
    }
  }
  // m_ue and m_shita alias the caller's floats, so these writes change the caller's values
  // directly.
  m_ue = values[0];
  m_shita = values[1];
  accept();
}

}  // namespace yomi
