/*
 * Times the first complete frame of a window and, on request, one press of its button. RunProbe
 * lets the caller build the window, hangs a FramePainted on it and enters the event loop. That
 * filter ticks off the surfaces as they are painted, then queues Finish, which syncs with the
 * server, prints the time, runs the press if there is one, and quits the loop.
 */
#include "bench/probe_common.h"

#include <time.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstring>

long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void SyncWithServer() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* c = x11->connection()) {
            // The answer itself is not needed: the server handles requests in order, so its reply
            // shows that the earlier drawing requests were processed. The reply is allocated by
            // xcb and has to be freed here.
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
    }
}

namespace {

class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
        }
        // Counts only; false lets the event go on to its widget.
        return false;
    }
};

}  // namespace

void DrainPainting() {
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (int round = 0; round < 100; ++round) {
        counter.paints = 0;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        // The first round never ends the loop, so at least two are run; the limit of 100 stops a
        // window that keeps repainting itself.
        if (counter.paints == 0 && round > 0) {
            break;
        }
    }
    qApp->removeEventFilter(&counter);
    SyncWithServer();
}

void AutoDismissBoxes() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (box->isVisible()) {
                box->done(0);
            }
        }
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, also in the nested
    // loop of a modal box, which is where the box gets closed.
    timer->start(0);
}

FramePainted::FramePainted(QWidget* window, QList<QWidget*> surfaces, std::function<void()> press)
    : QObject(window), window_(window), pending_(std::move(surfaces)), press_(std::move(press)) {
    // Installed on the application, the filter sees the paint events of every widget, so child
    // widgets need none of their own.
    qApp->installEventFilter(this);
}

bool FramePainted::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !finishing_) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && (w == window_ || window_->isAncestorOf(w))) {
            windowPainted_ = true;
        }
        pending_.removeAll(w);
        if (windowPainted_ && pending_.isEmpty()) {
            // Set before queuing, so that later paint events cannot queue Finish a second time.
            finishing_ = true;
            // The pass flushes right after its last paint event; look once it is done.
            QMetaObject::invokeMethod(
                this, [this] { Finish(); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void FramePainted::Finish() {
    SyncWithServer();
    std::printf("frame %lld\n", NowNs());
    if (press_) {
        // Painting left over from start-up is finished first, so that it is not charged to the
        // press.
        DrainPainting();
        press_();
    }
    std::fflush(stdout);
    QCoreApplication::quit();
}

int RunProbe(int argc, char** argv,
             const std::function<QWidget*(QList<QWidget*>&, std::function<void()>&)>& make) {
    bool press = false;
    for (int i = 1; i < argc; ++i) {
        press |= std::strcmp(argv[i], "--press") == 0;
    }
    QList<QWidget*> charts;
    std::function<void()> pressAction;
    QWidget* window = make(charts, pressAction);
    std::function<void()> timed;
    if (press) {
        timed = [pressAction] {
            // Started before the clock: a modal box opened by the press would otherwise block it
            // until somebody closed it.
            AutoDismissBoxes();
            const long long start = NowNs();
            pressAction();
            DrainPainting();
            std::printf("press %lld\n", NowNs() - start);
        };
    }
    // Created before show(), so that no paint event is missed; the window owns it as its parent.
    new FramePainted(window, charts, timed);
    window->show();
    return QApplication::exec();
}
