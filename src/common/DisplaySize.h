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
// The size the layout tables were drawn at.
inline constexpr int kDesignGamenSize = 4;

// A window's factors against its design, one per display size (index
// 0 = size 1). Each window keeps the factors it was drawn with; they differ in
// the third decimal.
using SizeFactors = std::array<double, 5>;
// The index of a display size in a per-size table; the design's for any other
// value.
inline constexpr size_t sizeIndex(int gamenSize) {
  return static_cast<size_t>((isValidGamenSize(gamenSize) ? gamenSize : kDesignGamenSize) - kMinGamenSize);
}
inline constexpr double sizeFactor(const SizeFactors& factors, int gamenSize) {
  return factors[sizeIndex(gamenSize)];
}

// The factors most windows share.
inline constexpr SizeFactors SizeRatio{1.357, 1.286, 1.143, 1.0, 0.931};
inline constexpr double sizeRatio(int gamenSize) { return sizeFactor(SizeRatio, gamenSize); }

}  // namespace yomi
