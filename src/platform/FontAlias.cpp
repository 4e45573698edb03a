/*
 * Registers a further family name for an installed face through Qt's platform font database.
 */
#include "platform/FontAlias.h"

#include <qpa/qplatformfontdatabase.h>

namespace yomi {

void giveFaceName(const QString& face, const QString& name) {
  QPlatformFontDatabase::registerAliasToFontFamily(face, name);
}

}  // namespace yomi
