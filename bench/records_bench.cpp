// The end of a run as the user waits for it: the whole record chain
// (runRecordChain) with every file it writes — "Bptn<code>.log",
// "Poor<code>.log", "Time<code>.log", "Dtld<code>.log", the settings file
// through the real settings writer, the day's history line, "Detail.txt" and
// "pastK.Log" — for runs played key by key through the run engine (a mix of
// intervals, a pause now and then, some misses) against files full from
// earlier runs. A file the chain finds unchanged it leaves alone: the
// settings always, the top table ("Time<code>.log") unless the run placed,
// set a lap best, entered a speed list or cleared the last run's place in
// one. So there are two kinds of rounds, told apart by what the chain did:
// rounds that rewrite the top table and rounds that leave it alone (a fast
// run every fourth round gives about as many of each).
//
// Beside each chain, in the same process, two references that write exactly
// the files that chain wrote in its round, the same bytes (the history line
// appended, the other files written whole):
// - crash-safe, as a user would save records that a crash must not tear: each
//   whole file written to a temporary beside it, fsynced and renamed over the
//   old one, the history line appended and fsynced, and each folder that took
//   a rename flushed once at the end. The chain's figure on the build's disk
//   is against this reference (goal 1.5): what the chain does beyond a
//   crash-safe save (the reads of the files it updates, its checks).
// - plain: each whole file overwritten in place, each file fsynced: the least
//   a program can do to put the same bytes on the device, not safe against a
//   crash in the middle of a write. Shown for information.
//
// Where a flush waits milliseconds for the device, the flushes decide every
// side; where it is quick, the processor time shows instead, and the
// chain's part of it is mostly the file system's work per new file (the
// temporary's inode and folder entry): hence the processor time of each side
// beside the wall time. The old versions the chain's renames replace are
// released on a thread of their own after it returns, as in the program;
// the chain's clock runs until that is done, as a rename's release of the
// old file (and a plain write's truncation) is inside the references'.
//
// Both on the build's file system (a folder beside this executable, not
// under TMPDIR, which may be a memory file system where fsync costs nothing)
// and on a memory file system (/dev/shm, when it is tmpfs, for information).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FigureMain.h"
#include "Figures.h"
#include "common/FileRead.h"
#include "common/FileSeams.h"
#include "common/History.h"
#include "common/KanaKey.h"
#include "common/Kategori.h"
#include "common/PastDay.h"
#include "common/Settings.h"
#include "main/DetailText.h"
#include "main/RecordChain.h"
#include "main/RunEngine.h"

using namespace yomi;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// ---- where the files live --------------------------------------------------

std::string fileSystemName(const fs::path& dir) {
  struct statfs s {};
  if (::statfs(dir.c_str(), &s) != 0) return "unknown";
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0xEF53: return "ext2/3/4";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    case 0x01021994: return "tmpfs";
    case 0x794C7630: return "overlayfs";
    case 0x6969: return "nfs";
    default: break;
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lX", static_cast<unsigned long>(s.f_type));
  return hex;
}

// A new folder, removed at the end: beside the executable (the build folder)
// or in /dev/shm when that is a memory file system.
enum class Storage { Disk, Memory };

struct BenchFolder {
  fs::path path;
  explicit BenchFolder(Storage where) {
    std::error_code ec;
    fs::path base;
    if (where == Storage::Memory) {
      base = "/dev/shm";
      if (fileSystemName(base) != "tmpfs") return;
    } else {
      base = fs::read_symlink("/proc/self/exe", ec).parent_path();
      if (ec || base.empty()) base = fs::current_path();
    }
    std::string tmpl = (base / "records_bench_XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// ---- runs played key by key ---------------------------------------------------

struct PlayedRun {
  std::unique_ptr<RunState> state;
  RunResult result;
};

// Deterministic "random" numbers for the typist.
struct Lcg {
  uint32_t s;
  uint32_t next(uint32_t n) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) % n;
  }
};

// How fast the typist goes: a keystroke takes `base` to `base + spread` ms.
struct Pace {
  uint32_t base, spread;
};
constexpr Pace kUsualPace{70, 180};  // about 45 s: the earlier runs, most rounds
constexpr Pace kFastPace{55, 40};    // about 25 s: places in the top table

// One run of the built-in category-0 words at the pace, a pause of up to a
// second every fortieth key or so, a wrong key before one keystroke in twenty.
PlayedRun playRun(uint32_t seed, const Date& today, Pace pace = kUsualPace) {
  RunEngine e(seed);
  RunOptions opt;
  opt.intCountDown = 1;
  const ClockMs ready = 1000000;
  const double goTimeOfDay = 20 * 3600.0;
  e.resetToReady();
  if (!e.ready(nullptr, opt, ready).accepted) return {};
  if (!e.countdownTick(ready + 50, goTimeOfDay, opt).go) return {};
  Lcg rng{seed};
  ClockMs t = ready + 50;
  KeyResult kr;
  while (e.phase() != RunPhase::Finished) {
    const RunState& r = e.state();
    const auto y = static_cast<size_t>(r.YomiPos);
    const bool space = r.strMoji[y] == "_";
    const int code = space ? vk::Space : r.KeyCodeTbl[y] % 1000;
    const int mask = space ? 0 : r.KeyCodeTbl[y] / 1000;
    t += pace.base + rng.next(pace.spread);
    if (rng.next(40) == 0) t += 300 + rng.next(700);
    if (rng.next(20) == 0) {
      const int wrong = code == 81 ? 87 : 81;  // た or て, whichever is not due
      e.judgeKey(wrong, 0, t, opt, kr);
      t += 90 + rng.next(120);
    }
    e.judgeKey(code, mask, t, opt, kr);
    if (e.phase() == RunPhase::Ready) return {};  // a lap over 99.9 s cannot happen here
  }
  PlayedRun p;
  p.result = e.finishRun(WallTime{goTimeOfDay + static_cast<double>(t - ready - 50) / 1000.0, today}, opt);
  p.state = std::make_unique<RunState>(e.state());
  return p;
}

// ---- the program folder as the main window holds it ------------------------------

struct Program {
  fs::path folder;
  Settings settings;
  RunTables tables;
  RunCounters counters;
  std::string LastName = "みなも";

  void returnToReady() {
    tables.TimeTbl = loadTimeTable(folder, 0);
    TimeTblEmptyValues(tables.TimeTbl);
    loadDtldTable(folder, 0, tables.DtldTbl);
    tables.PastTbl = loadPastTable(folder);
  }

  // The chain as the main window runs it; the result dialog answers with the
  // last name, no window opens after it.
  ChainResult record(const PlayedRun& run, const LocalTime& now) {
    ChainSettings cfg;
    cfg.folder = folder;
    cfg.LastName = LastName;
    cfg.ShousaiNashi = true;
    ChainHooks hooks;
    hooks.resultDialog = [](const ResultDialogData& d) { return d.defaultName; };
    hooks.saveSettings = [this] { return saveSettings(folder, settings); };
    hooks.returnToReady = [this] { returnToReady(); };
    ChainResult out = runRecordChain(tables, *run.state, run.result, cfg, now, counters, hooks);
    LastName = out.LastName;
    return out;
  }
};

// Files full from earlier runs: a top table of 100 runs (15 named), 360 days
// of day records, per-kana samples of many runs, samples for every word, then
// a fortnight of runs (three a day, history files of those days included)
// through the chain's own updates, each file saved once at the end. (Saving
// after each of them, as the chain does, would only add freed inodes that the
// file system skips for a minute when it allocates the next ones.)
bool fillEarlierRuns(Program& p, const std::vector<PlayedRun>& runs, Date today) {
  RunTables& t = p.tables;
  for (size_t i = 0; i < TopRows; ++i) {
    TimeRec& row = t.TimeTbl[i];
    row = runs[i % runs.size()].state->Konkai;
    row.Total = 30.0f + 0.15f * static_cast<float>(i);
    row.Name = i < 15 ? "みなも" : "";
  }
  TimeTblEmptyValues(t.TimeTbl);
  for (size_t k = 0; k < t.DtldTbl.size(); ++k) DtldSet(t.DtldTbl[k], *runs[k % runs.size()].state);
  for (int day = 0; day < PastCarry; ++day)
    PastKoushin(t.PastTbl, day % 4, 35.0f + static_cast<float>(day % 9), "d" + std::to_string(day), 5);
  auto bptn = std::make_unique<BptnFile>();
  for (int k = 0; k < 60; ++k) KanaBetsuKiroku(*bptn, t.DtldTbl[static_cast<size_t>(k % 4)]);
  PoorTable poor(PoorRecords);
  for (PoorRec& rec : poor)
    for (int k = 0; k < 12; ++k) rec.push(0.18f + 0.01f * static_cast<float>(k), k % 5 ? 0.0f : 0.05f);

  std::string msg;
  for (int back = 14; back >= 1; --back) {
    const Date d = dateFromDayNumber(dayNumber(today) - back);
    for (size_t r = 0; r < 3; ++r) {
      const RunState& run = *runs[(static_cast<size_t>(back) + r) % runs.size()].state;
      DtldSet(t.DtldTbl[0], run);
      SpeedTop10Koushin(t.TimeTbl, t.DtldTbl[0]);
      KanaBetsuKiroku(*bptn, t.DtldTbl[0]);
      PoorKoushin(poor, t.DtldTbl[0], run.GokuIdx);
      TopLapKoushin(t.TimeTbl, run.Konkai);
      RankInInput in;
      in.Konkai = run.Konkai;
      in.Konkai.Tasseibi = formatYYDotMMDotDD(d);
      in.RomajiSu280 = run.RomajiSu280;
      in.today = dayNumber(d);
      const RankInResult rk = RankIn(t.TimeTbl, t.DtldTbl, in);
      p.LastName = RankInSetName(t.TimeTbl, rk.RankInNo, p.LastName, 0);
      msg += UchikiriKiroku(p.folder, LocalTime{d, 19 * 3600 + 600 * static_cast<int32_t>(r)}, 0, in.Konkai, "X",
                            rk.RankInNo, rk.DouchakuSu, p.counters);
      PastKoushin(t.PastTbl, 0, in.Konkai.Total, in.Konkai.Tasseibi, rk.RankInNo);
    }
  }
  msg += saveTimeTable(p.folder, 0, t.TimeTbl) + saveDtldTable(p.folder, 0, t.DtldTbl) +
         saveBptnFile(p.folder, 0, *bptn) + savePoorTable(p.folder, 0, poor) + savePastTable(p.folder, t.PastTbl) +
         saveSettings(p.folder, p.settings) + DetailTxtHozon(p.folder, 0, t.DtldTbl[0]);
  p.returnToReady();
  return msg.empty();
}

// ---- the references: the same bytes, written crash-safe or plainly ---------------

struct Written {
  fs::path name;  // relative to the folder
  std::string bytes;
  bool append = false;
};

// The whole files a chain may write, relative to the program folder.
std::vector<fs::path> wholeFiles() {
  std::vector<fs::path> names;
  for (const char* prefix : {"Bptn", "Poor", "Time", "Dtld"}) names.push_back(kategoriFileName(prefix, 0));
  names.push_back(kSettingsFile);
  names.push_back("Detail.txt");
  names.push_back(PastFileName);
  return names;
}

// A file's identity: a whole-file write puts a new file in its place.
ino_t inodeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<ino_t> inodes(const fs::path& folder) {
  std::vector<ino_t> v;
  for (const fs::path& name : wholeFiles()) v.push_back(inodeOf(folder / name));
  return v;
}

// What one chain wrote: the whole files it replaced (their inode changed), as
// they now are, and the history line it appended (what the day file grew by).
std::vector<Written> chainOutput(const fs::path& folder, const std::vector<ino_t>& before, const fs::path& dayFile,
                                 uintmax_t daySizeBefore) {
  std::vector<Written> w;
  const std::vector<fs::path> names = wholeFiles();
  for (size_t i = 0; i < names.size(); ++i)
    if (inodeOf(folder / names[i]) != before[i]) w.push_back({names[i], readWholeFile(folder / names[i])});
  const std::string day = readWholeFile(dayFile);
  w.push_back({fs::relative(dayFile, folder), day.substr(std::min<size_t>(day.size(), daySizeBefore)), true});
  return w;
}

bool writePlain(const fs::path& path, const std::string& bytes, bool append) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

bool syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// A whole file through a temporary beside it: written, fsynced, renamed over
// the old one. The appended line as plainly (fsynced). The folders that took
// a rename go to `renamedIn`.
bool writeSafe(const fs::path& path, const std::string& bytes, bool append, std::set<fs::path>& renamedIn) {
  if (append) return writePlain(path, bytes, true);
  fs::path tmp = path;
  tmp += ".tmp";
  if (!writePlain(tmp, bytes, false) || std::rename(tmp.c_str(), path.c_str()) != 0) return false;
  renamedIn.insert(path.parent_path());
  return true;
}

struct Sample {
  double ms = -1;   // wall time
  double cpu = 0;   // of it on the processor
};

enum class Reference { CrashSafe, Plain };

Sample copyOut(const fs::path& dir, const std::vector<Written>& files, Reference how) {
  const double c0 = threadCpuMs();
  const auto t0 = Clock::now();
  std::set<fs::path> renamedIn;
  for (const Written& f : files) {
    const fs::path path = dir / f.name;
    if (how == Reference::Plain ? !writePlain(path, f.bytes, f.append) : !writeSafe(path, f.bytes, f.append, renamedIn))
      return {};
  }
  for (const fs::path& folder : renamedIn)
    if (!syncFolder(folder)) return {};
  return {std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), threadCpuMs() - c0};
}

// ---- the benchmark ------------------------------------------------------------------

constexpr size_t kRuns = 8;
constexpr int kWarmUp = 4;

// The samples of one kind of round.
struct Kind {
  const char* name = "";
  std::vector<double> chainMs, safeMs, plainMs, chainCpu, safeCpu, plainCpu;
  std::string files;  // what the chain wrote in such a round
};

constexpr double kGoalAgainstCrashSafe = 1.5;

// Whether a place's rounds ran in this process: a --benchmark_filter may
// leave one out, and its figures, the disk's goal line among them, with it.
bool& placeRan(Storage where) {
  static bool ran[2] = {false, false};
  return ran[where == Storage::Disk ? 1 : 0];
}

void EndOfRunChain(benchmark::State& state, Storage where) {
  placeRan(where) = true;
  BenchFolder folder(where);
  if (folder.path.empty()) {
    if (where == Storage::Memory) return state.SkipWithError("no memory file system at /dev/shm: skipped");
    figureNotMeasured("end of run, disk", "no folder beside the executable");
    return state.SkipWithError("no folder beside the executable");
  }
  const std::string fsName = fileSystemName(folder.path);
  const std::string place = where == Storage::Disk ? "disk, " + fsName : "tmpfs";
  // A failure after this leaves the place's figures unmeasured.
  const auto fail = [&](const char* why) {
    figureNotMeasured("end of run, " + place, why);
    state.SkipWithError(why);
  };
  std::printf("records on %s (%s)\n", folder.path.parent_path().c_str(), fsName.c_str());
  const fs::path safeDir = folder.path / "crash-safe", plainDir = folder.path / "plain";
  Program p;
  p.folder = folder.path / "program";
  fs::create_directories(p.folder);
  fs::create_directories(safeDir / kHistoryFolder);
  fs::create_directories(plainDir / kHistoryFolder);
  SettingsLoad load = loadSettings(p.folder);
  p.settings = load.settings;
  correctSettings(p.settings);

  const Date today{2026, 12, 14};
  // The earlier runs and the usual ones of the rounds share the pace but
  // not the seeds.
  std::vector<PlayedRun> earlier, usual, fast;
  for (uint32_t seed = 1; seed < 300 && (earlier.size() < kRuns || usual.size() < kRuns || fast.size() < kRuns);
       ++seed) {
    for (auto [runs, pace] : {std::pair{&earlier, kUsualPace}, std::pair{&usual, kUsualPace}, std::pair{&fast, kFastPace}}) {
      if (runs->size() >= kRuns) continue;
      PlayedRun r = playRun(runs == &usual ? seed + 1000 : seed, today, pace);
      if (r.state && r.result.recorded) runs->push_back(std::move(r));
    }
  }
  if (earlier.size() < kRuns || usual.size() < kRuns || fast.size() < kRuns)
    return fail("the scripted runs did not finish");
  if (!fillEarlierRuns(p, earlier, today)) return fail("the earlier runs could not be written");

  const fs::path dayFile = finishedHistoryFile(p.folder, today);
  const fs::path topTable = kategoriFileName("Time", 0);
  int32_t clock = 20 * 3600;
  Kind kinds[2];
  kinds[0].name = "top table changed";
  kinds[1].name = "top table unchanged";
  // A chain's round waiting for its copies, which run before the next chain
  // every other round, so that neither side always follows the other's
  // flushes; the two references take turns going first.
  struct Pending {
    size_t kind = 0;
    bool measured = false;
    Sample chain;
    std::vector<Written> wrote;
  };
  std::optional<Pending> pending;
  double lastChainMs = 0;
  size_t copies = 0;
  auto copyPending = [&]() -> bool {
    if (!pending) return true;
    Sample safe, plain;
    if (copies++ % 2 == 0) {
      safe = copyOut(safeDir, pending->wrote, Reference::CrashSafe);
      plain = copyOut(plainDir, pending->wrote, Reference::Plain);
    } else {
      plain = copyOut(plainDir, pending->wrote, Reference::Plain);
      safe = copyOut(safeDir, pending->wrote, Reference::CrashSafe);
    }
    if (safe.ms < 0 || plain.ms < 0) return false;
    if (pending->measured) {
      Kind& kind = kinds[pending->kind];
      kind.chainMs.push_back(pending->chain.ms);
      kind.safeMs.push_back(safe.ms);
      kind.plainMs.push_back(plain.ms);
      kind.chainCpu.push_back(pending->chain.cpu);
      kind.safeCpu.push_back(safe.cpu);
      kind.plainCpu.push_back(plain.cpu);
      if (kind.files.empty())
        for (const Written& w : pending->wrote)
          kind.files += (kind.files.empty() ? "" : ", ") + w.name.filename().string();
    }
    pending.reset();
    return true;
  };
  // Round i: a fast run every fourth round, the usual pace in between. The
  // fast run rewrites the top table (it places, and the places of the last
  // run in the speed lists change), and so does the first run after it (those
  // places go back to none); the two after that leave the table alone. What
  // the chain did, not the pace, tells the kind.
  auto round = [&](size_t i, bool measured) -> bool {
    if (!copyPending()) return false;  // the round before's, when it waits
    const PlayedRun& run = i % 4 == 0 ? fast[(i / 4) % fast.size()] : usual[i % usual.size()];
    std::error_code ec;
    const uintmax_t before = fs::exists(dayFile) ? fs::file_size(dayFile, ec) : 0;
    const std::vector<ino_t> ids = inodes(p.folder);
    clock += 45;
    const double c0 = threadCpuMs();
    const auto t0 = Clock::now();
    const ChainResult out = p.record(run, LocalTime{today, clock});
    // The old versions of the replaced files are released in the background
    // once the chain has returned; the clock runs until that is done, as the
    // references release theirs inside their own.
    fileseams::waitForReplacedFiles();
    const Sample c{std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), threadCpuMs() - c0};
    if (!out.messages.empty()) return false;
    Pending done;
    done.chain = c;
    done.measured = measured;
    lastChainMs = c.ms;
    done.wrote = chainOutput(p.folder, ids, dayFile, before);
    const bool changedTop =
        std::any_of(done.wrote.begin(), done.wrote.end(), [&](const Written& w) { return w.name == topTable; });
    done.kind = changedTop ? 0 : 1;
    pending = std::move(done);
    return i % 2 == 1 || copyPending();
  };

  for (int i = 0; i < kWarmUp; ++i)
    if (!round(static_cast<size_t>(i), false)) return fail("a warm-up round failed");
  size_t i = kWarmUp;
  for (auto _ : state) {
    if (!round(i, true)) return fail("a round failed");
    state.SetIterationTime(lastChainMs / 1000.0);
    ++i;
  }
  if (!copyPending()) return fail("a write failed");
  for (const Kind& kind : kinds) {
    const std::string name = std::string("end of run, ") + kind.name + ", " + place + " (median)";
    if (kind.chainMs.empty()) {
      figureNotMeasured(name, "no such round");
      continue;
    }
    const double chain50 = percentile(kind.chainMs, 0.5), safe50 = percentile(kind.safeMs, 0.5),
                 plain50 = percentile(kind.plainMs, 0.5);
    std::printf("  %s on %s: %zu rounds; chain p50 %.3f p90 %.3f ms (cpu %.3f), crash-safe p50 %.3f p90 %.3f ms "
                "(cpu %.3f), plain p50 %.3f p90 %.3f ms (cpu %.3f); the chain wrote %s\n",
                kind.name, place.c_str(), kind.chainMs.size(), chain50, percentile(kind.chainMs, 0.9),
                percentile(kind.chainCpu, 0.5), safe50, percentile(kind.safeMs, 0.9), percentile(kind.safeCpu, 0.5),
                plain50, percentile(kind.plainMs, 0.9), percentile(kind.plainCpu, 0.5), kind.files.c_str());
    reportFigure(name, chain50, "ms", "the same files, plain writes, fsync each", plain50, kNoGoal);
    reportFigure(name, chain50, "ms", "the same files, crash-safe: temporary, fsync, rename, folder flush", safe50,
                 where == Storage::Disk ? kGoalAgainstCrashSafe : kNoGoal);
  }
}
// tmpfs first: the figures end with the disk's goal line against the crash-safe reference.
BENCHMARK_CAPTURE(EndOfRunChain, tmpfs, Storage::Memory)->Iterations(80)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EndOfRunChain, disk, Storage::Disk)->Iterations(80)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int status = runFigureBenchmarks(argc, argv);
  for (auto [where, place] : {std::pair{Storage::Memory, "tmpfs"}, std::pair{Storage::Disk, "disk"}})
    if (!placeRan(where)) figureNotMeasured(std::string("end of run, ") + place, "its rounds did not run");
  return status != 0 ? status : figuresExitStatus();
}
