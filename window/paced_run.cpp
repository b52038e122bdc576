#include "window/paced_run.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "widgets/handler.h"
#include "widgets/message_box.h"

namespace {

// The run going in the program, and the windows' runs that wait their turn,
// in the order they were asked for.
PacedRun* g_going = nullptr;
QList<PacedRun*>& WaitingTurn() {
    static QList<PacedRun*> waiting;
    return waiting;
}

// The window whose run a key pressed in `widget` is for: the nearest window,
// going from the widget's own to the one that owns it, that has a run of its
// own. A dialog (a box of a run, the settings) and the help belong to the
// window that opened them; the comparison's window has its own run.
QWidget* OwningWindow(QWidget* widget) {
    QWidget* window = widget->window();
    while (window->findChild<PacedRun*>(QString(), Qt::FindDirectChildrenOnly) == nullptr &&
           window->parentWidget() != nullptr) {
        window = window->parentWidget()->window();
    }
    return window;
}

}  // namespace

PacedRun::PacedRun(QWidget* window) : QObject(window), window_(window), stop_(new QAction(this)) {
    stop_->setObjectName(QStringLiteral("StopRun"));
    // The keys are shown beside the item but are no shortcuts of the window:
    // Esc keeps its meaning outside a run, and a box of a run keeps Esc for itself.
    stop_->setText(tr("Остановить прогон") + u'\t' +
                   QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText) +
                   QStringLiteral(", ") +
                   QKeySequence(Qt::CTRL | Qt::Key_Period).toString(QKeySequence::NativeText));
    stop_->setToolTip(
        tr("Esc во время ожидания (темп показа, пауза после прохода); Ctrl+. или "
           "Ctrl+Break в любой момент прогона, и в окне сообщения тоже"));
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, [this] { Guarded([this] { Stop(); }); });
}

PacedRun::~PacedRun() {
    WaitingTurn().removeAll(this);
    if (g_going == this) {
        g_going = nullptr;
        if (qApp != nullptr) {
            NextTurn();
        }
    }
}

const PacedRun* PacedRun::Going() {
    return g_going;
}

bool PacedRun::TakeTurn(std::function<void()> start) {
    if (g_going == nullptr || g_going == this) {
        return true;
    }
    waiting_ = std::move(start);
    if (!WaitingTurn().contains(this)) {
        WaitingTurn().append(this);
    }
    emit TurnAwaited(tr("Прогон начнётся сам, когда закончится прогон в окне «%1».")
                         .arg(g_going->window_->windowTitle()));
    return false;
}

// The first window that waits its turn starts its run, once the run that
// ended has left every frame of its own.
void PacedRun::NextTurn() {
    QTimer::singleShot(0, qApp, [] {
        if (g_going != nullptr || WaitingTurn().isEmpty()) {
            return;
        }
        PacedRun* next = WaitingTurn().takeFirst();
        const std::function<void()> start = std::exchange(next->waiting_, nullptr);
        emit next->TurnAwaited(QString());
        if (start) {
            start();
        }
    });
}

bool PacedRun::IsStopKey(const QKeyEvent& key) {
    // The X key symbols of Break (Ctrl+Pause gives it) and of Pause; no other
    // platform's native key codes reach this high.
    constexpr quint32 kXBreak = 0xff6b;
    constexpr quint32 kXPause = 0xff13;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int code = key.key();
    const quint32 native = key.nativeVirtualKey();
    return mods == Qt::ControlModifier &&
           (code == Qt::Key_Period || code == Qt::Key_Pause || code == Qt::Key_Cancel ||
            native == kXBreak || native == kXPause);
}

void PacedRun::RunStarted(const RunSettings& /*settings*/) {
    g_going = this;
    running_ = true;
    stopAsked_ = false;
    stop_->setEnabled(true);
    qApp->installEventFilter(this);
}

void PacedRun::RunEnded(const RunRecord& /*record*/) {
    running_ = false;
    stop_->setEnabled(false);
    qApp->removeEventFilter(this);
    if (g_going == this) {
        g_going = nullptr;
        NextTurn();
    }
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
    // Any other dialog stays open with its own answer to come.
    QDialog* box = OpenMessageBox();
    if (box != nullptr && box == QApplication::activeModalWidget() &&
        OwningWindow(box) == window_) {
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
    Wait(milliseconds);
}

// The pause after a pass: the window was painted at the pass's repaint.
void PacedRun::Pause(int milliseconds) {
    if (stopAsked_ || milliseconds <= 0) {
        return;
    }
    Wait(milliseconds);
}

// A wait in the window's event loop, which paints the window and lets the stop
// keys in; the window's own input is held back by the filter meanwhile. The
// timer is a precise one, so that a pause of 2 ms lasts 2 ms.
void PacedRun::Wait(int milliseconds) {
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

// Whether `watched` is a widget of the window or of a dialog it owns: the
// stop keys pressed there are this run's.
bool PacedRun::OfWindow(QObject* watched) const {
    return watched->isWidgetType() && OwningWindow(static_cast<QWidget*>(watched)) == window_;
}

bool PacedRun::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && OfWindow(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc is the wait's only while no dialog or menu has it: a dialog
        // opened meanwhile keeps Esc for its Cancel.
        const bool escapeStops = wait_ != nullptr && key->key() == Qt::Key_Escape &&
                                 (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                                 QApplication::activeModalWidget() == nullptr &&
                                 QApplication::activePopupWidget() == nullptr;
        const bool stops = IsStopKey(*key) || escapeStops;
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
