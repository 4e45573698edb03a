#pragma once
// What happens to a finished run's records, in order, with the window called
// back for the modal steps.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "common/DtldRec.h"
#include "common/History.h"
#include "common/PastDay.h"
#include "common/RunState.h"
#include "common/TimeFile.h"
#include "main/RecordUpdates.h"
#include "main/RunEngine.h"

namespace yomi {

// After finishRun() says `recorded`, the window calls runRecordChain() once.
// It writes every record file in a fixed order and calls the window back for
// the modal steps in between:
//   1. detail record 0 from the run          (in memory)
//   2. the speed lists                       (in memory)
//   3. the per-kana samples                  "Bptn<code>.log"
//   4. the per-word samples                  "Poor<code>.log"
//   5. the top-lap list                      (in memory)
//   6. the rank-in: top table and detail copies, the result dialog
//      (hooks.resultDialog, which returns the name when one is asked), the
//      history line, save-all ("Time/Dtld<code>.log" and the settings via
//      hooks.saveSettings), the return to READY (hooks.returnToReady, which
//      reloads `tables` from the files just written), then in normal mode the
//      top-15 table (slot 0..14) or, when details follow every run, the detail
//      window (hooks.openResultWindow), both only when the top table and the
//      detail records were written (they read them from the files)
//   7. "Detail.txt" from detail record 0
//   8. the day record                        "pastK.Log"
// A failed write does not stop the chain: its message is collected in
// ChainResult::messages for the window to show.

// The category's tables the main window holds (loaded at every return to READY).
struct RunTables {
  TimeTable TimeTbl{};
  DtldTable DtldTbl{};
  PastTable PastTbl{};
};

// What the chain reads besides the run.
struct ChainSettings {
  std::filesystem::path folder;     // the program folder
  int KategoriNo = 0;
  bool CompactMode = false;
  bool BackSpaceMode = false;
  bool ShousaiNashi = false;        // no detail window after every run
  float sngMokuhyou = 0;            // target in force, seconds per lap
  int intMokuhyouShurui = 0;        // its kind 0..4
  std::string LastName;             // the name last given
  std::string strKyuKeisaiMei;      // category 0: row 108's Name as loaded
  int32_t lngKyuShinkiKoushin = 0;  // category 0: row 108's Miss as loaded
  bool blnAtoIkkai = false;         // the program ends after this run
};

// What the result dialog (frmDialog, or frmDialog2 in compact mode) shows.
struct ResultDialogData {
  bool compact = false;
  int RankInNo = 100;       // slot 0..99, 100 = not placed
  bool Douchaku = false;
  int DouchakuSu = 0;
  bool askName = false;     // normal mode, slot 0..14: the name box with defaultName
  std::string defaultName;  // LastName
  std::string distance1;    // Label6(0): "##0.000" + " 秒" behind place 1 (no name asked)
  std::string distance15;   // Label6(1): the same behind place 15
  std::string compactTime;  // frmDialog2 lbl2: "Time: 50.000s"
  std::string levelText;    // the level label
  std::string missText;     // the miss counter
};

struct ChainHooks {
  // The run's slot and tie are known (before the dialog): the window copies
  // them into the shared state (RankInNo, DouchakuSu, Douchaku, TopFromMenu
  // false) for the dialogs and the top-15 table, and clears Douchaku after
  // the chain. Null: nothing.
  std::function<void(const RankInResult&)> rankDecided;
  // Shows the result dialog modally; returns the name typed when askName, else
  // anything (ignored). Null: no dialog, the default name stands. Before it,
  // the window shows the elapsed time, the laps and the misses plainly,
  // whatever the display options.
  std::function<std::string(const ResultDialogData&)> resultDialog;
  // Saves the settings file (the window sets its position fields first); ""
  // or a message. Null: not saved.
  std::function<std::string()> saveSettings;
  // The window's return to READY: reloads `tables` from the files and resets
  // the engine. Null: the tables stay as saved.
  std::function<void()> returnToReady;
  // Normal mode: opens the top-15 table (true) or the detail window of the run
  // (false, with ShousaiMode ShousaiJustRun) modally.
  std::function<void(bool top15)> openResultWindow;
};

struct [[nodiscard]] ChainResult {
  RankInResult rank;
  std::string LastName;          // the name last given after the rank-in
  float sngMokuhyou = 0;         // the target after the rank-in (a best-relative one follows a new best)
  std::string mokuhyouTip;       // the target label's tooltip when it changed
  bool rebuildTargetMenu = false;  // a new first place, saved: MokuhyouMenu(targetMenuBest)
  float targetMenuBest = 0;      // the run's total rounded to milliseconds
  bool quit = false;             // "あと１回で終了": show "終了します。" and close the program
  std::vector<std::string> messages;  // failed writes, to show
};

inline constexpr const char* kQuitAfterRunText = "終了します。";

// `now` is the time of the end of the run (history line, day number, the
// name's default time). `counters` are the program run's history counters.
ChainResult runRecordChain(RunTables& tables, const RunState& run, const RunResult& result, const ChainSettings& cfg,
                           const LocalTime& now, RunCounters& counters, const ChainHooks& hooks);

}  // namespace yomi
