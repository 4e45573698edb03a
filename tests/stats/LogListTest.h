#pragma once
// What the tests of the two log list windows (the daily history and the
// launch log) share: a fresh program folder and settings array per test, and
// opening the window by its key on the main window.
#include <QRect>
#include <QTest>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "MainWindowHome.h"
#include "WhenModal.h"
#include "common/Files.h"
#include "main/frmMain.h"

class LogListTest {
 protected:
  // Called from the test's init().
  void renew() {
    m_home.renew();
    m_settei.fill(0);
  }
  std::filesystem::path folder() const { return m_home.folder(); }
  // A day or month file in the log folder `logFolder`.
  void writeLogFile(const char* logFolder, const char* name, const std::string& bytes) const {
    std::filesystem::create_directories(folder() / logFolder);
    QCOMPARE(QString::fromStdString(yomi::writeWholeFile(folder() / logFolder / name, bytes)), QString());
  }

  MainWindowHome m_home;
  std::array<int32_t, 200> m_settei{};  // the settings the window reads and changes
};

// Opens the list window W by its key on the shown main window `m`; `seen`
// looks at the window before it closes. True when it showed centred on `m`.
template <class W>
bool opensCentred(QObject* context, yomi::frmMain& m, Qt::Key key, Qt::KeyboardModifiers mods,
                  const std::function<void(W&)>& seen = {}) {
  QRect at, mainAt;
  const bool shown = checkOpened<W>(context, [&] { QTest::keyClick(m.Start(), key, mods); }, [&](W& w) {
    at = w.frameGeometry();
    mainAt = m.frameGeometry();
    if (seen) seen(w);
  });
  return shown && at.isValid() && qAbs(at.center().x() - mainAt.center().x()) <= 1 &&
         qAbs(at.center().y() - mainAt.center().y()) <= 1;
}
