#include "platform/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

#include "common/Level.h"
#include "platform/FontAlias.h"

namespace yomi {

namespace {
// The installed faces each name is drawn with, best first (the fixed-pitch
// names first onto fixed-pitch faces).
struct FontCandidates {
  const char* name;
  std::initializer_list<const char*> faces;
};
const FontCandidates kFontCandidates[] = {
    {kFontGothic, {"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
    {kFontPGothic, {"IPAPGothic", "Noto Sans CJK JP"}},
    {kFontMincho, {"IPAMincho", "Noto Serif CJK JP"}},
    {kFontPMincho, {"IPAPMincho", "Noto Serif CJK JP"}},
    {kFontUiGothic, {"IPAPGothic", "Noto Sans CJK JP"}},
};
// The names given to an installed face, so they can be shown.
QStringList g_namesGivenToFaces;
}  // namespace

void installProgramFonts() {
  // Each name becomes another name of its first installed face.
  const QStringList installed = QFontDatabase::families();
  for (const FontCandidates& c : kFontCandidates) {
    const QString name = QString::fromUtf8(c.name);
    if (installed.contains(name)) continue;
    for (const char* f : c.faces) {
      const QString face = QString::fromLatin1(f);
      if (!installed.contains(face)) continue;
      giveFaceName(face, name);
      if (!g_namesGivenToFaces.contains(name)) g_namesGivenToFaces << name;
      break;
    }
  }
  // Menus, message boxes and every control without a font of its own: the
  // system's UI face, which also spares Qt a search for a "Sans Serif" that
  // no font is called.
  QFont ui(QString::fromUtf8(kFontUiGothic), 9);
  // Glyphs hinted by the fonts' own instructions, which every font the
  // program makes takes from here (widgets and painters resolve their fonts
  // against it): crisp stems at the forms' small sizes, and no automatic
  // hinter, whose analysis of each new face and size loaded several hundred
  // glyphs before the first frame.
  ui.setHintingPreference(QFont::PreferFullHinting);
  QApplication::setFont(ui);
}

bool fontAvailable(const QString& name) {
  // The family names alone: asking for the writing systems would look at every face.
  return QFontDatabase::families().contains(name) || g_namesGivenToFaces.contains(name, Qt::CaseInsensitive);
}

}  // namespace yomi
