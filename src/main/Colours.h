#pragma once
// The colours the practice screen and its verdicts are painted with.
#include <cstdint>

namespace yomi {

// Colours as 0xBBGGRR. The Sys* three are the fixed button face, button text
// and window background the main window's layout and inks are drawn with;
// they do not follow the desktop's palette.
inline constexpr int32_t SysButtonFace = 0xF0F0F0;
inline constexpr int32_t SysButtonText = 0x000000;
inline constexpr int32_t SysWindowBackground = 0xFFFFFF;
inline constexpr int32_t ColourBlack = 0x000000;
inline constexpr int32_t ColourRed = 0x0000FF;
inline constexpr int32_t ColourGrey = 0x808080;
inline constexpr int32_t ColourVersion = 0x808080;  // Label4
inline constexpr int32_t ColourTarget = 0x0000FF;   // Label8

}  // namespace yomi
