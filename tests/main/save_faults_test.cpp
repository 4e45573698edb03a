// The end-of-run save and the exit steps on a disk that fills up (ENOSPC) or
// fails (EIO) at a byte of their writes and stays that way: the files written
// before that byte hold their new bytes, every other file its old bytes
// exactly (an appended line whole or absent, no temporary left), and every
// file not written is named in the messages the user sees.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/DtldRec.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/FileSeams.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/PastDay.h"
#include "common/Settings.h"
#include "common/TextLines.h"
#include "common/TimeFile.h"
#include "FolderSnapshot.h"
#include "engine_support.h"
#include "main/RecordChain.h"
#include "main/RecordUpdates.h"
#include "main/RunEngine.h"

using namespace yomi;
using namespace yomi::test;
namespace fs = std::filesystem;

namespace {

// Relative path (generic form) -> bytes of every regular file under a folder.
using Folder = FolderSnapshot;

Folder snapshot(const fs::path& dir) { return snapshotFolder(dir, SnapshotEntries::RegularFiles); }

void writePlain(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts the folder back to `start` from `now`, touching only what differs.
void restore(const fs::path& dir, const Folder& start, const Folder& now) {
  for (const auto& [name, bytes] : now) {
    if (!start.count(name)) fs::remove(dir / name);
  }
  for (const auto& [name, bytes] : start) {
    auto it = now.find(name);
    if (it == now.end() || it->second != bytes) writePlain(dir / name, bytes);
  }
}

// The files in which two folders differ, for the failure message ("" when
// none).
std::string differences(const Folder& got, const Folder& expected) {
  std::string out;
  for (const auto& [name, bytes] : got) {
    auto it = expected.find(name);
    if (it == expected.end()) {
      out += " " + name + " (extra)";
    } else if (it->second != bytes) {
      out += " " + name + " (" + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(it->second.size()) + ")";
    }
  }
  for (const auto& [name, bytes] : expected) {
    if (!got.count(name)) out += " " + name + " (missing)";
  }
  return out;
}

std::vector<std::string> messageLines(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& m : messages) {
    for (std::string_view l : splitLines(m)) lines.emplace_back(l);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A folder on a memory file system when there is one: the test is about what
// the writers leave, and thousands of fsyncs on a disk would only slow it.
fs::path scratchFolder() {
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : fs::temp_directory_path();
  std::string tmpl = (base / "yomi_save_faults_XXXXXX").string();
  return mkdtemp(tmpl.data());
}

constexpr ClockMs kReady = 100000;
constexpr ClockMs kGo = kReady + 50;
constexpr double kGoTimeOfDay = 36000.0;  // 10:00:00
const LocalTime kNow{Date{2026, 12, 14}, 36052};
const std::string kDayFile = "QV全履歴/261214t.txt";
const std::string kEscFile = "QV全履歴/261214e.txt";
const std::string kMonthFile = "QV起動ログ/2612Boot.txt";

TestLists wordList() { return TestLists({{"漢", "かん", "０１"}, {"亜", "あかぁろ゜", "００００１"}}); }

// A top table of 100 named runs, `first` seconds for place 1 and `step` more
// for each place after it.
TimeTable fullTable(float first, float step) {
  TimeTable t{};
  TimeTblEmptyValues(t);
  for (int i = 0; i < TopRows; ++i) {
    TimeRec& r = t[static_cast<size_t>(i)];
    r.Name = i < 15 ? "name" + std::to_string(i) : "";
    r.Total = first + step * static_cast<float>(i);
    r.Lap.fill(r.Total / 8);
    r.Miss = i % 4;
    r.Tasseibi = "26.12." + std::to_string(10 + i % 4);
  }
  return t;
}

// A run played key by key: 150 to 220 ms a keystroke, lap by lap, with two
// misses before key `missesAt` (lap 6); 51.8 s in all, plus `slower` ms on
// each of the last twenty keys.
class PlayedRun {
 public:
  explicit PlayedRun(int slower = 0, int missesAt = 200) : m_words(wordList()) {
    RunOptions opt;
    startRun(m_engine, m_words.lists, opt, kReady, kGoTimeOfDay);
    ClockMs t = kGo;
    for (int p = 0; p < RunKeys; ++p) {
      if (p == missesAt) {
        m_engine.judgeKey(81, 0, t + 40, opt);
        m_engine.judgeKey(81, 0, t + 80, opt);
      }
      t += 150 + 10 * (p / LapKeys) + (p >= RunKeys - 20 ? slower : 0);
      const KeyEvent k = expectedKey(m_engine);
      m_engine.judgeKey(k.code, k.mask, t, opt);
    }
    EXPECT_EQ(m_engine.phase(), RunPhase::Finished);
    m_result = m_engine.finishRun(WallTime{kGoTimeOfDay + static_cast<double>(t - kGo) / 1000, kNow.date}, opt);
    EXPECT_TRUE(m_result.recorded);
  }
  const RunState& state() const { return m_engine.state(); }
  const RunResult& result() const { return m_result; }

 private:
  TestLists m_words;
  RunEngine m_engine{7};
  RunResult m_result;
};

// The settings the window holds, its position moved since the last save.
Settings heldSettings(const fs::path& dir) {
  Settings s = loadSettings(dir).settings;
  s.lngTop += 15;
  s.lngLeft += 30;
  return s;
}

// The end of a run as the window runs it: the tables as loaded at READY, the
// settings saved by the chain.
std::vector<std::string> endOfRun(const fs::path& dir, const PlayedRun& run) {
  RunTables tables;
  tables.TimeTbl = loadTimeTable(dir, 0);
  TimeTblEmptyValues(tables.TimeTbl);
  loadDtldTable(dir, 0, tables.DtldTbl);
  tables.PastTbl = loadPastTable(dir);
  ChainSettings cfg;
  cfg.folder = dir;
  cfg.LastName = "hanako";
  cfg.strKyuKeisaiMei = "handle";
  const Settings settings = heldSettings(dir);
  ChainHooks hooks;
  hooks.saveSettings = [&] { return saveSettings(dir, settings); };
  RunCounters counters;
  return runRecordChain(tables, run.state(), run.result(), cfg, kNow, counters, hooks).messages;
}

// The exit steps with a run under way: its interrupted-run line, save-all
// with the settings, the launch-log line.
std::vector<std::string> exitSteps(const fs::path& dir) {
  TimeTable top = loadTimeTable(dir, 0);
  TimeTblEmptyValues(top);
  DtldTable dtld;
  loadDtldTable(dir, 0, dtld);
  const Settings settings = heldSettings(dir);
  RunCounters counters{103.6f, 2, 0, 0};
  std::vector<std::string> messages;
  auto note = [&](std::string m) {
    if (!m.empty()) messages.push_back(std::move(m));
  };
  note(EscKiroku(dir, kNow, true, 0, kGo + 23456, kGo, {6.1f, 6.2f, 6.3f, 0, 0, 0, 0, 0}, counters));
  ZenHozonInput in;
  in.LastName = "hanako";
  in.sngMokuhyou = top[RowTarget].Lap[0] + 0.5f;  // a target chosen since the last save
  in.intMokuhyouShurui = 2;
  note(ZenHozon(dir, 0, top, dtld, in, [&] { return saveSettings(dir, settings); }));
  const ProgramRun started = startProgramRun(LocalTime{kNow.date, 30000}, 0);
  note(appendKidouLog(dir, started, kNow, 6052000, counters, true));
  return messages;
}

// Under the address sanitizer a save costs tens of times more (its large
// buffers are mapped and unmapped each time): there every write fails at a few
// bytes of each end and its middle, and the full sweep is left to the
// ordinary build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Fault offsets within a write of `size` bytes: every byte of a small write
// (a line); of a large one every byte near its start and its end and a stride
// between. `sweep` false: its first and last byte only.
std::set<size_t> offsetsWithin(size_t size, bool sweep) {
  if (kSanitized) return {0, 1, size / 2, size - 2, size - 1};
  constexpr size_t kEveryByte = 512, kEdge = 16, kSteps = 16;
  std::set<size_t> at;
  for (size_t j = 0; j < size; ++j) {
    const bool edge = j < kEdge || j + kEdge >= size;
    if (sweep ? size <= kEveryByte || edge || j % (size / kSteps) == 0 : j == 0 || j + 1 == size) at.insert(j);
  }
  return at;
}

struct SaveCase {
  const char* name;
  std::function<void(const fs::path&)> prepare;  // from the common start folder
  std::function<std::vector<std::string>(const fs::path&)> act;
  std::vector<std::string> writes;               // the files written, in order
  // The writes that get every offset (the others, written as in an earlier
  // case, their first and last byte); empty: all of them.
  std::set<std::string> swept;
};

class SaveFaults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_run = new PlayedRun;
    s_start = new Folder;
    // An earlier run of the day with a full top table, a launch-log month and
    // an interrupted run on record: every file the save touches is there.
    // That run ends a little slower than the one saved in the cases and
    // misses elsewhere, so every record file the save rewrites gets other
    // bytes.
    const fs::path dir = scratchFolder();
    ASSERT_EQ(saveTimeTable(dir, 0, fullTable(46.0f, 0.5f)), "");
    ASSERT_EQ(loadSettings(dir).writeError, "");
    ASSERT_EQ(endOfRun(dir, PlayedRun(1, 120)), std::vector<std::string>{});
    ASSERT_EQ(exitSteps(dir), std::vector<std::string>{});
    *s_start = snapshot(dir);
    fs::remove_all(dir);
  }
  static void TearDownTestSuite() {
    delete s_run;
    delete s_start;
  }
  void SetUp() override { dir = scratchFolder(); }
  void TearDown() override {
    fileseams::injectWriteFault(-1, 0);
    fs::remove_all(dir);
  }

  static PlayedRun* s_run;
  static Folder* s_start;
  fs::path dir;
};
PlayedRun* SaveFaults::s_run = nullptr;
Folder* SaveFaults::s_start = nullptr;

TEST_F(SaveFaults, EveryFileIsOldOrNewAndEveryFileNotWrittenIsNamed) {
  const std::string bptn = "BptnKHJK.log", poor = "PoorKHJK.log", time = "TimeKHJK.log", dtld = "DtldKHJK.log",
                    settings = kSettingsFile, detail = "Detail.txt", past = PastFileName;
  auto chain = [](const fs::path& d) { return endOfRun(d, *s_run); };
  auto none = [](const fs::path&) {};
  const SaveCase cases[] = {
      {"run placed 14th: history line before save-all", none, chain,
       {bptn, poor, kDayFile, time, dtld, settings, detail, past}, {}},
      {"first run after start-up and of the day, not placed: save-all before the new day file",
       [](const fs::path& d) {
         writePlain(d / "TimeKHJK.log", encodeTimeTable(fullTable(40.0f, 0.1f)));
         fs::remove(d / kDayFile);
         fs::remove(d / "Detail.txt");  // removed at the last exit
       },
       chain, {bptn, poor, time, dtld, settings, kDayFile, detail, past}, {kDayFile, detail}},
      // The detail table, saved as it was loaded, is left as it is.
      {"exit during a run", none, exitSteps, {kEscFile, time, settings, kMonthFile}, {}},
      {"exit during the first run of a new month",
       [](const fs::path& d) {
         fs::remove(d / kEscFile);
         fs::remove(d / kMonthFile);
       },
       exitSteps, {kEscFile, time, settings, kMonthFile}, {kEscFile, kMonthFile}},
  };

  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    restore(dir, *s_start, snapshot(dir));
    c.prepare(dir);
    const Folder start = snapshot(dir);
    // The fault-free save from the same start gives every file's new bytes.
    ASSERT_EQ(c.act(dir), std::vector<std::string>{});
    const Folder saved = snapshot(dir);
    // A file that the save would leave with the bytes it had is not written
    // at all (it could not fail, and no message would name it): each case
    // changes every file it lists.
    std::vector<std::string> writes;
    for (const std::string& f : c.writes)
      if (!start.count(f) || !saved.count(f) || start.at(f) != saved.at(f)) writes.push_back(f);
    ASSERT_EQ(writes, c.writes);
    std::vector<size_t> sizes;
    for (const std::string& f : writes) {
      ASSERT_TRUE(saved.count(f)) << f;
      const size_t old = start.count(f) ? start.at(f).size() : 0;
      const bool append = f.find('/') != std::string::npos;  // day and month files are appended to
      if (append) {
        ASSERT_GT(saved.at(f).size(), old) << f;
      }
      sizes.push_back(append ? saved.at(f).size() - old : saved.at(f).size());
    }
    Folder now = saved;

    size_t before = 0;  // bytes of the writes that come first
    for (size_t k = 0; k < writes.size(); ++k) {
      // The fault at byte j of write k: writes 0..k-1 are whole, k and the
      // rest find the disk full.
      Folder expected = start;
      for (size_t i = 0; i < k; ++i) expected[writes[i]] = saved.at(writes[i]);
      for (int err : {ENOSPC, EIO}) {
        std::vector<std::string> named;
        for (size_t i = k; i < writes.size(); ++i) named.push_back(fileFailure(dir / writes[i], err));
        std::sort(named.begin(), named.end());
        for (size_t j : offsetsWithin(sizes[k], c.swept.empty() || c.swept.count(writes[k]))) {
          restore(dir, start, now);
          fileseams::injectWriteFault(static_cast<long long>(before + j), err);
          const std::vector<std::string> messages = c.act(dir);
          fileseams::injectWriteFault(-1, 0);
          now = snapshot(dir);
          ASSERT_EQ(differences(now, expected), "") << writes[k] << " failing at byte " << j << " errno " << err;
          ASSERT_EQ(messageLines(messages), named) << writes[k] << " failing at byte " << j << " errno " << err;
        }
      }
      before += sizes[k];
    }
    // With room for every byte, the save is whole.
    restore(dir, start, now);
    fileseams::injectWriteFault(static_cast<long long>(before), ENOSPC);
    EXPECT_EQ(c.act(dir), std::vector<std::string>{});
    fileseams::injectWriteFault(-1, 0);
    EXPECT_EQ(differences(snapshot(dir), saved), "");
  }
}

}  // namespace
