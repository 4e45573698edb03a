#include "main/frmMain.h"
// Start-up, save-all and exit.

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/DisplaySize.h"
#include "common/FolderList.h"
#include "common/Messages.h"
#include "main/RecordUpdates.h"
#include "main/Startup.h"
#include "platform/DesktopOpen.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"
#include "platform/StartupProbe.h"

#include "main/frmMainParts.h"

namespace yomi {

using namespace mainwin;

void frmMain::noteWindowInSettings() {
  Settings& s = m_shared.settings;
  const QRect f = frameGeometry();
  s.lngTop = pixelsToTwips(f.top());
  s.lngLeft = pixelsToTwips(f.left());
  s.KategoriNo = static_cast<uint8_t>(m_shared.KategoriNo);
}

std::string frmMain::ZenHozonNow() {
  noteWindowInSettings();
  if (m_loadedKategori != m_shared.KategoriNo) return saveSettingsUnlessKept();
  ZenHozonInput in;
  in.sngMokuhyou = m_sngMokuhyou;
  in.intMokuhyouShurui = m_intMokuhyouShurui;
  in.LastName = m_LastName;
  in.strKyuKeisaiMei = m_strKyuKeisaiMei;
  in.lngKyuShinkiKoushin = m_lngKyuShinkiKoushin;
  return ZenHozon(m_shared.programFolder, m_shared.KategoriNo, m_tables->TimeTbl, m_tables->DtldTbl, in,
                  [this] { return saveSettingsUnlessKept(); });
}

std::string frmMain::saveSettingsUnlessKept() {
  if (m_settingsKept) return {};
  return saveSettings(m_shared.programFolder, m_shared.settings);
}


// ---- start-up and exit --------------------------------------------------------

void frmMain::placeAtStartup() {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  const QSize outer = frameGeometry().size();
  const WinRect r = startupPosition(m_shared.settings.lngTop, m_shared.settings.lngLeft,
                                    pixelsToTwips(screen.width()), pixelsToTwips(screen.height()),
                                    pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
  move(static_cast<int>(r.left / kTwipsPerPixel), static_cast<int>(r.top / kTwipsPerPixel));
}

void frmMain::startProgramsFromSettings() {
  // What the user named in the settings file (a program, a document or an
  // address), opened as the desktop opens it; never through a shell. One that
  // cannot be opened is passed over without a message.
  for (int n : {KidouAppPath1, KidouAppPath2, KidouAppPath3}) {
    const std::string& path = m_shared.settings.SetteiStr[static_cast<size_t>(n)];
    // Passed over silently, as said above.
    if (!path.empty()) static_cast<void>(openNamedByUser(qs(path)));
  }
}

namespace {
// Closes the modal windows, the innermost first; each one's wait returns
// once the event that closed it has been handled.
void closeModalWindows() {
  while (QWidget* w = QApplication::activeModalWidget()) {
    w->close();
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    if (w->isVisible()) break;  // it would not close: nothing more to do
  }
}
}  // namespace

void frmMain::tell(const std::string& text) {
  if (text.empty()) return;
  if (m_endAskedFromOutside)
    messageOnStandardError(qs(text));
  else
    messageBox(this, qs(text));
}

void frmMain::endRequested() {
  m_endAskedFromOutside = true;
  if (!m_startingUp) {
    if (m_inRecordChain) {
      // The run's records first: its windows close (the result dialog as by
      // its close box, keeping the default name) and the chain, which waits
      // in them, goes on to its end and closes the window.
      m_endAfterChain = true;
      closeModalWindows();
    } else if (m_exitDone) {
      // The exit waits in its message (or has ended): it ends now.
      closeModalWindows();
    } else {
      close();
    }
    return;
  }
  if (!endAskedAtStartUp()) {
    // The detail window of the command line ends the program as its closing
    // does; records that are not loaded yet are not saved.
    const bool recordsLoaded = m_loadedKategori >= 0 && m_shared.ReplayFile.empty();
    m_endAtStartUp = recordsLoaded ? EndAtStartUp::WithExitSteps : EndAtStartUp::WithoutExitSteps;
  }
  closeModalWindows();
}

bool frmMain::stopStartUp() {
  m_startingUp = false;
  if (m_endAtStartUp == EndAtStartUp::WithExitSteps) runExitSteps();
  // The program ends now: whatever closes the window later saves nothing.
  m_startUpStopped = true;
  return false;
}

bool frmMain::startUp(const std::vector<std::string>& arguments) {
  m_startingUp = true;
  struct StartingUp {
    bool& flag;
    ~StartingUp() { flag = false; }
  } startingUp{m_startingUp};
  // A message of start-up: false when an end was asked for while it showed.
  auto say = [this](const std::string& text) {
    if (!text.empty()) messageBox(this, qs(text));
    return !endAskedAtStartUp();
  };
  SharedState& sh = m_shared;
  const auto& folder = sh.programFolder;
  // Frame: the client area below the menu bar is laid out by this window; the
  // allowance holds the menu bar (the desktop's frame is outside the program).
  sh.WakuW = 0;
  sh.WakuH = pixelsToTwips(menuBar()->sizeHint().height());

  // The program holds its folder now: no write of its own is under way.
  removeStaleRecordTempFiles(folder);
  makeRecordFilesWritable(folder);
  std::vector<std::string> failures = {prepareHistoryFolder(folder), prepareLaunchLogFolder(folder)};
  const LocalTime now = localNow();
  m_programRun = startProgramRun(now, monotonicMillis());
  m_sngShiyouJikan = now.secondsSinceMidnight;
  std::error_code ec;
  m_rankingFile = std::filesystem::exists(findFileNoCase(folder, kRankingFile), ec);

  // A first start's settings file is written once READY is on the screen.
  SettingsLoad load = loadSettings(folder, FreshSettingsFile::Later);
  std::optional<Settings> fresh;
  if (load.source == SettingsSource::Created) fresh = load.settings;
  failures.push_back(load.writeError);
  m_settingsKept = load.keepFile;
  if (!load.unreadable.empty()) m_unreadableShown.push_back(load.unreadable);
  if (!say(settingsDamagedMessage(load.damagedLine, load.backupKept))) return stopStartUp();
  sh.settings = load.settings;
  startProgramsFromSettings();
  correctSettings(sh.settings);
  sh.KategoriNo = sh.settings.KategoriNo;

  // The font items offer the faces that can be shown.
  m_fontMincho = fontAvailable(QString::fromUtf8(kFontPMincho));
  m_fontUiGothic = fontAvailable(QString::fromUtf8(kFontUiGothic));

  SizeLayout(gamenSize());
  placeAtStartup();
  ReadyJunbi();
  if (endAskedAtStartUp()) return stopStartUp();
  // Housekeeping that nothing on the screen waits for, once the window is up:
  // the fresh settings file (unless the exit has saved them meanwhile) and
  // stale temporaries of the day and month folders (nothing writes there
  // before a run ends or the program exits).
  onFirstFrame(this, [this, folder, fresh = std::move(fresh)] {
    QTimer::singleShot(0, this, [this, folder, fresh] {
      if (fresh && !m_exitDone) {
        const std::string notWritten = failuresMessage(kMsgFilesNotWritten, {saveSettings(folder, *fresh)});
        if (!notWritten.empty()) messageBox(this, qs(notWritten));
      }
      removeStaleLogTempFiles(folder);
    });
  });
  show();
  failures.insert(failures.end(), m_recordFileFailures.begin(), m_recordFileFailures.end());
  if (!load.unreadable.empty() && !say(failuresMessage(kMsgFilesNotRead, {load.unreadable}))) return stopStartUp();
  if (!say(failuresMessage(kMsgFilesNotWritten, failures))) return stopStartUp();

  const CommandLine cl = classifyCommandLine(commandLineText(arguments));
  if (cl.kind == CommandLineKind::TwoFiles && !say(kMsgTwoFiles)) return stopStartUp();
  sh.ReplayFile.clear();
  if (cl.kind == CommandLineKind::DetailFile && windowAvailable(Opens::FormD)) {
    sh.ReplayFile = cl.ReplayFile;
    sh.ShousaiMode = ShousaiBest;
    m_hooks.windows.at(Opens::FormD)(*this, MenuId::None, false);
    return stopStartUp();
  }
  return true;
}

void frmMain::runExitSteps() {
  if (m_startingUp) {
    endRequested();
    return;
  }
  if (m_exitDone || m_startUpStopped) return;
  m_exitDone = true;
  setKeyPreview(false);
  if (m_engine->phase() == RunPhase::Running) logInterrupted();
  m_timer1->stop();
  m_timer2->stop();
  m_timer3->stop();
  // One message for what could not be saved; the program ends either way.
  tell(failuresMessage(kMsgFilesNotWritten,
                       {ZenHozonNow(), appendKidouLog(m_shared.programFolder, m_programRun, localNow(),
                                                      monotonicMillis(), m_shared.runCounters,
                                                      m_shared.settings.blnEscHozon)}));
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  std::error_code ec;
  std::filesystem::remove(findFileNoCase(m_shared.programFolder, kDetailText), ec);
}

void frmMain::closeEvent(QCloseEvent* event) {
  runExitSteps();
  event->accept();
}

}  // namespace yomi
