#pragma once
// One line per measured figure, beside its reference and the goal for the
// ratio, so a reader of `make bench` sees at a glance what holds:
//   figure  <name>  <value> <unit>  reference <ref> <unit> (<ref name>)  ratio <r>  goal <= <g>  holds|MISSES
// A figure shown for information has no goal ("information" ends its line).
// A figure whose value or reference was not measured (no samples, a time of
// zero or less) ends in "NOT MEASURED" and says which side is missing; the
// benchmark then ends with a failure status (figuresExitStatus), as its
// figures would otherwise claim what nobody measured.
// The line goes to stdout and, when YOMI_FIGURES names a file, is appended to
// it (make bench prints that file at the end).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace yomi {

// The goal of a figure shown for information only.
inline constexpr double kNoGoal = 0;

enum class Verdict { Holds, Misses, Information, NotMeasured };

// Whether x is a measured time or size: a positive number. "No samples"
// (NaN, see percentile) and zero are not.
inline bool isMeasured(double x) { return std::isfinite(x) && x > 0; }

inline Verdict figureVerdict(double value, double reference, double goalRatio) {
  if (!isMeasured(value) || !isMeasured(reference)) return Verdict::NotMeasured;
  if (!(goalRatio > 0)) return Verdict::Information;
  return value / reference <= goalRatio ? Verdict::Holds : Verdict::Misses;
}

// The figure's line, without its line end.
inline std::string figureLine(const std::string& name, double value, const std::string& unit,
                              const std::string& refName, double reference, double goalRatio) {
  const Verdict v = figureVerdict(value, reference, goalRatio);
  char head[512];
  std::snprintf(head, sizeof head, "figure  %-44s %9.3f %s  reference %9.3f %s (%s)", name.c_str(), value,
                unit.c_str(), reference, unit.c_str(), refName.c_str());
  char tail[128];
  if (v == Verdict::NotMeasured) {
    const char* what = !isMeasured(value) && !isMeasured(reference) ? "no value, no reference"
                       : !isMeasured(value)                         ? "no value"
                                                                    : "no reference";
    std::snprintf(tail, sizeof tail, "  NOT MEASURED (%s)", what);
  } else if (v == Verdict::Information) {
    std::snprintf(tail, sizeof tail, "  ratio %.2f  information", value / reference);
  } else {
    std::snprintf(tail, sizeof tail, "  ratio %.2f  goal <= %.2f  %s", value / reference, goalRatio,
                  v == Verdict::Holds ? "holds" : "MISSES");
  }
  return std::string(head) + tail;
}

// How many figures of this process were not measured.
inline int& unmeasuredFigures() {
  static int n = 0;
  return n;
}

// 0 when every figure reported was measured, else 1: the benchmark's exit status.
inline int figuresExitStatus() { return unmeasuredFigures() == 0 ? 0 : 1; }

inline void printFigureLine(const std::string& text) {
  const std::string line = text + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  if (const char* file = std::getenv("YOMI_FIGURES"); file && *file) {
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fputs(line.c_str(), f);
      std::fclose(f);
    }
  }
}

// goalRatio kNoGoal: a figure shown for information.
inline Verdict reportFigure(const std::string& name, double value, const std::string& unit, const std::string& refName,
                            double reference, double goalRatio) {
  const Verdict v = figureVerdict(value, reference, goalRatio);
  if (v == Verdict::NotMeasured) ++unmeasuredFigures();
  printFigureLine(figureLine(name, value, unit, refName, reference, goalRatio));
  return v;
}

// A figure whose measurement could not be made at all.
inline void figureNotMeasured(const std::string& name, const std::string& why) {
  ++unmeasuredFigures();
  printFigureLine("figure  " + name + "  NOT MEASURED (" + why + ")");
}

// The sample at rank p (0..1) of the sorted samples (nearest rank below); NaN
// without samples, which a figure reports as not measured.
inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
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
