#pragma once
// What the practice screen shows outside the run's own cells: the system
// colours it is painted with, the colours and texts the return to READY sets,
// and the captions of the category.
#include <cstdint>
#include <string>
#include <string_view>

#include "main/Colours.h"
#include "main/RunEngine.h"

namespace yomi {

struct Settings;

// The colours the return to READY gives the labels that the settings can hide
// (a hidden label is painted in the button face, keeping its place).
struct ReadyColours {
  int32_t kategoriIro = 0;        // lap panel, keystroke cells, category caption
  int32_t keikaBack = 0, keikaFore = 0;
  int32_t lapBack = 0, lapFore = 0;
  int32_t missFore = 0;
};
ReadyColours readyColours(int kategoriNo, const Settings& s);

// Base font size of the keystroke cells per display size (16 .. 10 points).
int mojiBaseFont(int gamenSize);
// Top of the flowing strip at READY, twips.
int picture1ReadyTop(int gamenSize);

// The colour of a run-display ink, 0xBBGGRR.
int32_t inkColour(Ink ink, int32_t kategoriIro);

// Font size and alignment of a keystroke cell at GO: the voiced marks are
// drawn smaller and to the left at the three smaller sizes, so that they read
// as marks of the kana before them.
struct MojiCellFont {
  int points = 0;
  bool leftAligned = false;
};
MojiCellFont mojiCellFont(int gamenSize, std::string_view strMoji);

inline constexpr const char* kVersionText = "Version 1.0";

}  // namespace yomi
