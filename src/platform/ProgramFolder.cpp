/*
 * Picks the program's folder from YOMI_HOME, else XDG_DATA_HOME, else the home folder, creating it
 * when missing, and gives the executable's folder.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace yomi {

std::filesystem::path programFolder() {
  QString dir = qEnvironmentVariable("YOMI_HOME");
  if (dir.isEmpty()) {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // With neither variable set and a home of /home/a, the folder becomes
    // /home/a/.local/share/yomiuchi-minamo.
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    dir = base + QStringLiteral("/yomiuchi-minamo");
  }
  QDir().mkpath(dir);
  return std::filesystem::path(dir.toStdString());
}

std::filesystem::path installFolder() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace yomi
