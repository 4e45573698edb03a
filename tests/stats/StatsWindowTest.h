#pragma once
// Helpers of the statistics window tests: acting on a modal window once it
// shows, and pictures of a window when YOMI_SHOTS names a folder.
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "main/frmMain.h"
#include "main/frmMainHooks.h"
#include "platform/Platform.h"

// A fresh program folder per test, named by YOMI_HOME, with silent message boxes.
struct TestProgramFolder {
  std::unique_ptr<QTemporaryDir> dir;
  void reset() {
    dir = std::make_unique<QTemporaryDir>();
    qputenv("YOMI_HOME", dir->path().toUtf8());
    yomi::setMessageBoxesSilent(true);
  }
  std::filesystem::path path() const { return std::filesystem::path(dir->path().toStdString()); }
};

// The main window with the program's own hooks, started and shown.
inline std::unique_ptr<yomi::frmMain> shownMainWindow(yomi::SharedState& shared, const std::filesystem::path& folder) {
  shared = yomi::SharedState{};
  shared.programFolder = folder;
  auto m = std::make_unique<yomi::frmMain>(shared, yomi::standardMainHooks());
  m->startUp({});
  m->show();
  if (!QTest::qWaitForWindowExposed(m.get())) return nullptr;
  return m;
}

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
