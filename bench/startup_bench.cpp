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
//   --runs=N          rounds (default 21)
//   --write-heavy=DIR writes the heavy folder to DIR and ends (to start the
//                     program over it by hand, under perf or strace)
// Other arguments are ignored.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "HeavyData.h"

extern char** environ;

using namespace yomi;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
  std::exit(1);
}

// The environment of a start: ours, with the program folder, the probe and
// the offscreen platform set.
std::vector<std::string> childEnvironment(const fs::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("YOMI_HOME=", 0) == 0 || v.rfind("YOMI_STARTUP_PROBE=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("YOMI_HOME=" + home.string());
  env.push_back("YOMI_STARTUP_PROBE=1");
  env.push_back("QT_QPA_PLATFORM=offscreen");
  return env;
}

// Starts `program` (with one argument unless it is empty) and returns the
// milliseconds from the spawn to the first line on its standard output, which
// goes to `line`; waits for the process to end (the next start must not meet
// its lock) and fails on anything but a clean exit.
double startOnce(const std::string& program, const fs::path& home, const std::string& argument = {},
                 std::string* line = nullptr) {
  std::vector<std::string> env = childEnvironment(home);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string arg0 = program, arg1 = argument;
  char* argv[] = {arg0.data(), arg1.empty() ? nullptr : arg1.data(), nullptr};

  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  pid_t pid = 0;
  const auto t0 = Clock::now();
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) fail("cannot start " + program + ": " + std::strerror(rc));

  std::string text;
  double ms = -1;
  while (true) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 20000) <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    char buf[256];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    if (ms < 0 && std::memchr(buf, '\n', static_cast<size_t>(n)))
      ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    fail(program + " did not report its first frame and end cleanly (output: \"" + text + "\")");
  if (line) *line = text.substr(0, text.find('\n'));
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--write-heavy=", 14) == 0) {
      benchdata::writeHeavyFolder(argv[i] + 14);
      return 0;
    }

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

  std::vector<double> minimal, labelSized, empty, full;
  for (int i = 0; i <= runs; ++i) fs::create_directories(work / ("empty" + std::to_string(i)));
  int fresh = 0;
  auto emptyStart = [&] { return startOnce(YOMI_PROGRAM, work / ("empty" + std::to_string(fresh++))); };
  // One round unmeasured: the executables and the heavy files into the page
  // cache, and the main window's size from the probe's line.
  std::string line;
  startOnce(YOMI_PROGRAM, heavy, {}, &line);
  const size_t at = line.rfind("window ");
  if (at == std::string::npos) fail("the probe's line gives no window size: " + line);
  const std::string size = line.substr(at + 7);
  startOnce(YOMI_MINIMAL, work, size);
  startOnce(YOMI_MINIMAL, work);
  emptyStart();
  std::mt19937 rng(20261215);
  std::array<int, 4> order{0, 1, 2, 3};
  for (int r = 0; r < runs; ++r) {
    std::shuffle(order.begin(), order.end(), rng);
    for (const int which : order) {
      switch (which) {
        case 0: minimal.push_back(startOnce(YOMI_MINIMAL, work, size)); break;
        case 1: labelSized.push_back(startOnce(YOMI_MINIMAL, work)); break;
        case 2: empty.push_back(emptyStart()); break;
        default: full.push_back(startOnce(YOMI_PROGRAM, heavy)); break;
      }
    }
  }
  fs::remove_all(work);

  auto spread = [](const char* what, const std::vector<double>& v) {
    std::printf("  %-40s median %7.1f  min %7.1f  max %7.1f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
  };
  std::printf("start-up, exec to the first painted frame, %d rounds (ms):\n", runs);
  spread(("minimal, window " + size).c_str(), minimal);
  spread("minimal, label-sized window", labelSized);
  spread("program, empty folder", empty);
  spread("program, heavy folder", full);
  const double ref = median(minimal);
  reportFigure("start-up to first frame at READY, empty folder", median(empty), "ms", "minimal Qt window, same size", ref,
               1.3);
  reportFigure("start-up to first frame at READY, heavy folder", median(full), "ms", "minimal Qt window, same size", ref,
               1.3);
  return 0;
}
