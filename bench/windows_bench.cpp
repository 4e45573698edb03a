// Every window the main window opens, timed as the user waits for it: from
// the key (its shortcut, or the menu's access keys for an item without one)
// to the window's first frame, painted and handed to the screen. The program
// runs as itself (program_driver: the program's own start-up with a script),
// on the offscreen platform, over a heavy user's folder (HeavyData.h: ten
// years of history and launch logs, full records, a ranking file of 5,000
// participants).
//
// The first opening in a program run is the slow one (fonts, glyphs and
// widget styles still cold for that window), so each round starts the program
// anew for each window and opens it several times: opening 1 is the first,
// the rest are the later openings. One warm-up round goes first (the files
// into the page cache, the heavy-user window's cache of the day written, as
// on any day after the first). Both sides of every round run on the same CPUs
// (the start-up benchmark's pinning).
//
// Figures, per window: the median of the first openings over the rounds and
// the median of all later openings, against one display frame at 60 Hz; the
// goals are one frame for later openings and two for the first. Beside each,
// the spread of its samples and the median processor time of the main thread
// (cpu): on a busy machine the wall clock grows while that stays.
//   --rounds=N   rounds (default 3)
//   --times=N    openings per round (default 5)
//   --only=TEXT  only the windows whose name holds TEXT
//   --cpus=LIST  the CPUs to pin to (default: two of those allowed)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"
#include "HeavyData.h"
#include "Processes.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Window {
  const char* name;
  const char* keys;   // as QKeySequence reads them
  const char* cls;    // the window's class
  const char* via;    // "keys:class" of the window it is opened from, or ""
};

const Window kWindows[] = {
    {"top 15 (F5)", "F5", "yomi::FormT", ""},
    {"detail (Ctrl+S)", "Ctrl+S", "yomi::FormD", ""},
    {"heavy user (F6 in the detail)", "F6", "yomi::frmHeavy", "Ctrl+S:yomi::FormD"},
    {"per-kana statistics (Alt+K, K)", "Alt+K, K", "yomi::frmRomeBetu", ""},
    {"overall results (F6)", "F6", "yomi::frmSougou", ""},
    {"practice record (F7)", "F7", "yomi::frmRireki", ""},
    {"daily history (Ctrl+F7)", "Ctrl+F7", "yomi::frmAllRireki", ""},
    {"launch log (Shift+F7)", "Shift+F7", "yomi::frmKidou", ""},
    {"ranking (Ctrl+Z)", "Ctrl+Z", "yomi::frmWebrkg", ""},
    {"weak-word drill (Ctrl+N)", "Ctrl+N", "yomi::frmNigate", ""},
    {"record entry (F9)", "F9", "yomi::FormSoufu", ""},
    {"key guide (Alt+O, G)", "Alt+O, G", "yomi::KeyGuid", ""},
    {"elapsed-time options (Alt+O, Q)", "Alt+O, Q", "yomi::frmKeikaTime", ""},
    {"indicator options (Alt+O, M)", "Alt+O, M", "yomi::frmIndicator", ""},
    {"weak-word threshold (Alt+O, N)", "Alt+O, N", "yomi::frmNigaSettei", ""},
    {"miss limit (Alt+O, U)", "Alt+O, U", "yomi::frmMiss", ""},
};

struct Samples {
  std::vector<double> first, later;        // wall clock
  std::vector<double> firstCpu, laterCpu;  // the main thread's processor time
};

struct Opening {
  double ms = 0, cpu = 0;
};

// One program run: the window opened `times` times.
std::vector<Opening> openingsOnce(const Window& w, const fs::path& home, int times) {
  std::vector<std::string> args{std::string("--keys=") + w.keys, std::string("--window=") + w.cls,
                                "--times=" + std::to_string(times)};
  if (*w.via) args.push_back(std::string("--via=") + w.via);
  const bench::ChildRun r = bench::runChild(YOMI_DRIVER, args,
                                            bench::environmentWith({"YOMI_HOME=" + home.string(),
                                                                    "QT_QPA_PLATFORM=offscreen"},
                                                                   {"YOMI_STARTUP_PROBE"}));
  std::vector<Opening> ms;
  for (const std::string& v : bench::taggedLines(r.output, "opening")) {
    Opening o;
    if (std::sscanf(v.c_str(), "%lf %lf", &o.ms, &o.cpu) == 2) ms.push_back(o);
  }
  if (!r.cleanExit || static_cast<int>(ms.size()) != times)
    bench::fail(std::string("the driver did not open ") + w.name + " (output: \"" + r.output + "\")");
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3, times = 5;
  std::string only, cpus;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
    if (std::strncmp(argv[i], "--times=", 8) == 0) times = std::max(2, std::atoi(argv[i] + 8));
    if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
    if (std::strncmp(argv[i], "--cpus=", 7) == 0) cpus = argv[i] + 7;
  }
  const std::string pinned = bench::pinToCpus(2, cpus);

  const fs::path home = fs::temp_directory_path() / ("yomi_windows_bench_" + std::to_string(::getpid()));
  fs::remove_all(home);
  benchdata::writeHeavyFolder(home);

  std::vector<const Window*> chosen;
  for (const Window& w : kWindows)
    if (only.empty() || std::strstr(w.name, only.c_str())) chosen.push_back(&w);
  std::vector<Samples> samples(chosen.size());
  for (const Window* w : chosen) openingsOnce(*w, home, 1);  // warm-up round
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < chosen.size(); ++i) {
      const std::vector<Opening> ms = openingsOnce(*chosen[i], home, times);
      for (size_t k = 0; k < ms.size(); ++k) {
        (k ? samples[i].later : samples[i].first).push_back(ms[k].ms);
        (k ? samples[i].laterCpu : samples[i].firstCpu).push_back(ms[k].cpu);
      }
    }
  fs::remove_all(home);

  std::printf("key to the window's first frame, offscreen, heavy folder, pinned to CPUs %s, %d rounds of %d openings (ms):\n",
              pinned.c_str(), rounds, times);
  for (size_t i = 0; i < chosen.size(); ++i) {
    const Samples& s = samples[i];
    std::printf("  %-36s first  %s  cpu %6.1f\n", chosen[i]->name, bench::spreadText(s.first).c_str(),
                percentile(s.firstCpu, 0.5));
    std::printf("  %-36s later  %s  cpu %6.1f\n", "", bench::spreadText(s.later).c_str(), percentile(s.laterCpu, 0.5));
  }
  for (size_t i = 0; i < chosen.size(); ++i) {
    const std::string name = std::string("key to frame, ") + chosen[i]->name;
    reportFigure(name + ", first", percentile(samples[i].first, 0.5), "ms", "one frame at 60 Hz", kFrameMs, 2.0);
    reportFigure(name + ", later", percentile(samples[i].later, 0.5), "ms", "one frame at 60 Hz", kFrameMs, 1.0);
  }
  return figuresExitStatus();
}
