// Saves what the end of a run and the exit save, run after run, until killed:
//   save_loop_driver <program folder>
// It gets ready, then waits for the number of its first run on a line of its
// standard input (end of input ends it), so that it can be started while the
// folder is still in use. Then it reads the folder and, before each run,
// writes "B <run number>\n" to its standard output, so the one who kills it
// knows which run's saves were under way. A failed write ends it with status 3
// and the messages on its standard error.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Cp932.h"
#include "records/SaveLoop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  // The code page converters take longest to open: open them before waiting.
  (void)yomi::toCp932("あ");
  (void)yomi::fromCp932("\x82\xa0");
  std::string first;
  for (char c = 0; c != '\n';) {
    if (::read(STDIN_FILENO, &c, 1) != 1) return 0;
    first += c;
  }
  yomi::test::SaveLoop loop(argv[1], std::strtoll(first.c_str(), nullptr, 10));
  for (;;) {
    const std::string line = "B " + std::to_string(loop.next()) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 4;
    auto failed = loop.finishRun();
    for (std::string& m : loop.exitSteps()) failed.push_back(std::move(m));
    if (!failed.empty()) {
      for (const std::string& m : failed) std::fprintf(stderr, "save_loop_driver: %s\n", m.c_str());
      return 3;
    }
  }
}
