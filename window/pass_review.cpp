/*
 * Remembers how the check grid, the edit boxes and their tooltips stood after each pass, and lays
 * any of these back over the live window. During a run the sink calls fill afterFit_, and RunEnded
 * tops it up and enables the two actions. The first Step then saves the whole window in final_ and
 * starts watching keys through the application. ShowPass builds each view from final_, afterFit_
 * and the run's record, and Leave puts final_ back. All of this turns on shown_, which is 0
 * outside a review.
 */
#include "window/pass_review.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLineSeries>
#include <QPen>

#include "core/fit/sample_table.h"
#include "widgets/chart.h"
#include "widgets/handler.h"
#include "widgets/string_grid.h"

namespace {

QStringList Cells(const TStringGrid* grid) {
    QStringList cells;
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (int c = 0; c < grid->ColCount(); ++c) {
            cells << grid->Cell(c, r);
        }
    }
    return cells;
}

// Expects the order Cells wrote, so the text for column c of row r is item r * ColCount() + c, and
// the column count must be the same as then. A shorter list leaves the remaining cells as they
// are.
void SetCells(TStringGrid* grid, const QStringList& cells) {
    int i = 0;
    for (int r = 0; r < grid->RowCount(); ++r) {
        for (int c = 0; c < grid->ColCount() && i < cells.size(); ++c, ++i) {
            if (grid->Cell(c, r) != cells.at(i)) {
                grid->SetCell(c, r, cells.at(i));
            }
        }
    }
}

// Ctrl goes down before PgUp and arrives as a key press of its own. Were it not told apart, it
// would end the review before the shortcut could step.
bool IsModifier(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

PassReview::PassReview(const ReviewTargets& targets, QObject* parent)
    : QObject(parent),
      t_(targets),
      previous_(new QAction(tr("Предыдущий проход"), this)),
      next_(new QAction(tr("Следующий проход"), this)) {
    previous_->setObjectName(QStringLiteral("ReviewPrevious"));
    next_->setObjectName(QStringLiteral("ReviewNext"));
    previous_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    next_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    for (QAction* action : {previous_, next_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        // A shortcut works only once its action belongs to a widget. On the window, with the
        // window context, the keys act wherever the focus is in it.
        t_.window->addAction(action);
    }
    connect(previous_, &QAction::triggered, this, [this] { Guarded([this] { Step(-1); }); });
    connect(next_, &QAction::triggered, this, [this] { Guarded([this] { Step(+1); }); });
}

void PassReview::RunStarted(const RunSettings& /*settings*/) {
    // Comes first, so that the new run starts from the real end state and not from a pass on view.
    Leave();
    afterFit_.clear();
    previous_->setEnabled(false);
    next_->setEnabled(false);
}

void PassReview::PassFitted(int pass, const PassFit& /*fit*/) {
    // Passes count from 1, so pass 2 is item 1. The resize makes room for it and drops whatever
    // was stored for later passes.
    afterFit_.resize(pass);
    afterFit_[pass - 1] = Capture(false);
}

// A pass whose fit raised before x* was known ended the run: the window
// stood then as the run left it.
void PassReview::RunEnded(const RunRecord& record) {
    const int passes = static_cast<int>(record.passes.size());
    // Step refuses to work unless there is one state for each recorded pass. With 3 passes
    // recorded and 2 fitted, one capture is added here.
    while (afterFit_.size() < passes) {
        afterFit_.append(Capture(false));
    }
    previous_->setEnabled(passes > 0);
    next_->setEnabled(passes > 0);
}

PassReview::State PassReview::Capture(bool withSamples) const {
    State s;
    // The states kept per pass go without samples, since ShowPass rebuilds them from the record.
    if (withSamples) {
        s.samples = Cells(t_.samples);
    }
    s.check = Cells(t_.check);
    for (int i = 0; i < 4; ++i) {
        s.edits[i] = t_.edits[i]->text();
        s.tips[i] = t_.edits[i]->toolTip();
    }
    return s;
}

void PassReview::Restore(const State& s) {
    if (!s.samples.isEmpty()) {
        SetCells(t_.samples, s.samples);
    }
    SetCells(t_.check, s.check);
    for (int i = 0; i < 4; ++i) {
        // setText also clears the selection and the undo history, so a box that already holds the
        // text is left alone.
        if (t_.edits[i]->text() != s.edits[i]) {
            t_.edits[i]->setText(s.edits[i]);
        }
        t_.edits[i]->setToolTip(s.tips[i]);
    }
}

// From the run's final state Ctrl+PgUp shows the last pass and Ctrl+PgDn the
// first; the steps stop at either end.
void PassReview::Step(int by) {
    const int passes = static_cast<int>(afterFit_.size());
    // ShowPass indexes afterFit_ and the record's passes with the same number, so the two must be
    // equally long.
    if (passes == 0 || t_.lastRun().passes.size() != static_cast<size_t>(passes)) {
        return;
    }
    // With 3 passes, -1 from the final state gives 3, and +1 after that gives 4, which the clamp
    // brings back to 3.
    int pass = shown_ == 0 ? (by < 0 ? passes : 1) : shown_ + by;
    pass = std::clamp(pass, 1, passes);
    if (shown_ == 0) {
        // Taken only on entry and before ShowPass overwrites the grids. A capture at a later step
        // would save a reviewed pass as the end state.
        final_ = Capture(true);
        qApp->installEventFilter(this);
    }
    ShowPass(pass);
}

void PassReview::ShowPass(int pass) {
    shown_ = pass;
    const RunRecord& run = t_.lastRun();
    // Each row as the pass left it: its own sample, or an earlier pass's where
    // it wrote none.
    State state = afterFit_[pass - 1];
    state.samples = final_.samples;
    const int columns = t_.samples->ColCount();
    // Goes from the oldest pass up so that later texts win. For pass 2, a row written by both
    // passes ends with the second's texts.
    for (int p = 0; p < pass; ++p) {
        for (const Sample& s : run.passes[p].samples) {
            const qsizetype at = static_cast<qsizetype>(s.row) * columns;
            // A sample whose row lies past the grid's last row is skipped.
            if (at + SampleColumn::kX2 < state.samples.size()) {
                state.samples[at + SampleColumn::kQ] = s.qText;
                state.samples[at + SampleColumn::kX] = s.xText;
                state.samples[at + SampleColumn::kX2] = s.x2Text;
            }
        }
    }
    Restore(state);
    // In the order of the charts: q against x, q against t, x against t. Unlike the table, the
    // marks take the samples of the shown pass alone.
    std::array<QList<QPointF>, 3> points;
    for (const Sample& s : run.passes[pass - 1].samples) {
        points[0].append(QPointF(s.x, s.q));
        points[1].append(QPointF(s.t, s.q));
        points[2].append(QPointF(s.t, s.x));
    }
    for (int i = 0; i < 3; ++i) {
        // Made at the first review and reused afterwards; Leave empties the series but keeps them.
        if (marks_[i] == nullptr) {
            marks_[i] = t_.charts[i]->AddSeries(Qt::blue);
            marks_[i]->setObjectName(QStringLiteral("ReviewedPass"));
            marks_[i]->SetViewOnly(true);  // the run's pictures leave the review out
            marks_[i]->Line()->setPointsVisible(true);
            marks_[i]->Line()->setMarkerSize(6.0);
        }
        marks_[i]->Clear();
        for (const QPointF& p : points[i]) {
            marks_[i]->AddXY(p.x(), p.y());
        }
    }
    emit ShownChanged();
}

void PassReview::Leave() {
    if (shown_ == 0) {
        return;
    }
    // Reset before anything else, so that a call to Leave from within Restore or ShownChanged
    // returns at once, and listeners read 0.
    shown_ = 0;
    qApp->removeEventFilter(this);
    Restore(final_);
    final_ = State();
    for (TLineSeries* mark : marks_) {
        if (mark != nullptr) {
            mark->Clear();
        }
    }
    emit ShownChanged();
}

// Any key pressed in the window other than the review's own ends the review;
// the key then does what it always does.
bool PassReview::eventFilter(QObject* watched, QEvent* event) {
    // An application filter also sees events of objects that are not widgets, so the type is
    // checked before the cast. The review's own shortcuts are matched before a key press is
    // delivered and do not end it here.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == t_.window) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsModifier(key->key())) {
            Leave();
        }
    }
    return QObject::eventFilter(watched, event);
}
