#include "platform/DesktopOpen.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/TestSeams.h"

namespace yomi {

namespace {
std::function<bool(const QString&)>& openSeam() {
  static std::function<bool(const QString&)> seam;
  return seam;
}

// An opener that ends with a failure within this time found no application
// (xdg-open gives up at once then). One that ran an application in the
// foreground ends only when the user closes it, with that application's exit
// status, which says nothing about the opening.
constexpr qint64 kOpenerVerdictMs = 10000;

// The desktop services hand files and addresses to xdg-open, except in a
// sandbox, where they go through the desktop portal. "" when that opener
// cannot be watched.
QString watchableOpener() {
  if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP")) return {};
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Starts the opener as the desktop services do (the encoded address as its
// one argument, no shell) but as a child whose end is heard. It is not ended
// with the program: a leftover one (an application it runs in the
// foreground) is left running, as a detached one would be.
[[nodiscard]] bool openWatched(const QUrl& url, std::function<void()> failed) {
  const QString opener = watchableOpener();
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({QString::fromLatin1(url.toEncoded())});
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setInputChannelMode(QProcess::ForwardedInputChannel);
  QElapsedTimer since;
  since.start();
  QObject::connect(process, &QProcess::finished, process,
                   [process, since, failed = std::move(failed)](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || code != 0) && !since.hasExpired(kOpenerVerdictMs)) failed();
                   });
  process->start();
  if (process->waitForStarted()) return true;
  delete process;
  return QDesktopServices::openUrl(url);
}
}  // namespace

void setDesktopOpenSeam(std::function<bool(const QString&)> seam) { openSeam() = std::move(seam); }

bool openWithDefault(const QString& fileOrUrl, std::function<void()> failed) {
  // `shown` is what the desktop is handed: the address as given, or the
  // file's absolute path.
  auto open = [&failed](const QUrl& url, const QString& shown) {
    if (openSeam()) return openSeam()(shown);
    return failed ? openWatched(url, std::move(failed)) : QDesktopServices::openUrl(url);
  };
  QUrl url(fileOrUrl, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return open(url, fileOrUrl);
  QFileInfo info(fileOrUrl);
  if (!info.exists()) return false;
  return open(QUrl::fromLocalFile(info.absoluteFilePath()), info.absoluteFilePath());
}

bool startProgram(const QString& program, const QStringList& arguments) {
  if (program.trimmed().isEmpty()) return false;
  return QProcess::startDetached(program, arguments);
}

bool openNamedByUser(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  const QString scheme = QUrl(t).scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return openWithDefault(t);
  const QFileInfo info(t);
  if (info.exists() && !(info.isFile() && info.isExecutable())) return openWithDefault(t);
  return startProgram(t, {});
}

}  // namespace yomi
