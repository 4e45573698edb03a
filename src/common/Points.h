#pragma once
// Category points and the overall mean of the four categories' best times,
// shared by the overall results, the ranking and the entry form.
#include <array>
#include <cstddef>
#include <cstdint>

namespace yomi {

// A stored best time counts as a run only when it is a finite number above 0
// (a damaged file may hold a negative, infinite or NaN time).
bool isRunTime(float seconds);

// The best time in whole milliseconds: the nearest whole number to 1000 x t in
// single precision, a half up. 0 for a time that is no run.
int64_t categoryMillis(float seconds);

// 256000 minus the milliseconds, doubled for 基本常用語 (category 0); 0 without
// a run or above 256 s.
int64_t categoryPoints(int kategoriNo, float seconds);

// Sum of the four categories' points (best times of categories 0..3).
int64_t totalPoints(const std::array<float, 4>& bestTimes);

// (2 t0 + t1 + t2 + t3) / 5 in single precision; the caller decides what a
// missing category means.
float overallMeanTime(const std::array<float, 4>& bestTimes);

// The points scale of level i of levelTexts(): the total at which the next
// faster level begins (1,280,000 - 5,000 x the level's lower bound in
// seconds) and the width of the level's band in points (5,000 x its width in
// seconds; 0 for "-", which has no upper end).
struct PointBand {
  int64_t threshold = 0;
  int64_t band = 0;
};
PointBand levelPointBand(std::size_t levelIndex);

}  // namespace yomi
