#pragma once
// Runs `act` on the first modal window of type T once it is shown. Windows
// that load before they are shown run the event loop first, so this polls.
#include <QApplication>
#include <QTimer>
#include <functional>

template <class T>
void whenModal(QObject* context, const std::function<void(T&)>& act) {
  auto* t = new QTimer(context);
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, context, [t, act] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w) return;
    t->stop();
    t->deleteLater();
    act(*w);
  });
  t->start();
}
