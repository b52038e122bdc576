// One watcher at a time: the first one created would take every box.
// Watches for modal message boxes while a test drives the window, records what
// each showed and dismisses it the way a user would: Return on the box, or a
// click on its "OK" button.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    bool okIsDefault;
    bool okIsEscape;
};

class BoxWatcher : public QObject {
  public:
    enum class Dismiss { Return, ClickOk, Escape };

    explicit BoxWatcher(Dismiss how = Dismiss::Return) : how_(how) {
        connect(&timer_, &QTimer::timeout, this, &BoxWatcher::Poll);
        timer_.start(2);
    }

    QList<SeenBox> seen;
    bool stuck = false;
    // Called with each box before it is dismissed, while the window is blocked by it.
    std::function<void(const SeenBox&)> onBox;

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (box == last_) {
            // The dismissal did not take: close it, so that the test fails instead of hanging.
            if (++stuckPolls_ > 500) {
                stuck = true;
                box->done(0);
            }
            return;
        }
        last_ = box;
        stuckPolls_ = 0;
        SeenBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.icon = box->icon();
        QPushButton* ok = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            s.buttons << b->text();
            if (b->text() == QStringLiteral("OK")) {
                ok = qobject_cast<QPushButton*>(b);
            }
        }
        s.okIsDefault = ok != nullptr && box->defaultButton() == ok;
        s.okIsEscape = ok != nullptr && box->escapeButton() == ok;
        seen << s;
        if (onBox) {
            onBox(s);
        }
        switch (how_) {
            case Dismiss::Return:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Dismiss::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Dismiss::ClickOk:
                if (ok != nullptr) {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
                break;
        }
    }

    Dismiss how_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
    int stuckPolls_ = 0;
};
