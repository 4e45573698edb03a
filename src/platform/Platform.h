#pragma once
// Stand-ins for the desktop services the program calls: message boxes, the
// beep, the pointer, opening files and addresses, starting programs, the
// clipboard, single-instance detection, fonts and the program folder.
#include <QString>
#include <QStringList>
#include <vector>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

class QWidget;

namespace yomi {

// The program's half-width title on every message box.
inline const QString kMessageTitle = QStringLiteral("ﾖﾐｳﾁミナモ");

// Modal message with an OK button. Tests can silence it (messages are then
// only recorded in lastMessage()).
void messageBox(QWidget* parent, const QString& text);
void setMessageBoxesSilent(bool silent);
QString lastMessage();

void beep();

// Busy pointer for long steps; RAII.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Moves the mouse pointer (global pixels); no-op where the platform refuses.
void setCursorPos(int x, int y);

// Keeps a window above other windows.
void keepOnTop(QWidget* window);
// Switches the input method off (or back on) for a widget.
void setInputMethodEnabled(QWidget* widget, bool enabled);

// Opens a file with its default application, or an http(s)/mailto address
// with the default browser or mailer. Never runs a command line. False when
// nothing could open it. With `failed`, the desktop's opener is watched: when
// it ends soon after saying that it could not open the file (no application
// for it), `failed` is called from the event loop.
bool openWithDefault(const QString& fileOrUrl, std::function<void()> failed = {});
// Tests: what openWithDefault is asked to open is recorded instead of handed
// to the desktop (an existing file or an address counts as opened); setting
// it forgets the last one.
void setDesktopOpensRecorded(bool recorded);
QString lastOpened();

// Tests: replaces opening a file or address (a null function restores the
// desktop's); the seam sees what would have been opened.
void setOpenWithDefaultSeam(std::function<bool(const QString&)> seam);

// Starts a program with its arguments, detached, without a shell. False when
// it could not be started.
bool startProgram(const QString& program, const QStringList& arguments);

// Opens what the user named (a program, a document or an address) the way a
// desktop shell would: an address or a document with its default application,
// an executable file or a program on the PATH started with no arguments. No
// command line is ever interpreted. False when nothing could be opened.
bool openNamedByUser(const QString& text);

// Puts text on the clipboard and reads it back; false when it did not stick.
bool setClipboardText(const QString& text);
// Tests: replaces the clipboard (a null function restores the real one).
void setClipboardSeam(std::function<bool(const QString&)> seam);

// The folder that holds every file of the program:
// $XDG_DATA_HOME/yomiuchi-minamo (default ~/.local/share/yomiuchi-minamo),
// created when missing. YOMI_HOME overrides it (tests).
std::filesystem::path programFolder();
// The folder of the executable, where files that ship with the program lie.
std::filesystem::path installFolder();

// One running program per program folder: a lock on a file in that folder,
// held while the program runs. The system drops it when the process ends, so
// a program that crashed never leaves a lock behind; the file is removed at
// the end.
class SingleInstance {
 public:
  explicit SingleInstance(const std::filesystem::path& folder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool isFirst() const { return m_first; }
  // Not first because the lock file cannot be made (the folder cannot be
  // written), rather than because another program holds it.
  bool folderNotWritable() const { return m_notWritable; }

 private:
  std::filesystem::path m_path;
  int m_fd = -1;
  bool m_first = false;
  bool m_notWritable = false;
};

// Grows the heap once at start-up, by `bytes` beyond what is asked of it,
// and makes those pages present on a thread of its own while the application
// and the main window are made. Each first touch of a new page is otherwise a
// page fault on the main thread, and a start touches some thousand of them.
// Allocations up to a few megabytes (the window's backing store, the record
// tables) come from the heap rather than from mappings of their own, so they
// land on pages already present. Made first thing in main; the thread ends by
// itself and is joined when this is destroyed. Nothing is written to the
// pages: where the kernel cannot make them present, the start is as before.
class HeapWarmUp {
 public:
  explicit HeapWarmUp(size_t bytes);
  ~HeapWarmUp();
  HeapWarmUp(const HeapWarmUp&) = delete;
  HeapWarmUp& operator=(const HeapWarmUp&) = delete;
  // Waits for the thread; true when every page of the range was made present.
  bool wait();

 private:
  std::unique_ptr<std::thread> m_thread;
  bool m_done = false;
};

// Loads the system's font configuration on a thread of its own, so that it
// overlaps the work before the first text is measured. Made before the
// application object; wait() (or the end of its scope) before anything uses
// a font. Loading it twice is harmless, only slower.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;
  void wait();

 private:
  std::unique_ptr<std::thread> m_thread;
};

// Gives the font names the program uses ("ＭＳ ゴシック", "ＭＳ Ｐゴシック",
// "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS UI Gothic") to installed Japanese fonts,
// the fixed-pitch names to a fixed-pitch font so columns line up, and makes
// "MS UI Gothic" 9 pt, fully hinted, the application's font. Call once the
// font configuration is loaded, before the first text is measured.
void installProgramFonts();
// The face can be shown: it is installed under its own name, or
// installProgramFonts gave the name to an installed face.
bool fontAvailable(const QString& name);

// Sets the application's style: the platform's own, with the icons that are
// dear to make and seldom shown made on first use. Call before any widget.
void installProgramStyle();

// Calls `done` once, from the event loop, after the first frame of `window`
// has been painted and handed to the screen (the paint and its flush are
// over by then). The start-up probe and its benchmark use it.
void onFirstFrame(QWidget* window, std::function<void()> done);
// YOMI_STARTUP_PROBE is set to a value other than 0: the program reports its
// first painted frame at READY on stdout and ends without its exit steps.
bool startupProbeRequested();

// QString <-> UTF-8 std::string at the core boundary.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
// A list's texts in one QStringList, to fill a list widget in one step.
inline QStringList qStrings(const std::vector<std::string>& v) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(v.size()));
  for (const std::string& s : v) out.append(qs(s));
  return out;
}
inline std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace yomi
