/*
 * Turns best times into points and the level scale into point bands, with category 0 counted twice
 * throughout.
 */
#include "common/Points.h"

#include <cmath>

#include "common/Format.h"
#include "common/Level.h"

namespace yomi {

bool isRunTime(float seconds) { return std::isfinite(seconds) && seconds > 0; }

int64_t categoryMillis(float seconds) {
  if (!isRunTime(seconds)) return 0;
  const float ms = 1000.0f * seconds;
  // Beyond 10^15 ms (about 30,000 years) a time is damage, not a run.
  return storedInt64(std::floor(static_cast<double>(ms) + 0.5), 0, 1'000'000'000'000'000, 0);
}

int64_t categoryPoints(int kategoriNo, float seconds) {
  if (!isRunTime(seconds) || seconds > 256.0f) return 0;
  // E.g. 10.5 s gives 10500 ms and 245500 points, 491000 in category 0.
  int64_t p = 256000 - categoryMillis(seconds);
  if (p < 0) p = 0;
  return kategoriNo == 0 ? 2 * p : p;
}

int64_t totalPoints(const std::array<float, 4>& t) {
  int64_t sum = 0;
  for (int k = 0; k < 4; ++k) sum += categoryPoints(k, t[static_cast<size_t>(k)]);
  return sum;
}

float overallMeanTime(const std::array<float, 4>& t) {
  const float sum = 2.0f * t[0] + t[1] + t[2] + t[3];
  // Dividing by 5 matches the five weights, category 0 counted twice as in its points.
  return sum / 5.0f;
}

PointBand levelPointBand(std::size_t i) {
  // Indices past the level list get a zero threshold and band.
  if (i >= levelTexts().size()) return {};
  const int lower = i == 0 ? 0 : levelUpperBound(i - 1);
  const int upper = levelUpperBound(i);
  PointBand b;
  // E.g. i = 1 ("ZA"): lower 10, upper 12, threshold 1,230,000, band 10,000; i = 44 ("-"): lower
  // 206, threshold 250,000, band 0.
  b.threshold = 1280000 - 5000 * int64_t{lower};
  b.band = upper < 0 ? 0 : 5000 * int64_t{upper - lower};
  return b;
}

}  // namespace yomi
