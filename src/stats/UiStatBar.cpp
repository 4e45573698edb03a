#include "stats/UiStatBar.h"

#include <QPainter>
#include <algorithm>

namespace yomi {

UiStatBar::UiStatBar(QWidget* parent) : QWidget(parent) {}

void UiStatBar::setBar(int widthPx, const QColor& fill, const QColor& border) {
  m_width = std::clamp(widthPx, 0, width());
  m_fill = fill;
  m_border = border;
  update();
}

void UiStatBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // An empty bar still shows its border as a line at the left.
  const int w = std::max(m_width, 1);
  p.fillRect(QRect(0, 0, w, height()), m_fill);
  p.setPen(m_border);
  p.drawRect(QRect(0, 0, w - 1, height() - 1));
}

}  // namespace yomi
