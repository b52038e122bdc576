// Shared by the start-up probes: reports, on standard output, the monotonic
// time at which the first paint pass that painted the window and all of its
// charts was flushed (on X11 after one round trip to the server), then
// optionally times one press of the start button, and quits.
#pragma once

#include <QList>
#include <QObject>
#include <QWidget>
#include <functional>

class FramePainted : public QObject {
  public:
    // `window` is the top-level window, `surfaces` the widgets that must all have
    // been painted (the charts' viewports).
    FramePainted(QWidget* window, QList<QWidget*> surfaces, std::function<void()> press);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Finish();

    QWidget* window_;
    QList<QWidget*> pending_;
    bool windowPainted_ = false;
    bool finishing_ = false;
    std::function<void()> press_;
};

// Monotonic clock in nanoseconds, the same clock the driver reads.
long long NowNs();

// Waits until the window system has drawn what was sent (an X11 round trip;
// nothing to wait for on the offscreen platform).
void SyncWithServer();

// Processes events until a pass paints nothing more, then syncs with the server.
void DrainPainting();

// Dismisses every modal box as soon as it shows, as a user pressing Enter would.
void AutoDismissBoxes();

// Runs the probe: QT_QPA_PLATFORM picks the platform; "--press" also times a press.
int RunProbe(
    int argc, char** argv,
    const std::function<QWidget*(QList<QWidget*>& charts, std::function<void()>& press)>& make);
