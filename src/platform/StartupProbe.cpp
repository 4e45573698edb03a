#include "platform/StartupProbe.h"

#include <QByteArray>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace yomi {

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
