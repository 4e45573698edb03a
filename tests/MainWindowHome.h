#pragma once
// The program folder of a main-window test: a fresh temporary folder for each
// test function (YOMI_HOME points there too), and the main window started over
// it as the program starts it.
#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/frmMain.h"

class MainWindowHome {
 public:
  // A new, empty folder; called from the test's init().
  void renew() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("YOMI_HOME", m_dir->path().toUtf8());
  }
  std::filesystem::path folder() const { return std::filesystem::path(m_dir->path().toStdString()); }

  // The main window over the folder with fresh shared state, after its start-up.
  std::unique_ptr<yomi::frmMain> start(yomi::frmMain::Hooks hooks, const std::vector<std::string>& args = {}) {
    shared = yomi::SharedState{};
    shared.programFolder = folder();
    auto w = std::make_unique<yomi::frmMain>(shared, std::move(hooks));
    w->startUp(args);
    return w;
  }

  yomi::SharedState shared;

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
};
