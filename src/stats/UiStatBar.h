#pragma once
// One bar of a statistics graph: a filled rectangle with a border, growing
// from the left of its full-length box.
#include <QColor>
#include <QWidget>

namespace yomi {

class UiStatBar : public QWidget {
  Q_OBJECT
 public:
  explicit UiStatBar(QWidget* parent = nullptr);
  // Width of the bar in pixels (0 .. the widget's width).
  void setBar(int widthPx, const QColor& fill, const QColor& border);
  int barWidth() const { return m_width; }
  QColor fill() const { return m_fill; }
  QColor border() const { return m_border; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int m_width = 0;
  QColor m_fill, m_border;
};

}  // namespace yomi
