/*
 * Builds the compact-mode result dialog: four labels whose size comes from their own text, placed
 * with the OK button by frmDialog2Layout from those sizes and the main window's geometry. OK, or
 * Enter on it, accepts; Space on it does nothing, and the dialog returns no value.
 */
#include "main/frmDialog2.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/QtStrings.h"
#include "platform/Widgets.h"

namespace yomi {

frmDialog2::frmDialog2(QWidget* parent, int gamenSize, const MainWindowGeometry& main,
                       const CompactResultTexts& texts, const QString& lbl2Text)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setWindowTitle(qs(texts.caption));
  const double font = frmDialog2LabelFont(gamenSize);
  const std::array<QString, 4> captions{qs(texts.lbl1), lbl2Text, qs(texts.lbl3), qs(texts.lbl4)};
  // A negative entry keeps the label's palette text colour; only lbl1 is bold.
  const std::array<int32_t, 4> colours{0xC00000, 0, -1, 0x0000FF};
  CompactLabelSizes sizes;
  for (size_t i = 0; i < 4; ++i) {
    auto* l = new QLabel(captions[i], this);
    l->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
    l->setFont(programFont("ＭＳ ゴシック", font, i == 0));
    if (colours[i] >= 0) setTextColour(l, bgr(colours[i]));
    QFontMetrics fm(l->font());
    // Labels size themselves to their text.
    sizes.width[i] = (fm.horizontalAdvance(captions[i]) + 2) * 15;
    sizes.height[i] = fm.height() * 15;
    m_lbl[i] = l;
  }
  // lbl3 alone gets a box, centred text and the palette's Base background.
  m_lbl[2]->setFrameShape(QFrame::Box);
  m_lbl[2]->setAlignment(Qt::AlignCenter);
  setBackColour(m_lbl[2], palette().color(QPalette::Base));

  CompactResultLayout l = frmDialog2Layout(gamenSize, main, sizes);
  for (size_t i = 0; i < 4; ++i) m_lbl[i]->setGeometry(pxRect(l.lbl[i]));
  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setFont(programFont("MS UI Gothic", l.buttonFont));
  m_command1->setGeometry(pxRect(l.Command1));
  m_command1->setAutoDefault(false);
  m_command1->installEventFilter(this);
  connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(px(l.window.width - kDialogFrameW), px(l.window.height - main.wakuH + 300));
  move(px(l.window.left), px(l.window.top));
  m_command1->setFocus();
}

// Only key presses on the OK button are handled here; everything else goes to QDialog.
bool frmDialog2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_command1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space) return true;  // Space never presses OK
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace yomi
