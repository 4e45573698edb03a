#pragma once
// What the program saves at the end of a finished run and at its exit, run
// after run on one program folder: the record chain with the real writers,
// then the exit saves (save-all with the settings, the launch-log line).
// Shared by the save-loop driver (killed at random by the kill test) and the
// kill test itself, which replays the same iterations on a copy of the folder
// to know every file's old and new contents.
//
// What run k writes depends only on k, the loop's first run and the folder's
// files: the run's words, key times, misses, date and clock readings all come
// from k, so two loops started on equal folders with the same first run write
// equal files.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../main/EngineKeys.h"
#include "common/DateTime.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"
#include "main/RecordChain.h"
#include "main/RunEngine.h"
#include "words/WordList.h"

namespace yomi::test {

namespace fs = std::filesystem;

inline constexpr int kSaveLoopKategori = 0;

// The end of run k: a new day every fourth run, 10:00 to 13:00.
inline LocalTime saveLoopTime(int64_t k) {
  const Date base{2026, 1, 1};
  return LocalTime{dateFromDayNumber(dayNumber(base) + static_cast<int32_t>(k / 4)),
                   36000 + static_cast<int32_t>(k % 4) * 3600};
}
// The monotonic clock (ms) at the start of run k; runs are 400 s apart.
inline ClockMs saveLoopClock(int64_t k) { return 10'000'000 + k * 400'000; }

// Milliseconds of keystroke p of run k: 120..409 ms, so runs take 39 to 110 s
// and every run's times differ from the run before.
inline ClockMs saveLoopKeyMs(int64_t k, int p) {
  return 140 + (k * 53) % 250 + (p * 31 + k * 17) % 41 - 20;
}
// Run k has k % 4 misses, at positions spread by k.
inline bool saveLoopMissAt(int64_t k, int p) {
  for (int64_t i = 0; i < k % 4; ++i)
    if ((k * 37 + i * 91) % RunKeys == p) return true;
  return false;
}

class SaveLoop {
 public:
  // Start-up as far as the saves need it: the settings and the category's
  // tables read from the folder. The first run is `first`.
  SaveLoop(fs::path folder, int64_t first) : m_folder(std::move(folder)), m_k(first) {
    m_settings = loadSettings(m_folder).settings;
    correctSettings(m_settings);
    for (int c = 0; c < 4; ++c) m_lists[static_cast<size_t>(c)] = builtinWordList(c);
    loadTables();
    m_lastName = m_tables.TimeTbl[RowBestNorm].Name;
    const LocalTime start = saveLoopTime(first);
    m_programRun = startProgramRun(LocalTime{start.date, start.secondsSinceMidnight - 300},
                                   saveLoopClock(first));
  }

  int64_t next() const { return m_k; }

  // Plays run k and saves it as the end of a run does. Returns the messages
  // of the writes that failed.
  std::vector<std::string> finishRun() {
    const LocalTime now = saveLoopTime(m_k);
    RunEngine engine(static_cast<uint64_t>(m_k) + 1);
    RunOptions opt;
    opt.KategoriNo = kSaveLoopKategori;
    opt.intCountDown = 1;
    opt.MissJougen = m_settings.Settei[MissJougen];
    opt.sngMokuhyou = m_target;
    ClockMs runMs = 0;
    for (int p = 0; p < RunKeys; ++p) runMs += saveLoopKeyMs(m_k, p);
    const double goTimeOfDay = now.secondsSinceMidnight - static_cast<double>(runMs) / 1000.0;

    const ClockMs ready = saveLoopClock(m_k);
    if (!engine.ready(m_lists.data(), opt, ready).accepted) return {"the run could not be laid out"};
    if (!engine.countdownTick(ready + 50, goTimeOfDay, opt).go) return {"the run did not start"};
    ClockMs t = ready + 50;
    for (int p = 0; p < RunKeys; ++p) {
      const ClockMs ms = saveLoopKeyMs(m_k, p);
      const KeyEvent key = expectedKey(engine);
      if (saveLoopMissAt(m_k, p)) engine.judgeKey(key.code == 81 ? 87 : 81, 0, t + ms / 2, opt);
      t += ms;
      engine.judgeKey(key.code, key.mask, t, opt);
    }
    if (engine.phase() != RunPhase::Finished) return {"the run did not finish"};
    const RunResult result = engine.finishRun(WallTime{static_cast<double>(now.secondsSinceMidnight), now.date}, opt);
    if (!result.recorded) return {result.message};

    ChainSettings cfg;
    cfg.folder = m_folder;
    cfg.KategoriNo = kSaveLoopKategori;
    cfg.ShousaiNashi = m_settings.ShousaiNashi;
    cfg.sngMokuhyou = m_target;
    cfg.intMokuhyouShurui = m_targetKind;
    cfg.LastName = "打者" + std::to_string(m_k);  // the name "typed" at a rank-in
    cfg.strKyuKeisaiMei = m_tables.TimeTbl[RowTopLap].Name;
    cfg.lngKyuShinkiKoushin = m_tables.TimeTbl[RowTopLap].Miss;
    // The window's position moves between runs, so the settings file changes.
    m_settings.lngTop = 1500 + static_cast<int32_t>(m_k % 40) * 15;
    m_settings.lngLeft = 3000 + static_cast<int32_t>(m_k % 13) * 15;

    ChainHooks hooks;
    hooks.saveSettings = [this] { return saveSettings(m_folder, m_settings); };
    hooks.returnToReady = [this] { loadTables(); };
    const ChainResult out = runRecordChain(m_tables, engine.state(), result, cfg, now, m_counters, hooks);
    m_target = out.sngMokuhyou;
    m_lastName = out.LastName;
    return out.messages;
  }

  // The exit steps' saves after run k: save-all (top table, details, settings)
  // and the launch-log line. The next call of finishRun() plays run k + 1.
  std::vector<std::string> exitSteps() {
    const LocalTime now = saveLoopTime(m_k);
    ZenHozonInput in;
    in.sngMokuhyou = m_target;
    in.intMokuhyouShurui = m_targetKind;
    in.LastName = m_lastName;
    in.strKyuKeisaiMei = m_tables.TimeTbl[RowTopLap].Name;
    in.lngKyuShinkiKoushin = m_tables.TimeTbl[RowTopLap].Miss;
    std::vector<std::string> failed;
    for (std::string m : {ZenHozon(m_folder, kSaveLoopKategori, m_tables.TimeTbl, m_tables.DtldTbl, in,
                                   [this] { return saveSettings(m_folder, m_settings); }),
                          appendKidouLog(m_folder, m_programRun, LocalTime{now.date, now.secondsSinceMidnight + 60},
                                         saveLoopClock(m_k) + 200'000, m_counters, m_settings.blnEscHozon)}) {
      if (!m.empty()) failed.push_back(std::move(m));
    }
    ++m_k;
    return failed;
  }

 private:
  // What the return to READY reads.
  void loadTables() {
    m_tables.TimeTbl = loadTimeTable(m_folder, kSaveLoopKategori);
    TimeTblEmptyValues(m_tables.TimeTbl);
    loadDtldTable(m_folder, kSaveLoopKategori, m_tables.DtldTbl);
    m_tables.PastTbl = loadPastTable(m_folder);
  }

  fs::path m_folder;
  int64_t m_k;
  Settings m_settings;
  std::array<WordList, 4> m_lists{};
  RunTables m_tables;
  RunCounters m_counters;
  ProgramRun m_programRun;
  float m_target = 7.0f;  // seconds per lap, a fixed target (kind 0)
  int m_targetKind = 0;
  std::string m_lastName;
};

}  // namespace yomi::test
