/*
 * Supplies the common frame of the log list dialogs: a fixed client size, the program font,
 * factories that place labels, title cells, value boxes, lists, caption strips and the OK button
 * from twip rectangles, and a key filter. Subclasses build their controls and then call
 * watchKeys(), after which Space, Return or Enter anywhere in the dialog accepts it.
 */
#include "stats/frmLogListBase.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/Level.h"
#include "platform/Widgets.h"

namespace yomi {

namespace {
}  // namespace

frmLogListBase::frmLogListBase(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setWindowTitle(caption);
  setFixedSize(px(kLogListClientWidth), px(kLogListClientHeight));
  setFont(programFont(kFontPGothic, 9));
}

void frmLogListBase::watchKeys() {
  installEventFilter(this);
  // Only the children that exist now get the filter; controls made later do not.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool frmLogListBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // These keys close the dialog even inside a list and go no further, since true is returned.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QLabel* frmLogListBase::label(const QString& objectName) const { return findChild<QLabel*>(objectName); }
QListWidget* frmLogListBase::list(const QString& objectName) const { return findChild<QListWidget*>(objectName); }

QLabel* frmLogListBase::makeLabel(const TwipRect& r, const QString& name, const QString& text, double points,
                                  Qt::Alignment align) {
  auto* l = new QLabel(text, this);
  l->setObjectName(name);
  l->setGeometry(pxRect(r));
  l->setFont(programFont(kFontGothic, points));
  // Vertical centring is added to any alignment passed.
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

QLabel* frmLogListBase::titleCell(const TwipRect& r, const QString& name, const QString& text) {
  QLabel* l = makeLabel(r, name, text, 9, Qt::AlignCenter);
  setBackColour(l, Qt::black);
  setTextColour(l, Qt::white);
  return l;
}

QLabel* frmLogListBase::valueBox(const TwipRect& r, const QString& name, Qt::Alignment align, double points) {
  QLabel* l = makeLabel(r, name, QString(), points, align);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setIndent(3);
  // The panel's background is the palette's base colour.
  setBackColour(l, palette().color(QPalette::Base));
  return l;
}

QListWidget* frmLogListBase::makeList(const TwipRect& r, const QString& name, double points) {
  auto* l = new QListWidget(this);
  l->setObjectName(name);
  l->setGeometry(pxRect(r));
  l->setFont(programFont(kFontGothic, points));
  l->setUniformItemSizes(true);
  return l;
}

QLabel* frmLogListBase::makeStrip() {
  QLabel* s = makeLabel(kStrip, QStringLiteral("Label1"), QString());
  setBackColour(s, Qt::black);
  return s;
}

void frmLogListBase::stripCaption(const StripCaption& c, int index) {
  const QString text = QString::fromUtf8(c.text);
  int chars = 0;  // half-width columns the caption takes
  // ASCII characters count one half-width column and others two, so "Time" takes 4 and a two-kanji
  // caption also 4; the width is at least 2 columns plus 120 twips.
  for (QChar ch : text) chars += ch.unicode() < 0x80 ? 1 : 2;
  QLabel* l = makeLabel({columnLeft(c.column), kStrip.top, std::max(chars, 2) * kCharTwips + 120, kStrip.height},
                        QStringLiteral("Label2_%1").arg(index), text, 9);
  setTextColour(l, Qt::white);
}

QPushButton* frmLogListBase::makeOk(const TwipRect& r) {
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("Command1"));
  m_ok->setGeometry(pxRect(r));
  // The OK button never becomes the default, so Return is left to the key filter.
  m_ok->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  return m_ok;
}

}  // namespace yomi
