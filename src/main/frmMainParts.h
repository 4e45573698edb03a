#pragma once
// What the files of the main window share among themselves: twips to pixels,
// the layout tables' fonts, the menu-index helper. Only frmMain*.cpp include it.
#include <QFont>
#include <QRect>
#include <QString>

#include "common/Geometry.h"
#include "common/Level.h"
#include "main/MainMenu.h"
#include "main/UiCellGrid.h"
#include "platform/Widgets.h"

namespace yomi::mainwin {

inline size_t ix(MenuId id) { return static_cast<size_t>(id); }


// Fonts of the layout tables are points at 96 dots per inch, like the twips.
inline QFont fontPx(const QString& family, int points, bool bold = false, bool italic = false) {
  QFont f(family);
  f.setPixelSize(pointsToPixels(points));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

inline QString gothic() { return QString::fromUtf8(kFontGothic); }
inline QString pGothic() { return QString::fromUtf8(kFontPGothic); }

}  // namespace yomi::mainwin
