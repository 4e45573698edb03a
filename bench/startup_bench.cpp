// The whole start-up as a user waits for it: the built program as a fresh
// process, from exec to its first frame at READY painted and flushed (the
// program's start-up probe, YOMI_STARTUP_PROBE=1, prints a line then and ends
// without its exit steps), over an empty program folder (a new one for every
// start; its settings file is written after that frame, as nothing on the
// screen waits for it) and over a heavy user's folder (every record file full
// for the four categories, ten years of daily history and launch logs). The
// reference is a minimal Qt Widgets program built with the same flags (one
// window with a label, ended the same way on its first frame) whose window
// has the main window's size, as the probe reports it: filling and handing a
// window of that size to the screen is a cost of any program that shows one.
// The minimal program with a window of the label's own size is shown beside it.
// All are started in turn, round after round, in an order shuffled anew each
// round, so that a busy machine weighs on all of them alike (a disturbance
// that comes back with the rhythm of the rounds would otherwise fall on the
// same one every time); the figures are the medians (wall clock,
// milliseconds). The empty folders are made before the rounds and removed
// after them, so that no start follows the removal of files.
//
// This process and so every program it starts run pinned to the same CPUs
// (two by default): the program's helper threads (the heap's pages, the font
// configuration, the code page tables) get no cores that the reference does
// not have.
//
// The same starts follow under a real X server (an Xvfb of our own), where
// the frame goes to the server; without Xvfb that part says it is skipped.
//
// Memory: the peak resident memory of each start (the kernel's count for the
// ended process) is the peak at READY; the program driven through six runs
// in a copy of the heavy folder (program_driver) gives the peak after them.
// Both against the peak of the minimal program with the main window's size.
//   --runs=N          rounds (default 21)
//   --x-runs=N        rounds under X (default 11)
//   --memory-runs=N   program runs of six runs each for the memory after runs
//                     (default 2)
//   --cpus=LIST       the CPUs to pin to (default: two of those allowed)
//   --write-heavy=DIR writes the heavy folder to DIR and ends (to start the
//                     program over it by hand, under perf or strace)
// Other arguments are ignored.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "HeavyData.h"
#include "Processes.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// One start as the benchmark times it.
struct Start {
  double ms = 0;
  long peakKb = 0;
  std::string line;  // the first line of output
};

// Starts `program` over `home` with the probe (and `argument` when given):
// the milliseconds to its first line; fails on anything but a clean exit
// after that line.
Start startOnce(const std::string& program, const fs::path& home, const std::vector<std::string>& display,
                const std::string& argument = {}) {
  std::vector<std::string> set{"YOMI_HOME=" + home.string(), "YOMI_STARTUP_PROBE=1"};
  set.insert(set.end(), display.begin(), display.end());
  const bench::ChildRun r =
      bench::runChild(program, argument.empty() ? std::vector<std::string>{} : std::vector<std::string>{argument},
                      bench::environmentWith(set));
  if (r.firstLineMs < 0 || !r.cleanExit)
    bench::fail(program + " did not report its first frame and end cleanly (output: \"" + r.output + "\")");
  return {r.firstLineMs, r.peakRssKb, r.output.substr(0, r.output.find('\n'))};
}

struct Series {
  std::vector<double> ms, peakMb;
  void add(const Start& s) {
    ms.push_back(s.ms);
    peakMb.push_back(static_cast<double>(s.peakKb) / 1024.0);
  }
};

// Rounds of the four starts in a shuffled order; `display` selects the
// platform ("QT_QPA_PLATFORM=offscreen", or xcb and DISPLAY).
struct Rounds {
  Series minimal, labelSized, empty, full;
};

Rounds runRounds(int runs, const fs::path& work, const fs::path& heavy, const std::string& size,
                 const std::vector<std::string>& display, int& fresh) {
  Rounds out;
  auto emptyStart = [&] { return startOnce(YOMI_PROGRAM, work / ("empty" + std::to_string(fresh++)), display); };
  // One round unmeasured: the executables and the heavy files into the page
  // cache.
  startOnce(YOMI_PROGRAM, heavy, display);
  startOnce(YOMI_MINIMAL, work, display, size);
  startOnce(YOMI_MINIMAL, work, display);
  emptyStart();
  std::mt19937 rng(20261215);
  std::array<int, 4> order{0, 1, 2, 3};
  for (int r = 0; r < runs; ++r) {
    std::shuffle(order.begin(), order.end(), rng);
    for (const int which : order) {
      switch (which) {
        case 0: out.minimal.add(startOnce(YOMI_MINIMAL, work, display, size)); break;
        case 1: out.labelSized.add(startOnce(YOMI_MINIMAL, work, display)); break;
        case 2: out.empty.add(emptyStart()); break;
        default: out.full.add(startOnce(YOMI_PROGRAM, heavy, display)); break;
      }
    }
  }
  return out;
}

void printRounds(const char* title, int runs, const std::string& size, const Rounds& r) {
  std::printf("%s, %d rounds (ms; peak resident memory in MB):\n", title, runs);
  const std::pair<std::string, const Series*> rows[] = {{"minimal, window " + size, &r.minimal},
                                                        {"minimal, label-sized window", &r.labelSized},
                                                        {"program, empty folder", &r.empty},
                                                        {"program, heavy folder", &r.full}};
  for (const auto& [what, s] : rows)
    std::printf("  %-34s %s  peak %6.1f MB\n", what.c_str(), bench::spreadText(s->ms).c_str(),
                percentile(s->peakMb, 0.5));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21, xRuns = 11, memoryRuns = 2;
  std::string cpus;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    if (std::strncmp(argv[i], "--x-runs=", 9) == 0) xRuns = std::max(1, std::atoi(argv[i] + 9));
    if (std::strncmp(argv[i], "--memory-runs=", 14) == 0) memoryRuns = std::max(1, std::atoi(argv[i] + 14));
    if (std::strncmp(argv[i], "--cpus=", 7) == 0) cpus = argv[i] + 7;
    if (std::strncmp(argv[i], "--write-heavy=", 14) == 0) {
      benchdata::writeHeavyFolder(argv[i] + 14);
      return 0;
    }
  }
  const std::string pinned = bench::pinToCpus(2, cpus);

  const fs::path work = fs::temp_directory_path() / ("yomi_startup_bench_" + std::to_string(::getpid()));
  fs::remove_all(work);
  const fs::path heavy = work / "heavy";
  benchdata::writeHeavyFolder(heavy);
  // The generated files (tens of megabytes) reach the disk now, not while
  // the starts are timed.
  if (const int dfd = ::open(heavy.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::syncfs(dfd);
    ::close(dfd);
  }
  for (int i = 0; i < runs + xRuns + 2; ++i) fs::create_directories(work / ("empty" + std::to_string(i)));
  int fresh = 0;

  // The main window's size, from the probe's line.
  const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
  const std::string line = startOnce(YOMI_PROGRAM, heavy, offscreen).line;
  const size_t at = line.rfind("window ");
  if (at == std::string::npos) bench::fail("the probe's line gives no window size: " + line);
  const std::string size = line.substr(at + 7);

  const Rounds off = runRounds(runs, work, heavy, size, offscreen, fresh);
  std::optional<Rounds> x;
  {
    bench::XServer server;
    if (!server.display().empty())
      x = runRounds(xRuns, work, heavy, size, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.display()}, fresh);
  }

  // Memory after six runs: the program driven in a copy of the heavy folder.
  std::vector<double> readyMb, runsMb;
  for (int m = 0; m < memoryRuns; ++m) {
    const fs::path copy = work / ("runs" + std::to_string(m));
    fs::copy(heavy, copy, fs::copy_options::recursive);
    const bench::ChildRun r = bench::runChild(
        YOMI_DRIVER, {"--runs=6"},
        bench::environmentWith({"YOMI_HOME=" + copy.string(), "QT_QPA_PLATFORM=offscreen"}, {"YOMI_STARTUP_PROBE"}),
        60000);
    const std::vector<std::string> ready = bench::taggedLines(r.output, "rss ready");
    const std::vector<std::string> after = bench::taggedLines(r.output, "rss runs");
    if (!r.cleanExit || ready.empty() || after.empty())
      bench::fail("the driver did not type its runs (output: \"" + r.output + "\")");
    readyMb.push_back(std::atof(ready[0].c_str()) / 1024.0);
    runsMb.push_back(std::atof(after[0].c_str()) / 1024.0);
    fs::remove_all(copy);
  }
  fs::remove_all(work);

  std::printf("pinned to CPUs %s\n", pinned.c_str());
  printRounds("start-up, exec to the first painted frame, offscreen", runs, size, off);
  if (x)
    printRounds("start-up, exec to the first painted frame, under X (Xvfb)", xRuns, size, *x);
  else
    std::printf("start-up under X: skipped (no Xvfb to start)\n");
  std::printf("program driven through six runs, heavy folder: peak at READY %s MB, after the runs %s MB\n",
              bench::spreadText(readyMb).c_str(), bench::spreadText(runsMb).c_str());

  const double ref = percentile(off.minimal.ms, 0.5);
  reportFigure("start-up to first frame at READY, empty folder", percentile(off.empty.ms, 0.5), "ms",
               "minimal Qt window, same size", ref, 1.3);
  reportFigure("start-up to first frame at READY, heavy folder", percentile(off.full.ms, 0.5), "ms",
               "minimal Qt window, same size", ref, 1.3);
  if (x) {
    const double xref = percentile(x->minimal.ms, 0.5);
    reportFigure("start-up under X, empty folder", percentile(x->empty.ms, 0.5), "ms", "minimal Qt window under X",
                 xref, 1.3);
    reportFigure("start-up under X, heavy folder", percentile(x->full.ms, 0.5), "ms", "minimal Qt window under X",
                 xref, 1.3);
  }
  const double refMb = percentile(off.minimal.peakMb, 0.5);
  reportFigure("peak memory at READY, heavy folder", percentile(off.full.peakMb, 0.5), "MB",
               "minimal Qt window, same size", refMb, 1.4);
  reportFigure("peak memory after six runs, heavy folder", percentile(runsMb, 0.5), "MB",
               "minimal Qt window, same size", refMb, 1.4);
  return figuresExitStatus();
}
