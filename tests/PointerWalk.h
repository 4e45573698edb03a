#pragma once
// Pointer walks for window tests: moves delivered through the window system,
// so they land on whatever control lies on top at that spot, as a user's do;
// and a move handed straight to one control, whatever lies on top of it.
#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// Moves the pointer to `p` in the client area of `window`.
inline void pointTo(QWidget* window, QPoint p) { QTest::mouseMove(window->windowHandle(), p); }

// Sends `control` a pointer move to `p` (its own coordinates), no button held.
inline void moveWithin(QWidget* control, QPoint p) {
  QMouseEvent ev(QEvent::MouseMove, p, control->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(control, &ev);
}

// Spots in `area` (client coordinates of `window`): the centre and the four
// inner corners of every visible control whose spot lies in it, then a grid
// of `step` pixels over it.
inline QList<QPoint> pointerSpots(QWidget* window, const QRect& area, int step) {
  QList<QPoint> spots;
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(window) || c->width() < 1 || c->height() < 1) continue;
    const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
    for (const QPoint& p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
      if (area.contains(p)) spots << p;
  }
  for (int y = area.top(); y <= area.bottom(); y += step)
    for (int x = area.left(); x <= area.right(); x += step) spots << QPoint(x, y);
  return spots;
}
