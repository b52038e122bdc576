#include "window/paced_run.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

#include "widgets/handler.h"

PacedRun::PacedRun(QWidget* window) : QObject(window), window_(window), stop_(new QAction(this)) {
    stop_->setObjectName(QStringLiteral("StopRun"));
    // The keys are shown beside the item but are no shortcuts of the window:
    // Esc keeps its meaning outside a run, and a box of a run keeps Esc for itself.
    stop_->setText(tr("Остановить прогон") + u'\t' +
                   QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) +
                   QStringLiteral(", ") +
                   QKeySequence(Qt::CTRL | Qt::Key_Period).toString(QKeySequence::NativeText));
    stop_->setToolTip(
        tr("Esc во время показа с темпом; Ctrl+. или Ctrl+Break в любой момент "
           "прогона, и в окне сообщения тоже"));
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, [this] { Guarded([this] { Stop(); }); });
}

bool PacedRun::IsStopKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    return mods == Qt::ControlModifier &&
           (key == Qt::Key_Period || key == Qt::Key_Pause || key == Qt::Key_Cancel);
}

void PacedRun::RunStarted(const RunSettings& /*settings*/) {
    running_ = true;
    stopAsked_ = false;
    stop_->setEnabled(true);
    qApp->installEventFilter(this);
}

void PacedRun::RunEnded(const RunRecord& /*record*/) {
    running_ = false;
    stop_->setEnabled(false);
    qApp->removeEventFilter(this);
}

void PacedRun::Stop() {
    if (!running_) {
        return;
    }
    stopAsked_ = true;
    if (wait_ != nullptr) {
        wait_->quit();
    }
    // A box of the run closes as its OK would close it; the run then stops.
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        box->done(QDialog::Accepted);
    }
}

// The sample just taken is painted before the wait: the charts take their new
// points from the queue, then the window paints at once.
void PacedRun::Paced(int milliseconds) {
    if (stopAsked_) {
        return;
    }
    QCoreApplication::sendPostedEvents();
    window_->repaint();
    QEventLoop wait;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
    timer.start(milliseconds);
    wait_ = &wait;
    wait.exec();
    wait_ = nullptr;
}

bool PacedRun::InWindow(QObject* watched) const {
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
}

bool PacedRun::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool stops = IsStopKey(key->key(), key->modifiers()) ||
                           (wait_ != nullptr && key->key() == Qt::Key_Escape &&
                            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
        if (stops) {
            // The override is taken, so that no shortcut has the key; the press stops.
            event->accept();
            if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
                Stop();
            }
            return true;
        }
    }
    if (wait_ == nullptr || !InWindow(watched)) {
        return QObject::eventFilter(watched, event);
    }
    // During the wait the window takes no input and stays open.
    if (type == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (event->isInputEvent() || type == QEvent::ContextMenu || type == QEvent::Shortcut) {
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // no shortcut of the window either
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
