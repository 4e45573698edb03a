/*
 * Tests that a figure's verdict and its printed line treat a zero, negative or NaN value or
 * reference as not measured, naming which is missing. They also test that every unmeasured report
 * raises the shared counter returned by unmeasuredFigures(), which figuresExitStatus() turns into
 * 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bench/Figures.h"

using namespace yomi;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool endsWith(const std::string& s, const std::string& tail) {
  // The size check comes first so that s.size() - tail.size() cannot wrap around on a short
  // string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// A figure holds only against a measured reference and with a measured value;
// without one it says which is missing, never "holds".
TEST(Figures, VerdictNeedsAMeasuredValueAndReference) {
  // Worked row: 10 against 8 is a ratio of 1.25, within the goal of 1.50, so it holds; with
  // kNoGoal the ratio is only information.
  struct Case {
    double value, reference, goal;
    Verdict verdict;
    const char* lineEnd;
  } cases[] = {
      {10, 8, 1.5, Verdict::Holds, "ratio 1.25  goal <= 1.50  holds"},
      {10, 5, 1.5, Verdict::Misses, "ratio 2.00  goal <= 1.50  MISSES"},
      {10, 5, kNoGoal, Verdict::Information, "ratio 2.00  information"},
      {10, 0, 1.5, Verdict::NotMeasured, "NOT MEASURED (no reference)"},
      {10, -1, 1.5, Verdict::NotMeasured, "NOT MEASURED (no reference)"},
      {10, kNaN, 1.5, Verdict::NotMeasured, "NOT MEASURED (no reference)"},
      {0, 8, 1.5, Verdict::NotMeasured, "NOT MEASURED (no value)"},
      {kNaN, 8, kNoGoal, Verdict::NotMeasured, "NOT MEASURED (no value)"},
      {kNaN, 0, 1.5, Verdict::NotMeasured, "NOT MEASURED (no value, no reference)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " against " + std::to_string(c.reference));
    EXPECT_EQ(figureVerdict(c.value, c.reference, c.goal), c.verdict);
    const std::string line = figureLine("a figure", c.value, "ms", "a reference", c.reference, c.goal);
    EXPECT_TRUE(endsWith(line, c.lineEnd)) << line;
  }
}

// The exit status fails once a figure was not measured; no samples is not a
// measurement.
TEST(Figures, AnUnmeasuredFigureFailsTheExitStatus) {
  // The counter is process-wide, so it is zeroed here and at the end to keep other tests' reports
  // out.
  unmeasuredFigures() = 0;
  testing::internal::CaptureStdout();
  reportFigure("measured", 3, "ms", "reference", 2, 1.5);
  EXPECT_EQ(figuresExitStatus(), 0);
  reportFigure("no samples", percentile({}, 0.99), "ms", "reference", 2, 1.5);
  EXPECT_EQ(figuresExitStatus(), 1);
  // Zeroed again so that only figureNotMeasured can account for the status of 1 below.
  unmeasuredFigures() = 0;
  figureNotMeasured("never run", "the setup failed");
  EXPECT_EQ(figuresExitStatus(), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("no samples"), std::string::npos);
  EXPECT_NE(out.find("never run  NOT MEASURED (the setup failed)"), std::string::npos);
  unmeasuredFigures() = 0;
}
