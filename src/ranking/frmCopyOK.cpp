/*
 * Builds the fixed-size notice shown after an entry was copied to the clipboard: the fonts, the
 * widget rectangles and the client size all come from copyOKLayout for the given screen size, and
 * the default OK button accepts the dialog.
 */
#include "ranking/frmCopyOK.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Widgets.h"
#include "ranking/EntryLayout.h"

namespace yomi {

frmCopyOK::frmCopyOK(QWidget* parent, int gamenSize)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmCopyOK"));
  setWindowTitle(QStringLiteral("記録をお待ちしています"));
  const CopyOKLayout l = copyOKLayout(gamenSize);
  setFont(programFont("ＭＳ Ｐゴシック", l.buttonFont));
  m_label1 = new QLabel(QStringLiteral("記録がクリップボードにコピーされました。メーラーを手動で立ち上げた後、"
                                       "メール本文に記録を貼り付けてください。"),
                        this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  // Word wrap lets the long message break within the label's width.
  m_label1->setWordWrap(true);
  m_label1->setFont(programFont("ＭＳ ゴシック", l.labelFont));
  setTextColour(m_label1, bgr(0x400000));
  m_label1->setGeometry(pxRect(l.Label1));
  m_command1 = new QPushButton(QStringLiteral("OK"), this);
  m_command1->setObjectName(QStringLiteral("Command1"));
  m_command1->setGeometry(pxRect(l.Command1));
  // Default, so Enter presses OK as well.
  m_command1->setDefault(true);
  connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(px(l.clientWidth), px(l.clientHeight));
}

}  // namespace yomi
