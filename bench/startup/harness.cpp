#include "harness.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "look.h"

namespace brimt::bench {

namespace {

// A widget window paints and flushes its backing store while it handles the expose
// event, so a quit queued from here runs once the first frame is on the screen.
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(QWindow& window) : window_(window) { window_.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Expose && window_.isExposed()) {
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWindow& window_;
};

}  // namespace

int RunUntilFirstFrame(int argc, char* argv[], const WindowFactory& makeWindow) {
  QApplication application(argc, argv);
  brimt::app::PrepareApplication();
  const std::unique_ptr<QWidget> window = makeWindow();
  window->winId();  // the native window exists before it can be exposed
  const FirstFrame firstFrame(*window->windowHandle());
  window->show();
  return QApplication::exec();
}

}  // namespace brimt::bench
