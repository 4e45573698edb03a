#pragma once
// The program's font names on installed faces.
#include <QString>

namespace yomi {

// Gives the font names the program uses ("ＭＳ ゴシック", "ＭＳ Ｐゴシック",
// "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS UI Gothic") to installed Japanese fonts,
// the fixed-pitch names to a fixed-pitch font so columns line up, and makes
// "MS UI Gothic" 9 pt, fully hinted, the application's font. Call after the
// QApplication is made, before the first text is measured.
void installProgramFonts();
// The face can be shown: it is installed under its own name, or
// installProgramFonts gave the name to an installed face.
[[nodiscard]] bool fontAvailable(const QString& name);

}  // namespace yomi
