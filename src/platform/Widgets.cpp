/*
 * Turns the core's plain values (font names and points, colour numbers, twip rectangles) into Qt
 * settings; each helper changes only the given widget's palette, style sheet or geometry.
 */
#include "platform/Widgets.h"

#include <QGroupBox>
#include <QPalette>
#include <QWidget>

namespace yomi {

QFont programFont(const char* family, double pointSize, bool bold) {
  QFont f(QString::fromUtf8(family));
  f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

void setTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

// Window, Base and Button are all set so that labels, text boxes and buttons show the colour;
// without auto-fill the Window colour would not be painted behind the widget.
void setBackColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void setCaptionOnBorder(QGroupBox* frame) {
  frame->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
}

void placeTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(pxRect(left, top, width, height));
}
}  // namespace yomi
