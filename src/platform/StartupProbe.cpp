#include "platform/StartupProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace yomi {

namespace {
// Waits for the first paint in one window; the call is queued so that it runs
// once the repaint that holds the paint has flushed the frame. Any widget of
// the window counts: the window itself gets no paint event when its children
// cover it whole (the compact layout, without a menu bar), and the frame is
// painted and flushed in one pass either way.
class FirstFrameWatch : public QObject {
 public:
  FirstFrameWatch(QWidget* window, std::function<void()> done)
      : QObject(window), m_window(window), m_done(std::move(done)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != m_window) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, m_window, std::move(m_done));
    deleteLater();
    return false;
  }

 private:
  QWidget* m_window;
  std::function<void()> m_done;
};
}  // namespace

void onFirstFrame(QWidget* window, std::function<void()> done) { new FirstFrameWatch(window, std::move(done)); }

bool startupProbeRequested() {
  const QByteArray v = qgetenv("YOMI_STARTUP_PROBE");
  return !v.isEmpty() && v != "0";
}

}  // namespace yomi
