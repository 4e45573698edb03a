#include "platform/Platform.h"

#include "common/Level.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace yomi {

namespace {
bool g_silent = false;
QString g_lastMessage;
bool g_opensRecorded = false;
QString g_lastOpened;

bool openUrl(const QUrl& url) {
  if (!g_opensRecorded) return QDesktopServices::openUrl(url);
  g_lastOpened = url.isLocalFile() ? url.toLocalFile() : url.toString();
  return true;
}
}  // namespace

void messageBox(QWidget* parent, const QString& text) {
  g_lastMessage = text;
  if (g_silent) return;
  QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
  box.exec();
}

void setMessageBoxesSilent(bool silent) { g_silent = silent; }
QString lastMessage() { return g_lastMessage; }

void beep() { QApplication::beep(); }

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void setCursorPos(int x, int y) { QCursor::setPos(x, y); }

void keepOnTop(QWidget* window) {
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void setInputMethodEnabled(QWidget* widget, bool enabled) {
  widget->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

namespace {
std::function<bool(const QString&)>& openSeam() {
  static std::function<bool(const QString&)> seam;
  return seam;
}
std::function<bool(const QString&)>& clipboardSeam() {
  static std::function<bool(const QString&)> seam;
  return seam;
}
}  // namespace

void setOpenWithDefaultSeam(std::function<bool(const QString&)> seam) { openSeam() = std::move(seam); }
void setClipboardSeam(std::function<bool(const QString&)> seam) { clipboardSeam() = std::move(seam); }

bool openWithDefault(const QString& fileOrUrl) {
  if (openSeam()) return openSeam()(fileOrUrl);
  QUrl url(fileOrUrl, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return openUrl(url);
  QFileInfo info(fileOrUrl);
  if (!info.exists()) return false;
  return openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void setDesktopOpensRecorded(bool recorded) {
  g_opensRecorded = recorded;
  g_lastOpened.clear();
}
QString lastOpened() { return g_lastOpened; }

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

bool setClipboardText(const QString& text) {
  if (clipboardSeam()) return clipboardSeam()(text);
  QClipboard* cb = QGuiApplication::clipboard();
  if (!cb) return false;
  cb->setText(text);
  return cb->text() == text;
}

std::filesystem::path programFolder() {
  QString dir = qEnvironmentVariable("YOMI_HOME");
  if (dir.isEmpty()) {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    dir = base + QStringLiteral("/yomiuchi-minamo");
  }
  QDir().mkpath(dir);
  return std::filesystem::path(dir.toStdString());
}

std::filesystem::path installFolder() {
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

SingleInstance::SingleInstance(const std::filesystem::path& folder)
    : m_lock(std::make_unique<QLockFile>(QString::fromStdString((folder / "yomiuchi.lock").string()))) {
  m_lock->setStaleLockTime(0);  // a lock left by a crashed program is taken over
  m_first = m_lock->tryLock(0);
  m_notWritable = !m_first && m_lock->error() != QLockFile::LockFailedError;
}

SingleInstance::~SingleInstance() = default;

void installFontSubstitutions() {
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  auto pick = [&](const QStringList& wanted) -> QString {
    for (const QString& w : wanted)
      for (const QString& f : families)
        if (f.compare(w, Qt::CaseInsensitive) == 0) return f;
    return QString();
  };
  const QString gothic = pick({QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                               QStringLiteral("Noto Sans CJK JP")});
  const QString pgothic = pick({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  const QString mincho = pick({QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP")});
  const QString pmincho = pick({QStringLiteral("IPAPMincho"), QStringLiteral("Noto Serif CJK JP")});
  auto map = [](const QString& name, const QString& target) {
    if (!target.isEmpty()) QFont::insertSubstitution(name, target);
  };
  map(QString::fromUtf8(kFontGothic), gothic);
  map(QString::fromUtf8(kFontPGothic), pgothic);
  map(QString::fromUtf8(kFontMincho), mincho);
  map(QString::fromUtf8(kFontPMincho), pmincho);
  map(QString::fromUtf8(kFontUiGothic), pgothic);
}

namespace {
// Waits for the first paint of one widget; the call is queued so that it runs
// once the repaint that holds the paint has flushed the frame.
class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWidget* window, std::function<void()> done) : QObject(window), m_done(std::move(done)) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, parent(), std::move(m_done));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> m_done;
};
}  // namespace

void onFirstFrame(QWidget* window, std::function<void()> done) { new FirstFrameWatch(window, std::move(done)); }

bool startupProbeRequested() {
  const QByteArray v = qgetenv("YOMI_STARTUP_PROBE");
  return !v.isEmpty() && v != "0";
}

}  // namespace yomi
