// A whole run played key by key and recorded: every file the record chain
// writes, checked against values worked out by hand.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Bptn.h"
#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Kategori.h"
#include "common/Poor.h"
#include "common/Settings.h"
#include "common/Utf8.h"
#include "engine_support.h"
#include "main/RecordChain.h"
#include "main/Startup.h"
#include "main/RunEngine.h"

using namespace yomi;
using namespace yomi::test;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string tmpl = (fs::temp_directory_path() / "engine_chain_XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

constexpr ClockMs kReady = 100000;
constexpr ClockMs kGo = kReady + 50;
constexpr double kGoTimeOfDay = 36000.0;  // 10:00:00
// Milliseconds per keystroke in laps 1..8: laps of 5.25, 5.6, 5.95, 6.3, 6.65,
// 7.0, 7.35 and 7.7 s, 51.8 s in all (level XI).
constexpr std::array<ClockMs, 8> kKeyMs{150, 160, 170, 180, 190, 200, 210, 220};
constexpr int kMissPos = 276;  // the か of word 92, in lap 8

// "漢" read か ん: positions 3w, 3w+1, 3w+2 are か, ん and the Space of word w;
// 93 words and the か of word 93 fill the 280 positions.
TestLists kanList() { return TestLists({{"漢", "かん", "０１"}}); }

// Plays the run: each keystroke kKeyMs of its lap after the one before; two
// misses (た typed) at kMissPos, 50 and 100 ms after reaching it.
void playRun(RunEngine& e, const RunOptions& opt) {
  ClockMs t = kGo;
  KeyResult r;
  for (int p = 0; p < RunKeys; ++p) {
    if (p == kMissPos) {
      e.judgeKey(81, 0, t + 50, opt, r);
      e.judgeKey(81, 0, t + 100, opt, r);
    }
    t += kKeyMs[static_cast<size_t>(p / LapKeys)];
    auto key = expectedKey(e);
    e.judgeKey(key.code, key.mask, t, opt, r);
  }
  ASSERT_EQ(e.phase(), RunPhase::Finished);
}

std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  const std::string text = fromCp932(readWholeFile(file));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

struct Played {
  TempFolder folder;
  RunEngine engine{3};
  RunOptions opt;
  RunTables tables;
  RunResult result;
  ChainSettings cfg;
  RunCounters counters;
  LocalTime now{Date{2026, 12, 14}, 36052};  // 10:00:52, the end of the run
  int reloads = 0;
  int settingsSaves = 0;
  std::vector<ResultDialogData> dialogs;
  std::vector<bool> windows;  // openResultWindow(top15)
  std::vector<std::string> calls;  // the hooks in the order called
  std::function<std::string()> settingsWriter;  // what the settings hook does (null: nothing)
  std::function<void()> inDialog;               // run inside the dialog hook when set

  explicit Played(const TimeTable& before) {
    tables.TimeTbl = before;
    TimeTblEmptyValues(tables.TimeTbl);
    cfg.folder = folder.path;
    cfg.LastName = "hanako";
  }

  ChainResult record(std::string typedName) {
    auto words = kanList();
    engine.resetToReady();
    startRun(engine, words.lists, opt, kReady, kGoTimeOfDay);
    playRun(engine, opt);
    result = engine.finishRun(WallTime{kGoTimeOfDay + 51.8, now.date}, opt);
    EXPECT_TRUE(result.recorded);
    ChainHooks hooks;
    hooks.rankDecided = [this](const RankInResult& r) { calls.push_back("rank " + std::to_string(r.RankInNo)); };
    hooks.resultDialog = [this, typedName](const ResultDialogData& d) {
      calls.push_back("dialog");
      dialogs.push_back(d);
      if (inDialog) inDialog();
      return typedName;
    };
    hooks.saveSettings = [this] {
      calls.push_back("settings");
      ++settingsSaves;
      return settingsWriter ? settingsWriter() : std::string();
    };
    hooks.returnToReady = [this] {
      calls.push_back("ready");
      ++reloads;
      tables.TimeTbl = loadTimeTable(cfg.folder, cfg.KategoriNo);
      TimeTblEmptyValues(tables.TimeTbl);
      loadDtldTable(cfg.folder, cfg.KategoriNo, tables.DtldTbl);
      tables.PastTbl = loadPastTable(cfg.folder);
      engine.resetToReady();
    };
    hooks.openResultWindow = [this](bool top15) {
      calls.push_back("window");
      windows.push_back(top15);
    };
    return runRecordChain(tables, engine.state(), result, cfg, now, counters, hooks);
  }
};

const std::array<float, 8> kLaps{5.25f, 5.6f, 5.95f, 6.3f, 6.65f, 7.0f, 7.35f, 7.7f};

// Rows 0..99 at 10.0, 10.1, ... 19.9 s: a run of 51.8 s does not place.
TimeTable fullTable() {
  TimeTable full{};
  for (int i = 0; i < TopRows; ++i) {
    full[static_cast<size_t>(i)].Total = 10.0f + 0.1f * static_cast<float>(i);
    full[static_cast<size_t>(i)].Lap[0] = 1.0f;
  }
  return full;
}

}  // namespace

TEST(EngineChain, FirstRunOfAnEmptyCategoryWritesEveryRecord) {
  Played run{TimeTable{}};
  const ChainResult out = run.record("taro");
  EXPECT_TRUE(out.messages.empty()) << out.messages.front();
  const fs::path& dir = run.folder.path;

  // The run itself.
  EXPECT_FLOAT_EQ(run.result.total, 51.8f);
  EXPECT_EQ(run.result.level.LevelStr, "XI");
  EXPECT_EQ(run.engine.state().Konkai.Miss, 2);

  // Rank-in: first place of an empty table, the name asked and given.
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_TRUE(run.dialogs[0].askName);
  EXPECT_EQ(run.dialogs[0].defaultName, "hanako");
  EXPECT_EQ(run.dialogs[0].RankInNo, 0);
  EXPECT_EQ(run.dialogs[0].levelText, "XI");
  EXPECT_EQ(out.rank.RankInNo, 0);
  EXPECT_EQ(out.LastName, "taro");
  EXPECT_TRUE(out.rebuildTargetMenu);
  EXPECT_FLOAT_EQ(out.targetMenuBest, 51.8f);
  EXPECT_FALSE(out.quit);
  EXPECT_EQ(run.calls, (std::vector<std::string>{"rank 0", "dialog", "settings", "ready", "window"}));
  EXPECT_EQ(run.windows, std::vector<bool>{true});
  EXPECT_EQ(run.counters.lngUchikiriKaisuu, 1);
  EXPECT_FLOAT_EQ(run.counters.sngUchikiriJikan, 51.8f);

  // Top table.
  const TimeTable top = loadTimeTable(dir, 0);
  EXPECT_EQ(top[0].Name, "taro");
  EXPECT_FLOAT_EQ(top[0].Total, 51.8f);
  EXPECT_EQ(top[0].Lap, kLaps);
  EXPECT_EQ(top[0].Miss, 2);
  EXPECT_EQ(top[0].Tasseibi, "26.12.14");
  EXPECT_FLOAT_EQ(top[1].Total, EmptyTime);
  EXPECT_FLOAT_EQ(top[RowFirstMarker].Total, 51.8f);
  EXPECT_EQ(top[RowFirstMarker].Tasseibi, "200");
  EXPECT_EQ(top[RowBestNorm].Name, "taro");
  EXPECT_FLOAT_EQ(top[RowBestNorm].Total, 51.8f);
  EXPECT_EQ(top[RowBestNorm].Miss, 93 * 4 + 2);  // romaji-equivalent keystrokes
  EXPECT_FLOAT_EQ(top[RowTopLap].Lap[0], 5.25f);  // the fastest lap heads the lap list
  EXPECT_FLOAT_EQ(top[RowTopLap].Lap[4], 6.65f);
  EXPECT_FLOAT_EQ(top[RowTopLap + 1].Lap[2], 7.7f);

  // Detail records: the run, copied as the best and as the best with 1-3 misses.
  DtldTable dtld;
  loadDtldTable(dir, 0, dtld);
  const DtldRec& r0 = dtld[0];
  EXPECT_FLOAT_EQ(r0.TotalTime, 51.8f);
  EXPECT_EQ(r0.MissCount, 2);
  EXPECT_EQ(r0.JunDate, 0);
  EXPECT_EQ(r0.KeyTime[0], 150.0f);
  EXPECT_EQ(r0.KeyTime[35], 160.0f);
  EXPECT_EQ(r0.KeyTime[279], 220.0f);
  EXPECT_EQ(r0.MissTime[kMissPos], 100.0f);
  EXPECT_LT(r0.MissTime[kMissPos + 3], 0.0f);
  EXPECT_EQ(r0.Moji[2], "_");
  EXPECT_EQ(r0.GoNo[2], 400);
  EXPECT_EQ(r0.GoNo[kMissPos], 92);
  EXPECT_EQ(r0.Goku[93], "漢");
  EXPECT_FLOAT_EQ(dtld[1].TotalTime, 51.8f);
  EXPECT_EQ(dtld[2].TotalTime, 0.0f) << "two misses: no no-miss copy";
  EXPECT_FLOAT_EQ(dtld[3].TotalTime, 51.8f);
  EXPECT_EQ(dtld[3].JunDate, dayNumber(Date{2026, 12, 14}));

  // Per-kana samples: か at 279 (newest) and at 276 with its 100 ms miss.
  BptnFile bptn;
  loadBptnFile(dir, 0, bptn);
  const auto& ka = bptn.Kana[static_cast<size_t>(KanaBunrui("か").slot)];
  EXPECT_EQ(ka.count(), 50u);
  EXPECT_FLOAT_EQ(ka.Time[0], 0.22f);
  EXPECT_EQ(ka.Miss[0], 0.0f);
  EXPECT_FLOAT_EQ(ka.Time[1], 0.22f);
  EXPECT_FLOAT_EQ(ka.Miss[1], 0.1f);

  // Per-word samples of word 0: the last counted word is word 92 (か ん).
  const PoorTable poor = loadPoorTable(dir, 0);
  EXPECT_FLOAT_EQ(poor[0].Sec[0], 0.22f);
  EXPECT_FLOAT_EQ(poor[0].Loss[0], 0.05f);
  EXPECT_EQ(poor[0].Loss[1], 0.0f);

  // Day record.
  const PastTable past = loadPastTable(dir);
  EXPECT_EQ(past[0].Hiduke, "26.12.14");
  EXPECT_FLOAT_EQ(past[0].BestTime[0], 51.8f);
  EXPECT_EQ(past[0].TopFlag[0], -1);
  EXPECT_EQ(past[0].RunCount[0], 1);

  // History line: stability 100 x (6.475 - 1.225) / 6.475 = 81.081 %.
  const auto history = lines(dir / "QV全履歴" / "261214t.txt");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0],
            "Dec.14.26, 10:00:52, 基本常用,  51.800, XI,  5.250,  5.600,  5.950,  6.300,  6.650,  7.000,  7.350,"
            "  7.700,  2,  1,  81.081%");

  // Detail.txt.
  const auto detail = lines(dir / "Detail.txt");
  ASSERT_EQ(detail.size(), 295u);
  EXPECT_EQ(detail[0], "ミナモ基本常用語");
  EXPECT_EQ(detail[2], "か    150     0 漢");
  EXPECT_EQ(detail[4], "　    150     0 ");
  EXPECT_EQ(detail[2 + kMissPos], "か    220   100 漢");
  EXPECT_EQ(detail[282], "　  51800   100");
  EXPECT_EQ(detail[292], "Total    51.800");
  EXPECT_EQ(detail[293], "MsNo.         2");
}

TEST(EngineChain, RunsOutsideTheFirstFifteen) {
  const TimeTable full = fullTable();
  struct Case {
    bool compact, shousaiNashi;
    std::vector<bool> windows;
  } cases[] = {{false, false, {false}}, {false, true, {}}, {true, false, {}}};
  for (const auto& c : cases) {
    Played run{full};
    run.cfg.CompactMode = c.compact;
    run.cfg.ShousaiNashi = c.shousaiNashi;
    const ChainResult out = run.record("ignored");
    EXPECT_EQ(out.rank.RankInNo, 100);
    ASSERT_EQ(run.dialogs.size(), 1u);
    const auto& d = run.dialogs[0];
    EXPECT_FALSE(d.askName);
    EXPECT_EQ(d.compact, c.compact);
    EXPECT_EQ(d.distance1, "41.800 秒");
    EXPECT_EQ(d.distance15, "40.400 秒");
    EXPECT_EQ(d.compactTime, "Time: 51.800s");
    EXPECT_EQ(out.LastName, "hanako") << "no name asked, the last one stays";
    EXPECT_FALSE(out.rebuildTargetMenu);
    EXPECT_EQ(run.windows, c.windows) << c.compact << c.shousaiNashi;
    const TimeTable top = loadTimeTable(run.folder.path, 0);
    EXPECT_FLOAT_EQ(top[99].Total, 19.9f);
    EXPECT_EQ(top[RowBestNorm].Name, "hanako");
    EXPECT_FLOAT_EQ(top[RowBestNorm].Total, 51.8f) << "the normalised best counts unplaced runs";
    const auto history = lines(run.folder.path / "QV全履歴" / "261214t.txt");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0].ends_with(",  2,  -,  81.081%")) << history[0];
    EXPECT_EQ(loadPastTable(run.folder.path)[0].TopFlag[0], 0);
  }
}

TEST(EngineChain, FoldersFlushedOnceAfterTheLastFileAWindowsOwnWriteAtOnce) {
  Played run{TimeTable{}};
  const long long start = folderSyncCount();
  long long atDialog = -1, atSettings = -1;
  run.inDialog = [&] {
    EXPECT_EQ(writeWholeFile(run.folder.path / "own.txt", "x"), "");
    atDialog = folderSyncCount() - start;
  };
  run.settingsWriter = [&] {
    std::string message = writeWholeFile(run.folder.path / "ComQV.ymw", "s");
    atSettings = folderSyncCount() - start;
    return message;
  };
  const ChainResult out = run.record("taro");
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(atDialog, 1) << "the dialog's own write flushes at once; the sample files wait";
  EXPECT_EQ(atSettings, 1) << "the settings file waits with the chain's files";
  // At its end, one flush per folder for all the chain's files: the program
  // folder, and the history folder where the day's file was made.
  EXPECT_EQ(folderSyncCount() - start, 3);
  EXPECT_EQ(readWholeFile(run.folder.path / "ComQV.ymw"), "s");
}

TEST(EngineChain, QuitAfterThisRunStillRecordsIt) {
  Played run{TimeTable{}};
  run.cfg.blnAtoIkkai = true;
  const ChainResult out = run.record("");
  EXPECT_TRUE(out.quit);
  EXPECT_FALSE(out.rebuildTargetMenu);
  const TimeTable top = loadTimeTable(run.folder.path, 0);
  EXPECT_EQ(top[0].Name, "10:00:52") << "no name given: the time of day";
  EXPECT_EQ(out.LastName, "");
  EXPECT_TRUE(fs::exists(run.folder.path / "pastK.Log"));
}

// A top table and a settings file that are there but cannot be read (mode 000,
// as an ordinary user): a finished run and the exit's save leave both byte for
// byte as they were, and the messages name them. Run as root, the recording
// is done by a child that has dropped to an unprivileged user.
TEST(EngineChain, FilesThatCannotBeReadAreNeverWrittenOver) {
  Played run{TimeTable{}};
  const fs::path dir = run.folder.path;
  TimeTable before{};
  TimeTblEmptyValues(before);
  for (size_t i = 0; i < 6; ++i) {
    before[i].Name = "taro";
    before[i].Total = 40.0f + static_cast<float>(i);
    before[i].Lap.fill(before[i].Total / 8);
    before[i].Tasseibi = "26.12.01";
  }
  ASSERT_EQ(saveTimeTable(dir, 0, before), "");
  Settings s;
  s.blnBigNashi = true;
  ASSERT_EQ(saveSettings(dir, s), "");
  const fs::path top = dir / kategoriFileName("Time", 0);
  const fs::path settings = dir / "ComQV.ymw";
  const std::string topBytes = readWholeFile(top), settingsBytes = readWholeFile(settings);
  ASSERT_FALSE(topBytes.empty());
  ASSERT_FALSE(settingsBytes.empty());

  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root) {
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
      ASSERT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(top.c_str(), 0), 0);
  ASSERT_EQ(::chmod(settings.c_str(), 0), 0);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
    // As the window does: start-up reads the settings and the category's
    // tables, the run is recorded, the exit saves everything again.
    makeRecordFilesWritable(dir);
    const SettingsLoad load = loadSettings(dir);
    std::string said = load.unreadable + "\n";
    auto saveUnlessKept = [&] { return load.keepFile ? std::string() : saveSettings(dir, load.settings); };
    run.settingsWriter = saveUnlessKept;
    run.tables.TimeTbl = loadTimeTable(dir, 0);
    TimeTblEmptyValues(run.tables.TimeTbl);
    const ChainResult out = run.record("jiro");
    for (const std::string& m : out.messages) said += m + "\n";
    said += ZenHozon(dir, 0, run.tables.TimeTbl, run.tables.DtldTbl, ZenHozonInput{0, 0, "jiro", "", 0},
                     saveUnlessKept) + "\n";
    said += load.keepFile ? "kept\n" : "not kept\n";
    const ssize_t n = ::write(fds[1], said.data(), said.size());
    ::_exit(n == static_cast<ssize_t>(said.size()) ? 0 : 4);
  }
  ::close(fds[1]);
  std::string said;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  struct stat st {};
  ASSERT_EQ(::stat(top.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0u) << "the top table's mode is left alone";
  ASSERT_EQ(::stat(settings.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0u) << "the settings file's mode is left alone";
  ASSERT_EQ(::chmod(top.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(settings.c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(top), topBytes);
  EXPECT_EQ(readWholeFile(settings), settingsBytes);
  EXPECT_NE(said.find("ComQV.ymw"), std::string::npos) << said;
  EXPECT_NE(said.find(top.filename().string() + "（読み込めないため、書き込みません）"), std::string::npos) << said;
  EXPECT_NE(said.find("kept\n"), std::string::npos) << said;
  EXPECT_EQ(said.find("not kept"), std::string::npos) << said;
  // The rest of the run's records were written as usual.
  EXPECT_TRUE(fs::exists(dir / "pastK.Log"));
  EXPECT_TRUE(fs::exists(dir / "Detail.txt"));
}

// A run whose top table or detail records could not be saved (a full disk, a
// folder made read-only after the start, here a folder in the file's place):
// the top-15 table and the detail window read those files, so neither opens
// to show an older row as the run; nor are the target menus rebuilt for a
// best that was not kept. The run's other files do not hold the windows back.
TEST(EngineChain, NoResultWindowOverRecordsThatWereNotSaved) {
  const TimeTable full = fullTable();
  struct Case {
    const char* blocked;  // "" for every write
    bool placed;          // first place (the top-15 table), else not placed (the detail window)
    bool window;
  } cases[] = {
      {"", true, false},           {"", false, false},           {"TimeKHJK.log", true, false},
      {"TimeKHJK.log", false, false}, {"DtldKHJK.log", true, false}, {"DtldKHJK.log", false, false},
      {"ComQV.ymw", true, true},   {"BptnKHJK.log", true, true},  {"pastK.Log", false, true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.blocked) + (c.placed ? " placed" : " not placed");
    Played run{c.placed ? TimeTable{} : full};
    const fs::path& dir = run.folder.path;
    run.settingsWriter = [&] { return writeWholeFile(dir / "ComQV.ymw", "s"); };
    if (*c.blocked) {
      fs::create_directories(dir / c.blocked);
    } else {
      injectWriteFault(0, EROFS);
    }
    const ChainResult out = run.record("taro");
    injectWriteFault(-1, 0);
    EXPECT_FALSE(out.messages.empty()) << what;
    EXPECT_EQ(run.windows, c.window ? std::vector<bool>{c.placed} : std::vector<bool>{}) << what;
    EXPECT_EQ(out.rebuildTargetMenu, c.placed && c.window) << what;
  }
}
