/*
 * Builds the shared frame of the option dialogs. The constructor makes a fixed window with only a
 * title and a close button, addButtons makes OK and Cancel, and place sizes and positions the
 * dialog and installs eventFilter on every child that exists at that moment. Controls made after
 * place get no Enter or Esc handling, so place must come after all controls and both buttons. OK
 * and Enter both call the subclass's SetteiKakutei; Cancel and Esc both reject.
 */
#include "main/frmOptionBase.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Widgets.h"

namespace yomi {

frmOptionBase::frmOptionBase(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setWindowTitle(caption);
}

void frmOptionBase::place(const OptionWindow& w) {
  setFixedSize(px(w.clientWidth), px(w.clientHeight));
  move(px(w.left), px(w.top));
  // The dialog sees every key before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QPushButton* frmOptionBase::addButtons(const OptionControl& ok, const OptionControl& cancel) {
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("Command1"));
  applyGeometry(m_ok, ok);
  // Not an auto-default button, so QDialog's own default-button handling does not also act on
  // Enter, which the filter already routes to SetteiKakutei.
  m_ok->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, [this] { SetteiKakutei(); });
  m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  m_cancel->setObjectName(QStringLiteral("Command2"));
  applyGeometry(m_cancel, cancel);
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  return m_ok;
}

bool frmOptionBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      SetteiKakutei();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  // Enter and Esc are consumed above, so the focused control never sees them; every other event
  // goes on as usual.
  return QDialog::eventFilter(watched, event);
}

QLabel* optionLabel(QWidget* parent, const OptionControl& c, const QString& text, const char* family) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  applyGeometry(l, c, family);
  return l;
}

void applyGeometry(QWidget* w, const OptionControl& c, const char* family) {
  w->setGeometry(pxRect(c.rect));
  // A control whose font size is 0 or less is drawn at 9 pt.
  w->setFont(programFont(family, c.font > 0 ? c.font : 9));
}

void showEntryError(QLabel* hint, QLineEdit* box, InputCheck check, const char* rangeHint) {
  hint->setText(QString::fromUtf8(check == InputCheck::NotNumber ? kHintNotNumber : rangeHint));
  setTextColour(hint, bgr(kHintErrorColour));
  box->clear();
  box->setFocus();
}

}  // namespace yomi
