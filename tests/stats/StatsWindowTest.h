#pragma once
// Helpers of the statistics window tests: acting on a modal window once it
// shows, and pictures of a window when YOMI_SHOTS names a folder.
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `check` on the modal window of type W once it shows, then closes it.
template <class W>
void whenShown(std::function<void(W&)> check) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      check(*w);
      w->close();
    }
  });
  timer->start();
}

inline void shot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("YOMI_SHOTS");
  if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
