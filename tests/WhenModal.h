#pragma once
// Acting on a modal window from the test that opens it. A modal window runs
// its own event loop (and a window that loads before it is shown runs one
// first), so these poll from inside that loop until the window shows.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the first shown modal window of type T that is not `besides`
// (a modal window already open beneath it). Answers the poll, which ends with
// `context`, or once it has acted.
template <class T = QWidget>
QTimer* whenModal(QObject* context, const std::function<void(T&)>& act, const QWidget* besides = nullptr) {
  auto* t = new QTimer(context);
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, context, [t, act, besides] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* w = qobject_cast<T*>(modal);
    if (!w || !modal->isVisible() || modal == besides) return;
    t->stop();
    t->deleteLater();
    act(*w);
  });
  t->start();
  return t;
}

// Runs `check` on the modal window of type T that `open` brings up, then
// closes it. False when no such window showed before `open` returned.
template <class T>
bool checkOpened(QObject* context, const std::function<void()>& open, const std::function<void(T&)>& check) {
  bool seen = false;
  QPointer<QTimer> poll = whenModal<T>(context, [&](T& w) {
    seen = true;
    check(w);
    w.close();
  });
  open();
  if (poll) {  // the window never showed: the poll must not outlive `seen`
    poll->stop();
    poll->deleteLater();
  }
  return seen;
}
