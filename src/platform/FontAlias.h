#pragma once
// The program's font names as further names of installed faces.
#include <QString>

namespace yomi {

// Makes `name` another family name of the installed face `face`, so that Qt
// finds it in its own font list. As a substitute (QFont::insertSubstitution),
// a name that is not installed costs a font-configuration search for fallback
// faces each time a size or style of it is first drawn, only to take the
// substitute anyway.
//
// This is the one file that uses Qt's platform font database (a private
// header, Qt6::GuiPrivate). Measured gain (start-up benchmark, both sides
// pinned to the same two CPUs, five runs each): start to the first frame at
// READY against the minimal window, offscreen, 1.14 (1.00-1.20) with it and
// 1.21 (1.10-1.23) as a substitute over an empty folder, 1.09 (0.97-1.19) and
// 1.21 (1.12-1.21) over a heavy user's folder; in the two runs on a quiet
// machine 1.00-1.09 against 1.21-1.23.
void giveFaceName(const QString& face, const QString& name);

}  // namespace yomi
