#pragma once
// The program folder of a window test: a fresh temporary folder for each test
// function (YOMI_HOME points there too, message boxes stay silent), the shared
// state over it, and the main window started over it as the program starts it.
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/frmMain.h"
#include "platform/TestSeams.h"

class MainWindowHome {
 public:
  // A new, empty folder and fresh shared state; called from the test's init().
  void renew() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("YOMI_HOME", m_dir->path().toUtf8());
    yomi::setMessageBoxesSilent(true);
    resetShared();
  }
  std::filesystem::path folder() const { return std::filesystem::path(m_dir->path().toStdString()); }

  // The main window over the folder with fresh shared state, after its start-up.
  std::unique_ptr<yomi::frmMain> start(yomi::frmMain::Hooks hooks, const std::vector<std::string>& args = {}) {
    resetShared();
    auto w = std::make_unique<yomi::frmMain>(shared, std::move(hooks));
    // A start that ends at once (the detail file of the command line) still
    // leaves the window for the test to look at.
    static_cast<void>(w->startUp(args));
    return w;
  }

  // The same, shown and exposed (null when it never was).
  std::unique_ptr<yomi::frmMain> startShown(yomi::frmMain::Hooks hooks) {
    auto w = start(std::move(hooks));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
  }

  yomi::SharedState shared;

 private:
  void resetShared() {
    shared = yomi::SharedState{};
    shared.programFolder = folder();
  }

  std::unique_ptr<QTemporaryDir> m_dir;
};
