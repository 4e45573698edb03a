#pragma once
// One line per measured figure, beside its reference and the goal for the
// ratio, so a reader of `make bench` sees at a glance what holds:
//   figure  <name>  <value> <unit>  reference <ref> <unit> (<ref name>)  ratio <r>  goal <= <g>  holds|MISSES
// The line goes to stdout and, when YOMI_FIGURES names a file, is appended to
// it (make bench prints that file at the end).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace yomi {

inline void reportFigure(const std::string& name, double value, const std::string& unit, const std::string& refName,
                         double reference, double goalRatio) {
  const double ratio = reference > 0 ? value / reference : 0;
  char line[512];
  std::snprintf(line, sizeof line, "figure  %-44s %9.3f %s  reference %9.3f %s (%s)  ratio %.2f  goal <= %.2f  %s\n",
                name.c_str(), value, unit.c_str(), reference, unit.c_str(), refName.c_str(), ratio, goalRatio,
                ratio <= goalRatio ? "holds" : "MISSES");
  std::fputs(line, stdout);
  std::fflush(stdout);
  if (const char* file = std::getenv("YOMI_FIGURES"); file && *file) {
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fputs(line, f);
      std::fclose(f);
    }
  }
}

// The sample at rank p (0..1) of the sorted samples (nearest rank below).
inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Processor time of this thread, ms: how much of a measurement is work rather
// than waiting (for the device, for other threads).
inline double threadCpuMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace yomi
