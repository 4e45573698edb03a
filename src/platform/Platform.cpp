#include "platform/Platform.h"
#include "platform/TextFit.h"

#include "common/Level.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <qpa/qplatformfontdatabase.h>

#include <cmath>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <fontconfig/fontconfig.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>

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

namespace {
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
bool openWatched(const QUrl& url, std::function<void()> failed) {
  if (g_opensRecorded) return openUrl(url);
  const QString opener = watchableOpener();
  if (opener.isEmpty()) return openUrl(url);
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
  return openUrl(url);
}
}  // namespace

bool openWithDefault(const QString& fileOrUrl, std::function<void()> failed) {
  if (openSeam()) return openSeam()(fileOrUrl);
  auto open = [&failed](const QUrl& url) { return failed ? openWatched(url, std::move(failed)) : openUrl(url); };
  QUrl url(fileOrUrl, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return open(url);
  QFileInfo info(fileOrUrl);
  if (!info.exists()) return false;
  return open(QUrl::fromLocalFile(info.absoluteFilePath()));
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

SingleInstance::SingleInstance(const std::filesystem::path& folder) : m_path(folder / "yomiuchi.lock") {
  // The lock is an advisory lock on the file; its contents do not matter and
  // nothing in it needs to reach the disk.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      m_notWritable = true;
      return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      m_notWritable = !held;
      return;
    }
    // A program ending at this moment removes the file after it let go of it:
    // the lock then holds a file without a name, and the next program would
    // make a new one. The lock counts only on the file that has the name.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      m_fd = fd;
      m_first = true;
      return;
    }
    ::close(fd);
  }
}

SingleInstance::~SingleInstance() {
  if (m_fd < 0) return;
  // Removed while still held, so no other program takes a lock on it in between.
  ::unlink(m_path.c_str());
  ::close(m_fd);
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

HeapWarmUp::HeapWarmUp(size_t bytes) {
  if (bytes == 0) return;
  // Blocks up to 8 MB from the heap; free memory at its top kept up to 32 MB
  // (not handed back and asked for again on every large free).
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, static_cast<int>(std::min<size_t>(bytes, 64 << 20)));
  // One block larger than the young heap's top makes it grow now, by the pad;
  // freed, it is the top again, from its start to the break.
  void* block = std::malloc(1 << 20);
  if (!block) return;
  const auto from = reinterpret_cast<uintptr_t>(block);
  std::free(block);
  const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (from + page - 1) & ~(page - 1);
  if (end == static_cast<uintptr_t>(-1) || end <= first) return;  // the heap is not at the break
  try {
    m_thread = std::make_unique<std::thread>([this, first, end] {
      // In small steps, so that the main thread's own mappings (a library, a
      // font) wait for one step at most.
      constexpr uintptr_t kStep = 128 << 10;
      for (uintptr_t at = first; at < end; at += kStep)
        if (::madvise(reinterpret_cast<void*>(at), std::min(kStep, end - at), MADV_POPULATE_WRITE) != 0) return;
      m_done = true;
    });
  } catch (const std::system_error&) {
    // No thread to spare: pages are made present as they are first touched.
  }
}

HeapWarmUp::~HeapWarmUp() { wait(); }

bool HeapWarmUp::wait() {
  if (m_thread && m_thread->joinable()) m_thread->join();
  return m_done;
}

FontConfigPreload::FontConfigPreload() {
  try {
    m_thread = std::make_unique<std::thread>([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: the configuration loads when the first font is used.
  }
}

FontConfigPreload::~FontConfigPreload() { wait(); }

void FontConfigPreload::wait() {
  if (m_thread && m_thread->joinable()) m_thread->join();
}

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
  // Each name becomes another name of its first installed face, so Qt finds
  // it in its own font list. As a substitute, a name that is not installed
  // would cost a font-configuration search for fallback faces each time a
  // size or style of it is first drawn, only to take the substitute anyway.
  const QStringList installed = QFontDatabase::families();
  for (const FontCandidates& c : kFontCandidates) {
    const QString name = QString::fromUtf8(c.name);
    if (installed.contains(name)) continue;
    for (const char* f : c.faces) {
      const QString face = QString::fromLatin1(f);
      if (!installed.contains(face)) continue;
      QPlatformFontDatabase::registerAliasToFontFamily(face, name);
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

namespace {
// An icon of the base style made on its first use. Reading the style's icon
// files goes through the image readers, and the first read loads every
// image-format plug-in: the menu bar's overflow button asks for its icon when
// the menu bar is made, though it shows only when the menus do not fit.
class DeferredStyleIcon : public QIconEngine {
 public:
  DeferredStyleIcon(QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(p, r, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QIconEngine* clone() const override { return new DeferredStyleIcon(m_style, m_which); }
  QString key() const override { return QStringLiteral("DeferredStyleIcon"); }

 private:
  QIcon& icon() {
    if (!m_made && m_style) m_icon = m_style->standardIcon(m_which);
    m_made = true;
    return m_icon;
  }
  QPointer<QStyle> m_style;
  QStyle::StandardPixmap m_which;
  QIcon m_icon;
  bool m_made = false;
};

// The platform's own style, drawing as it does, with the overflow icons of
// menu and tool bars made when they are first shown, and every text of a
// label, button or frame caption fitted to the rectangle it is drawn in.
class ProgramStyle : public QProxyStyle {
 public:
  explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole textRole) const override {
    const QFont font = painter->font();
    const FittedText fit = fitTextIn(font, text, rect.size(), flags);
    const QRect at = rect.translated(0, static_cast<int>(std::lround(fit.dy)));
    if (fit.font == font) return QProxyStyle::drawItemText(painter, at, flags, pal, enabled, text, textRole);
    painter->setFont(fit.font);
    QProxyStyle::drawItemText(painter, at, flags, pal, enabled, text, textRole);
    painter->setFont(font);
  }
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredStyleIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};
}  // namespace

void installProgramStyle() {
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(new ProgramStyle(base));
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
