/*
 * Builds the borderless loading display: a box frame over the whole client area, the caption and
 * twenty square frames in a row. setSquare paints one square and clearSquares returns all of them
 * to the window's own palette.
 */
#include "ranking/frmLoad.h"

#include <QFrame>
#include <QLabel>

#include "platform/Widgets.h"

namespace yomi {

frmLoad::frmLoad(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmLoad"));
  // Showing it does not take the focus from the window it covers.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(px(kWidth), px(kHeight));
  setAutoFillBackground(true);
  m_shape2 = new QFrame(this);
  m_shape2->setObjectName(QStringLiteral("Shape2"));
  m_shape2->setFrameShape(QFrame::Box);
  m_shape2->setGeometry(0, 0, px(kWidth), px(kHeight));
  m_label1 = new QLabel(QStringLiteral("Now Loading ...."), this);
  m_label1->setObjectName(QStringLiteral("Label1"));
  m_label1->setFont(programFont("ＭＳ Ｐゴシック", 12, true));
  m_label1->setGeometry(pxRect(360, 240, 2400, 360));
  for (int i = 0; i < 20; ++i) {
    QFrame* s = new QFrame(this);
    s->setObjectName(QStringLiteral("Shape1_%1").arg(i));
    s->setFrameShape(QFrame::Box);
    // Squares are 105 twips wide on a 120-twip pitch, so square 19 spans 2640 to 2745, inside the
    // 3105-twip width.
    s->setGeometry(pxRect(360 + 120 * i, 720, 105, 255));
    s->setAutoFillBackground(true);
    m_shape1[static_cast<size_t>(i)] = s;
  }
}

void frmLoad::setSquare(int index, int32_t colour) {
  if (index < 0 || index >= 20) return;
  QFrame* s = m_shape1[static_cast<size_t>(index)];
  // Any negative colour, not only -1, restores the window palette.
  if (colour < 0)
    s->setPalette(palette());
  else
    setBackColour(s, bgr(colour));
}

void frmLoad::clearSquares() {
  for (int i = 0; i < 20; ++i) setSquare(i, -1);
}

}  // namespace yomi
