#pragma once
// Display sizes 1 (最大) .. 5 (最小) and the twips of the layout tables.
#include <array>
#include <cstddef>

namespace yomi {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int twipsToPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }
inline constexpr int pixelsToTwips(int px) { return px * kTwipsPerPixel; }

inline constexpr int kMinGamenSize = 1;
inline constexpr int kMaxGamenSize = 5;
inline constexpr bool isValidGamenSize(int s) { return s >= kMinGamenSize && s <= kMaxGamenSize; }

// Factor of each size against the size-4 design (index 0 = size 1).
inline constexpr std::array<double, 5> SizeRatio{1.357, 1.286, 1.143, 1.0, 0.931};
inline constexpr double sizeRatio(int gamenSize) {
  return isValidGamenSize(gamenSize) ? SizeRatio[static_cast<size_t>(gamenSize - 1)] : 1.0;
}

}  // namespace yomi
