#pragma once
// The main window: the practice screen with its menu bar, pop-up menus and
// READY keys, the five display sizes, start-up and exit. It shows what the
// core computes (layout tables, menu rules, the run engine's cells and
// effects) and maps user events onto core calls.
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/DateTime.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/DtldRec.h"
#include "common/PastDay.h"
#include "common/Shared.h"
#include "common/TimeFile.h"
#include "main/CompactLayout.h"
#include "main/MainLayout.h"
#include "main/MainMenu.h"
#include "main/Targets.h"
#include "main/RecordChain.h"
#include "main/RunEngine.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QFrame;

namespace yomi {

class UiCellGrid;
class UiReadoutLabel;
class frmMainClient;

class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  // Windows of other parts of the program, given to the main window before it
  // builds its menus. An item that opens a window nobody supplied is left out.
  struct Hooks {
    // Opens the window of a menu item (modal); the main window has already set
    // ShousaiMode / TopFromMenu. keepOnScreen: opened from the pop-up or READY's
    // keys. item is MenuId::None when the run (top 15 or detail after a run)
    // or the command line (detail file, ReplayFile set) opens the window.
    std::map<Opens, std::function<void(frmMain&, MenuId item, bool keepOnScreen)>> windows;
    // The warning box after a broken-off run (text as the run gives it).
    std::function<void(frmMain&, const QString& text)> showWarning;
    // Opens or closes the key guide; returns whether it is open afterwards.
    std::function<bool(frmMain&, bool open)> keyGuide;
    // Colours key 0..51 of the open key guide (0xBBGGRR); restoreGuide puts
    // every key back to its own colour.
    std::function<void(frmMain&, int key, int32_t colour)> colourGuideKey;
    std::function<void(frmMain&)> restoreGuide;
    // Writes and opens the top-99 report.
    std::function<void(frmMain&)> top99;
    // The result dialog of a finished run (frmDialog, or frmDialog2 in
    // compact mode); returns the name typed when one is asked.
    std::function<std::string(frmMain&, const ResultDialogData&)> resultDialog;
  };

  frmMain(SharedState& shared, Hooks hooks = {}, QWidget* parent = nullptr);
  ~frmMain() override;

  // Start-up after the single-instance check, in order: frame, writable
  // files, folders, program-run start, ranking item, settings, start-up
  // programs, records, position, size, menu checks, READY, show, command
  // line. Returns false when the program should end at once (the detail file
  // of the command line was shown and closed, or an end was asked for while
  // start-up showed a message).
  [[nodiscard]] bool startUp(const std::vector<std::string>& arguments);

  // An end asked for from outside the program (SIGTERM, SIGHUP, SIGINT, the
  // desktop session's request to save at a logout).
  // From then on nothing waits for a person: messages go to standard error.
  // Once start-up is over: the window closes, which runs the exit steps; while
  // a run's records are being written (the result dialog, the top-15 table or
  // the detail window open), those windows close as by their close boxes, the
  // records are written, no further window opens, and then the window closes;
  // while the exit shows its message, that message closes. During start-up
  // (which waits only in its messages and in the detail window of the command
  // line): that window closes, start-up stops, and the exit steps run once
  // then when the records had been loaded; before that, or for the
  // command-line detail window, nothing is written.
  void endRequested();

  // Exit: interrupted run, save-all, launch-log line, "Detail.txt" removed.
  // Runs once, whichever way the program ends (during start-up it is an
  // endRequested()).
  void runExitSteps();
  bool exitDone() const { return m_exitDone; }

  // Display size 1..5 (the size layouts), and the run display's hide/show bracket.
  void SizeLayout(int gamenSize);
  void HyoujiOff();
  void HyoujiOn();
  // Back to READY in the current category; drops a countdown or a run.
  void ReadyJunbi();
  // Switches between normal and compact mode (only while no run is going);
  // the switch to compact mode does not return the window to READY.
  void CompactKirikae();
  // Lays the compact window out for the current display size.
  void CompactHyouji();

  // READY's click: lays a run out and starts the countdown.
  void Start_Click();
  // Word lists for the runs (null: the built-in lists); tests give small ones.
  void setWordLists(const WordList* lists) { m_wordLists = lists; }
  RunEngine& engine() { return *m_engine; }
  const RunCounters& counters() const { return m_shared.runCounters; }
  float sngMokuhyou() const { return m_sngMokuhyou; }

  // Opens a window of the hooks over another window (modal), placed at that
  // window's corner: the hook places it at openedOver() when that is set.
  void openWindowOver(Opens w, QWidget* over) {
    const auto it = m_hooks.windows.find(w);
    if (it == m_hooks.windows.end()) return;
    m_openedOver = over;
    it->second(*this, MenuId::None, false);
    m_openedOver = nullptr;
  }
  QWidget* openedOver() const { return m_openedOver; }

  // ---- what the other windows and the tests read ------------------------------
  SharedState& shared() { return m_shared; }
  Settings& settings() { return m_shared.settings; }
  const TimeTable& TimeTbl() const { return m_tables->TimeTbl; }
  const DtldTable& DtldTbl() const { return m_tables->DtldTbl; }
  MainWindowGeometry geometryForDialogs() const;
  int gamenSize() const;
  bool compactMode() const;
  const MainLayout& layout() const { return m_layout; }

  QAction* action(MenuId id) const;  // null for items left out
  QMenu* menu(MenuId id) const;      // submenus and the two pop-up roots
  MenuStates currentMenuStates() const;
  UiCellGrid* lblMoji() const { return m_lblMoji; }
  UiCellGrid* lblKana() const { return m_lblKana; }
  UiCellGrid* lblBig() const { return m_lblBig; }
  UiCellGrid* Indicator() const { return m_indicator; }
  QPushButton* Start() const { return m_start; }
  QLabel* lblBack() const { return m_lblBack; }      // compact mode: the miss box
  UiCellGrid* speSuii() const { return m_speSuii; }  // compact mode: the eight lap squares
  QWidget* Picture1() const { return m_picture1; }
  QWidget* clientArea() const;
  QLabel* label(const char* name) const;  // "Label3", "KeikaTime", "lblMissNo", "LapTime0".. by object name

  // Pop-up menus (tests and the compact mode call them).
  void showTimeaAt(const QPoint& global);
  // The elapsed-time caption and the mode caption, set when the pop-up opens.
  void setPopupCaptions();

  // The key guide closed by itself (its close box): caption and flag follow.
  void setKeyGuideShown(bool shown);
  // Closes the key guide when it is open (the record entry does before a send).
  void closeKeyGuide();
  // Colours of the clock, lap and miss read-outs from the settings (hidden
  // ones take the button face).
  void applyDisplayOptions();

  // Opens a document with the desktop's default application; a failure gets
  // a message naming the file.
  void openDocument(const std::filesystem::path& file);

  // Menu-bar shortcuts act only while the menu bar is shown (normal mode).
  void setMenuBarShortcutsActive(bool active);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class frmMainClient;
  void buildWidgets();
  void buildTextAndFigures();
  void buildRunArea();
  // READY has the keyboard focus whenever the window waits at READY.
  void keepReadyFocus();
  // What HyoujiOff hides and HyoujiOn shows again (the keystroke cells aside).
  std::array<QWidget*, 15> runDisplayWidgets() const;
  // The window's position and the category into the settings, before they are saved.
  void noteWindowInSettings();
  void buildMenus();
  void applyMenuStates();
  MenuContext menuContext() const;
  void onMenu(MenuId id);
  void openWindow(MenuId item, bool keepOnScreen);
  bool windowAvailable(Opens w) const;
  void loadRecords();
  void applyFonts();
  void placeAtStartup();
  void startProgramsFromSettings();
  void handleReadyKey(int vk, int mask);
  void rightClick(const QPoint& global);
  void chooseSize(int gamenSize);
  void chooseFont(int index);
  void chooseCategory(int kategoriNo);
  void yarinaoshi();
  void openReadMe();
  RunOptions runOptions() const;
  // Lays out the texts the run will show, before its countdown.
  void prepareRunTexts();
  void countdownTick();
  void clockTick();
  void lampTick();
  void paintGo();
  void paintLamps();
  void paintStrip();
  void applyEffects(const KeyResult& r);
  void judgeKey(int code, int mask);
  void setKeyPreview(bool on);
  void logInterrupted();
  void abortRun(const AbortInfo& a);
  void finishRun();
  void guideHyouji();
  void showInMissBox(int yomiPos);
  void parkMojiCell(int p);
  void buildTargetMenus();
  // menuBest: the best the level items are offered for (-1: row 0's time).
  void applyTargetMenus(float menuBest = -1);
  void chooseTarget(int levelIndex, int kind);
  // Saves the records and the settings; "" or the message naming what failed.
  [[nodiscard]] std::string ZenHozonNow();

  SharedState& m_shared;
  Hooks m_hooks;
  QWidget* m_openedOver = nullptr;  // set while openWindowOver opens its window
  MainLayout m_layout;
  std::unique_ptr<RunTables> m_tables;  // the category's records, loaded at every return to READY

  // Program-run values noted at start-up.
  double m_sngShiyouJikan = 0;  // seconds since midnight at start-up
  bool m_rankingFile = false;
  bool m_blnAtoIkkai = false;
  bool m_running = false;       // countdown or run: READY disabled
  bool m_exitDone = false;
  bool m_startingUp = false;
  bool m_endAskedFromOutside = false;  // endRequested(): messages go to standard error
  bool m_inRecordChain = false;        // runRecordChainNow is writing a run's records
  bool m_endAfterChain = false;        // an end asked for meanwhile: the window closes once they are written
  // A message for the user: a message box, or standard error once an end was
  // asked for from outside.
  void tell(const std::string& text);
  bool m_startUpStopped = false;  // startUp() returned false: the program ends without (more) exit steps
  // What an end asked for during start-up leaves to do once start-up stops.
  enum class EndAtStartUp { NotAsked, WithoutExitSteps, WithExitSteps };
  EndAtStartUp m_endAtStartUp = EndAtStartUp::NotAsked;
  bool endAskedAtStartUp() const { return m_endAtStartUp != EndAtStartUp::NotAsked; }
  // Start-up stops where an end was asked for: false for startUp() to return.
  [[nodiscard]] bool stopStartUp();
  // The category whose files m_tables holds, -1 while none (before start-up
  // loaded them, or while a load waits in its message): only a category's
  // own tables are ever saved over its files.
  int m_loadedKategori = -1;
  bool m_shortcutsActive = true;
  bool m_runDisplayShown = true;
  bool m_fontMincho = false;    // the fonts behind the font items can be shown
  bool m_fontUiGothic = false;
  std::string m_elapsedCaption;

  std::array<QAction*, static_cast<size_t>(MenuId::Count)> m_actions{};
  std::array<QMenu*, static_cast<size_t>(MenuId::Count)> m_menus{};
  std::vector<std::pair<QAction*, const char*>> m_shortcuts;
  std::vector<std::pair<QAction*, Opens>> m_separators;  // shown only with their window

  std::unique_ptr<RunEngine> m_engine;
  const WordList* m_wordLists = nullptr;
  KeyResult m_keyResult;  // reused between key events
  bool m_keyPreview = false;
  ProgramRun m_programRun;
  float m_sngMokuhyou = 0;       // target seconds per lap, 0 = none
  int m_intMokuhyouShurui = 0;   // 0 none/level, 1..4 best-relative
  std::string m_LastName;
  std::string m_strKyuKeisaiMei;
  int32_t m_lngKyuShinkiKoushin = 0;
  int32_t m_kategoriIro = 0;
  int m_picture1TopTwips = 0;
  bool m_settingsKept = false;  // the settings file is unreadable or damaged without a backup: never saved over
  std::vector<std::string> m_unreadableShown;  // files said to be unreadable this program run
  std::vector<std::string> m_damagedShown;     // record files said to be damaged this program run
  // "" or the message naming the settings file that could not be written.
  [[nodiscard]] std::string saveSettingsUnlessKept();
  std::vector<std::string> m_recordFileFailures;  // missing record files that could not be made, last READY  // the strip moves in whole twips
  void runRecordChainNow(const RunResult& res);
  // Target menu: the 44 level items, the three level submenus, the lines
  // below the items, the four best-relative items and the pop-up copies.
  std::array<QAction*, kLevelTargetCount> m_levelItems{};
  std::array<QAction*, kLevelTargetCount> m_levelLines{};
  std::array<QMenu*, 3> m_levelMenus{};  // Z, X, S
  QAction* m_nashi = nullptr;
  std::array<QAction*, 5> m_bestItems{};   // [1..4]
  QAction* m_nashiP = nullptr;
  std::array<QAction*, 5> m_bestItemsP{};  // [1..4]

  QWidget* m_client = nullptr;  // frmMainClient
  QPushButton* m_start = nullptr;
  UiCellGrid* m_label1 = nullptr;     // bands behind the text rows
  UiCellGrid* m_lblKana = nullptr;
  UiCellGrid* m_indicator = nullptr;
  UiCellGrid* m_speSuii = nullptr;
  QLabel* m_lblBack = nullptr;
  CompactLayout m_compact;  // the compact layout in force (compact mode)
  UiCellGrid* m_lblMoji = nullptr;
  QLabel* m_lblMoji400 = nullptr;
  std::array<UiReadoutLabel*, LapCount> m_lapTime{};
  QWidget* m_picture1 = nullptr;
  UiCellGrid* m_lblBig = nullptr;
  QLabel *m_label2 = nullptr, *m_label3 = nullptr, *m_label4 = nullptr, *m_label5 = nullptr, *m_label6 = nullptr,
         *m_label7 = nullptr, *m_label8 = nullptr, *m_label9 = nullptr, *m_label10 = nullptr,
         *m_label12 = nullptr;
  // The read-outs that keys and the clock change, and the caption the miss count overlaps.
  UiReadoutLabel *m_label13 = nullptr, *m_lblMissNo = nullptr, *m_keikaTime = nullptr;
  QTimer* m_timer1 = nullptr;  // clock, 50 ms
  QTimer* m_timer2 = nullptr;  // countdown, 50 ms
  QTimer* m_timer3 = nullptr;  // lamps, 55 ms
};

}  // namespace yomi
