// Saves killed at random moments. A driver process saves what the end of a
// run and the exit save, run after run; it is killed with SIGKILL a few hundred
// times, and after every kill each file must be as the writers left it before
// or after one of their steps: a whole record file, old or new (the same runs
// replayed on a copy of the folder give both), and history and launch-log
// files of whole lines. The start-up clean-up then removes the temporary files
// the kills left, and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RecordDamage.h"
#include "common/Bptn.h"
#include "common/DtldRec.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/PastDay.h"
#include "common/Poor.h"
#include "common/Settings.h"
#include "common/TempFiles.h"
#include "common/TextLines.h"
#include "common/TimeFile.h"
#include "main/DetailText.h"
#include "main/Startup.h"
#include "records/SaveLoop.h"

extern char** environ;

namespace yomi::test {
namespace {

using Clock = std::chrono::steady_clock;

// Kills until the time budget is spent, at least kMinKills (a slow machine or a
// sanitizer build takes longer) and until one has landed in the middle of a
// run's saves, at most kMaxKills.
constexpr int kMinKills = 10;
constexpr int kMaxKills = 300;
constexpr auto kTimeBudget = std::chrono::seconds(4);
constexpr int kWarmUpRuns = 6;
constexpr size_t kReadyDrivers = 3;

// ---- the files ---------------------------------------------------------------

// A record file written whole, and what its reader must make of it.
struct RecordFile {
  std::string name;
  std::function<bool(const std::string&)> decodes;
};

const std::vector<RecordFile>& recordFiles() {
  static const std::vector<RecordFile> files{
      {kategoriFileName("Bptn", kSaveLoopKategori),
       [](const std::string& b) {
         auto f = std::make_unique<BptnFile>();
         decodeBptnFile(b, *f);
         return encodeBptnFile(*f) == b;
       }},
      {kategoriFileName("Poor", kSaveLoopKategori),
       [](const std::string& b) { return encodePoorTable(decodePoorTable(b)) == b; }},
      {kategoriFileName("Time", kSaveLoopKategori),
       [](const std::string& b) { return encodeTimeTable(decodeTimeTable(b)) == b; }},
      {kategoriFileName("Dtld", kSaveLoopKategori),
       [](const std::string& b) {
         auto t = std::make_unique<DtldTable>();
         return decodeDtldTable(b, *t) == DtldRecords && encodeDtldTable(*t) == b;
       }},
      {kSettingsFile, [](const std::string& b) { return parseSettingsText(b).damagedLine == 0; }},
      {kDetailTextFile,
       [](const std::string& b) { return splitLines(b).size() == static_cast<size_t>(kDetailTextLines); }},
      {PastFileName, [](const std::string& b) { return encodePastTable(decodePastTable(b)) == b; }},
  };
  return files;
}

// An appended file: fixed-length lines, each with the date column the writer
// gives it.
struct LineFile {
  fs::path path;  // relative to the program folder
  size_t lineBytes;
  size_t dateAt;
  std::string date;
};

// The files the saves of runs first..last write: the record files, then the
// day files and launch-log month files of their dates.
struct Watched {
  std::vector<fs::path> paths;
  std::vector<LineFile> lineFiles;  // paths[recordFiles().size() + i]
};
Watched watchedFiles(int64_t first, int64_t last) {
  Watched w;
  for (const RecordFile& r : recordFiles()) w.paths.emplace_back(r.name);
  std::set<fs::path> seen;
  for (int64_t k = first; k <= last; ++k) {
    const Date d = saveLoopTime(k).date;
    const std::array<LineFile, 2> files{
        LineFile{finishedHistoryFile({}, d), kZenrirekiLineBytes, 0, formatMmmDdYy(d)},
        LineFile{launchLogFile({}, d), kKidouLogLineBytes, 21, formatMmmDdYy(d).substr(0, 3)}};
    for (const LineFile& f : files) {
      if (!seen.insert(f.path).second) continue;
      w.paths.push_back(f.path);
      w.lineFiles.push_back(f);
    }
  }
  return w;
}

using Contents = std::optional<std::string>;  // nullopt: no such file
using Snapshot = std::vector<Contents>;       // per watched path

Snapshot readAll(const fs::path& folder, const Watched& w) {
  Snapshot s;
  for (const fs::path& p : w.paths) {
    FileRead r = readFile(folder / p);
    EXPECT_NE(r.status, ReadStatus::Unreadable) << r.reason;
    s.push_back(r.status == ReadStatus::Read ? Contents(std::move(r.bytes)) : std::nullopt);
  }
  return s;
}

void restoreFile(const fs::path& file, const Contents& c) {
  std::error_code ec;
  if (!c) {
    fs::remove(file, ec);
    return;
  }
  fs::create_directories(file.parent_path(), ec);
  EXPECT_EQ(putFile(file, *c), "");
}

// Empty when every line is whole: lineBytes long with its CR LF, no line end
// inside, the date where the writer puts it. Else what is wrong.
std::string lineFault(const std::string& bytes, const LineFile& f) {
  if (bytes.empty()) return "0 bytes";
  if (bytes.size() % f.lineBytes != 0) return "a partial line (" + std::to_string(bytes.size()) + " bytes)";
  for (size_t at = 0; at < bytes.size(); at += f.lineBytes) {
    const std::string_view line = std::string_view(bytes).substr(at, f.lineBytes);
    if (line.substr(f.lineBytes - 2) != "\r\n" || line.substr(0, f.lineBytes - 2).find_first_of("\r\n") !=
                                                      std::string_view::npos)
      return "a line without its own line end at byte " + std::to_string(at);
    if (line.substr(f.dateAt, f.date.size()) != f.date) return "a garbled line at byte " + std::to_string(at);
  }
  return {};
}

// ---- the folders -------------------------------------------------------------

// The program folder and its replay copy. A killed process leaves its files
// exactly as on any file system, so a memory-backed one is used when there is
// one: the saves' flushes to disk would only slow the loop.
struct Folders {
  fs::path root, data, shadow;
  Folders() {
    fs::path base = fs::temp_directory_path();
    if (::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string tmpl = (base / "yomi_kill_XXXXXX").string();
    root = ::mkdtemp(tmpl.data());
    data = root / "data";
    shadow = root / "shadow";
    fs::create_directories(data);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

// A program folder in use: settings, a full top table.
void makeProgramFolder(const fs::path& dir) {
  Settings s;
  s.blnShokaiZumi = true;
  s.Settei[MissJougen] = 99;
  s.Settei[GamenSize] = 4;
  s.SetteiStr[KeisaiMei] = "ミナモ";
  ASSERT_EQ(saveSettings(dir, s), "");
  TimeTable t{};
  for (int i = 0; i < TopRows; ++i) {
    TimeRec& row = t[static_cast<size_t>(i)];
    row.Name = "名前" + std::to_string(i % 7);
    row.Total = 45.0f + 0.5f * static_cast<float>(i);
    for (size_t lap = 0; lap < 8; ++lap) row.Lap[lap] = row.Total / 8 + (lap % 2 ? 0.125f : -0.125f);
    row.Miss = i % 5;
    row.Tasseibi = formatYYDotMMDotDD(Date{2025, 12, 1 + i % 28});
  }
  TimeTblEmptyValues(t);
  ASSERT_EQ(saveTimeTable(dir, kSaveLoopKategori, t), "");
}

// ---- the driver --------------------------------------------------------------

class Driver {
 public:
  // Starts the driver; it gets ready and waits for go().
  explicit Driver(const fs::path& folder) {
    int out[2], in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) {
      ::close(out[0]);
      ::close(out[1]);
      return;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
    const std::string program = YOMI_SAVE_LOOP_DRIVER, dir = folder.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    if (::posix_spawn(&m_pid, program.c_str(), &fa, nullptr, argv, environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    ::close(in[0]);
    m_out = out[0];
    m_in = in[1];
  }
  ~Driver() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) ::close(m_out);
    if (m_in >= 0) ::close(m_in);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  bool started() const { return m_pid > 0; }
  // Lets the driver read the folder and begin its saves with run `first`.
  bool go(int64_t first) {
    const std::string line = std::to_string(first) + "\n";
    return ::write(m_in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  // Waits until the driver has begun a run; false when it ended or the time ran out.
  bool waitForRun(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (m_lastBegun < 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{m_out, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || !readSome()) return false;
    }
    return true;
  }
  // Kills the driver; "" when SIGKILL ended it, else how it ended.
  std::string kill() {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    while (readSome()) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return {};
    return WIFEXITED(status) ? "the driver exited with status " + std::to_string(WEXITSTATUS(status))
                             : "the driver ended by signal " + std::to_string(WTERMSIG(status));
  }
  // The run whose saves were under way ("B <run>" last written), -1 before the first.
  int64_t lastBegun() const { return m_lastBegun; }

 private:
  bool readSome() {
    char buf[512];
    const ssize_t n = ::read(m_out, buf, sizeof buf);
    if (n <= 0) return false;
    m_text.append(buf, static_cast<size_t>(n));
    for (size_t end; (end = m_text.find('\n')) != std::string::npos; m_text.erase(0, end + 1)) {
      if (m_text.rfind("B ", 0) == 0) m_lastBegun = std::stoll(m_text.substr(2, end - 2));
    }
    return true;
  }
  pid_t m_pid = -1;
  int m_out = -1;
  int m_in = -1;
  std::string m_text;
  int64_t m_lastBegun = -1;
};

uint64_t killSeed() {
  if (const char* s = std::getenv("YOMI_KILL_SEED")) return std::strtoull(s, nullptr, 10);
  return std::random_device{}();
}

// ---- the test ----------------------------------------------------------------

TEST(KillDuringSaves, EveryFileStaysWholeAndStartUpLeavesNoTemporaryFile) {
  const uint64_t seed = killSeed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (YOMI_KILL_SEED=" + std::to_string(seed) + " repeats the delays)");
  std::mt19937_64 random(seed);
  Folders folders;
  makeProgramFolder(folders.data);
  if (HasFatalFailure()) return;

  // A few runs first: per-kana, per-word, detail, day and history records as
  // a program in use has them, and how long one run's saves take.
  int64_t next = 0;
  std::vector<double> runMs;
  {
    SaveLoop loop(folders.data, next);
    Snapshot before = readAll(folders.data, watchedFiles(0, 0));
    for (; next < kWarmUpRuns; ++next) {
      const auto t0 = Clock::now();
      ASSERT_EQ(loop.finishRun(), std::vector<std::string>{});
      ASSERT_EQ(loop.exitSteps(), std::vector<std::string>{});
      runMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      // Every run changes every record file: old and new versions differ.
      const Snapshot after = readAll(folders.data, watchedFiles(0, 0));
      for (size_t i = 0; i < recordFiles().size(); ++i)
        EXPECT_NE(after[i], before[i]) << recordFiles()[i].name << " unchanged by run " << next;
      before = after;
    }
  }
  // How long a run and its saves take: the median of the last runs played
  // here (the replays below run beside the driver, under the same load).
  const auto runEstimate = [&runMs] {
    std::vector<double> recent(runMs.end() - static_cast<std::ptrdiff_t>(std::min<size_t>(runMs.size(), 9)),
                               runMs.end());
    std::nth_element(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(recent.size() / 2), recent.end());
    return recent[recent.size() / 2];
  };
  fs::copy(folders.data, folders.shadow, fs::copy_options::recursive);

  const auto start = Clock::now();
  int kills = 0, midSave = 0;
  std::vector<std::string> readBack(recordFiles().size());  // the last version each reader was given
  // Drivers get ready a few kills ahead: starting a process takes longer
  // than a run's saves on a busy machine.
  std::deque<std::unique_ptr<Driver>> ready;
  while (ready.size() < kReadyDrivers) ready.push_back(std::make_unique<Driver>(folders.data));
  while ((kills < kMinKills || midSave == 0 || Clock::now() - start < kTimeBudget) && kills < kMaxKills &&
         !HasFailure()) {
    const int64_t first = next;
    // Kills land anywhere in the driver's first run, now and then in its second.
    const double delay = std::uniform_real_distribution<double>(0.0, 1.25 * runEstimate())(random);
    const std::unique_ptr<Driver> driver = std::move(ready.front());
    ready.pop_front();
    ASSERT_TRUE(driver->started());
    ASSERT_TRUE(driver->go(first));
    ASSERT_TRUE(driver->waitForRun(std::chrono::seconds(30))) << driver->kill();
    std::string ended;
    std::unique_ptr<Driver> another;
    std::thread killer([&] {  // the kill, then a driver to follow, beside the replay below
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delay));
      ended = driver->kill();
      another = std::make_unique<Driver>(folders.data);
    });

    // Meanwhile the copy of the folder goes through the same run: what each
    // file was before the run and after each of its two steps.
    SaveLoop replay(folders.shadow, first);
    Watched w = watchedFiles(first, first);
    std::vector<Snapshot> versions{readAll(folders.shadow, w)};
    const auto replayRun = [&] {
      EXPECT_EQ(replay.finishRun(), std::vector<std::string>{});
      versions.push_back(readAll(folders.shadow, w));
      EXPECT_EQ(replay.exitSteps(), std::vector<std::string>{});
      versions.push_back(readAll(folders.shadow, w));
    };
    const auto replayStart = Clock::now();
    replayRun();
    runMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - replayStart).count());
    killer.join();
    ready.push_back(std::move(another));
    ASSERT_EQ(ended, "");
    ++kills;
    const int64_t last = driver->lastBegun();
    next = last + 1;
    SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(delay) + " ms, in run " +
                 std::to_string(last) + " (the driver began at run " + std::to_string(first) + ")");
    if (last > first) {
      w = watchedFiles(first, last);
      versions = {readAll(folders.shadow, w)};
      while (replay.next() <= last) replayRun();
    }
    const auto allowed = versions.end() - 3;
    const Snapshot found = readAll(folders.data, w);
    bool someOld = false, someNew = false;
    for (size_t i = 0; i < w.paths.size(); ++i) {
      const std::string name = w.paths[i].string();
      const bool known = std::any_of(allowed, versions.end(), [&](const Snapshot& s) { return s[i] == found[i]; });
      EXPECT_TRUE(known) << name << " is neither its old nor its new version ("
                         << (found[i] ? std::to_string(found[i]->size()) + " bytes" : "missing") << ")";
      if (!found[i]) continue;
      if (i < recordFiles().size()) {
        if ((*allowed)[i] != versions.back()[i]) (found[i] == versions.back()[i] ? someNew : someOld) = true;
        if (*found[i] == readBack[i]) continue;
        EXPECT_TRUE(recordFiles()[i].decodes(*found[i])) << name << " does not read back whole";
        readBack[i] = *found[i];
      } else {
        EXPECT_EQ(lineFault(*found[i], w.lineFiles[i - recordFiles().size()]), "") << name;
      }
    }
    midSave += someOld && someNew;
    // The copy follows the folder as the kill left it.
    for (size_t i = 0; i < w.paths.size(); ++i)
      if (found[i] != versions.back()[i]) restoreFile(folders.shadow / w.paths[i], found[i]);
  }
  ready.clear();
  // Kills that all landed before or after the saves would show nothing.
  EXPECT_GT(midSave, 0) << "no kill of " << kills << " landed in the middle of a run's saves";
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // Start-up: the temporary files of the killed writes go, in the folder and
  // in the history and launch-log folders; nothing else does, not even other
  // programs' files that look alike.
  const std::set<std::pair<fs::path, std::string>> others{
      {"", "TimeKHJK.log.bak"}, {"", "TimeKHJK.log.tmp12345"}, {"", "memo.txt.tmpAb12Cd"},
      {kHistoryFolder, "memo.txt.tmpAb12Cd"}};
  for (const auto& [dir, name] : others) EXPECT_EQ(putFile(folders.data / dir / name, name), "");
  const Watched written = watchedFiles(0, next - 1);
  std::map<fs::path, std::set<std::string>> own;  // the saves' file names per folder
  for (const fs::path& p : written.paths) own[p.parent_path()].insert(p.filename().string());
  std::map<fs::path, std::vector<std::string>> kept;
  size_t stale = 0;
  for (const auto& [dir, names] : own) {
    for (const std::string& name : listFolder(folders.data / dir, nullptr)) {
      if (names.count(name) || others.count({dir, name})) {
        kept[dir].push_back(name);
        continue;
      }
      ++stale;
      EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                              [&](const std::string& base) { return isTempFileName(name, base); }))
          << (dir / name) << " is no file of the saves";
    }
  }
  const Snapshot before = readAll(folders.data, written);
  EXPECT_EQ(removeStaleTempFiles(folders.data).size(), stale);
  for (const auto& [dir, names] : kept) EXPECT_EQ(listFolder(folders.data / dir, nullptr), names) << dir;
  EXPECT_EQ(readAll(folders.data, written), before);
  std::printf("%d kills in %.2f s (seed %llu), %d in the middle of a run's saves, %zu temporary files left by "
              "them and removed at start-up\n",
              kills, seconds, static_cast<unsigned long long>(seed), midSave, stale);
}

}  // namespace
}  // namespace yomi::test
