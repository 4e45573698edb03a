/*
 * Builds a fixed-size warning dialog with the given text in a label and one OK button that
 * accepts. Position and size come from the layout for the display size and mode, and the label
 * sizes itself to its text first so the window can grow to fit it.
 */
#include "main/frmKeikoku.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Widgets.h"

namespace yomi {

frmKeikoku::frmKeikoku(QWidget* parent, int gamenSize, bool compactMode, const MainWindowGeometry& main,
                       const QString& text)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
  setWindowTitle(QStringLiteral("ヨミウチミナモ"));
  WarningLayout l = frmKeikokuLayout(gamenSize, compactMode, main);
  m_label1 = new QLabel(text, this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setFont(programFont("ＭＳ Ｐゴシック", l.labelFont));
  setTextColour(m_label1, bgr(0xC0));
  m_label1->move(px(l.Label1.left), px(l.Label1.top));
  m_label1->adjustSize();  // sizes itself to the text
  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setFont(programFont("MS UI Gothic", l.buttonFont));
  m_command1->setGeometry(pxRect(l.Command1));
  // As the default button, OK takes the Enter key.
  m_command1->setDefault(true);
  connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
  // The window's client area: the frame of a dialog is the main window's less its menu bar.
  const int clientWidth = l.window.width - kDialogFrameW;
  const int clientHeight = l.window.height - main.wakuH + 300;
  // The width is the larger of the layout's client width and the label's right edge plus 8 pixels,
  // so a long message widens the window instead of being clipped; this relies on adjustSize having
  // run above.
  setFixedSize(std::max(px(clientWidth), m_label1->geometry().right() + 8), px(clientHeight));
  move(px(l.window.left), px(l.window.top));
  m_command1->setFocus();
}

QString frmKeikoku::text() const { return m_label1->text(); }

}  // namespace yomi
