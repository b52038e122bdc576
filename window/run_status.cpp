/*
 * Drives one label from two sides: the run's events, in the order started, samples, ended, set its
 * text, while the classroom flag, a waiting notice and the checkable action together decide
 * whether it is seen. The text is kept up to date while the label is hidden, so switching it on in
 * mid-run shows the current pass at once.
 */
#include "window/run_status.h"

#include <QAction>
#include <QLabel>
#include <algorithm>

RunStatus::RunStatus(QLabel* line, QObject* parent)
    : QObject(parent), line_(line), action_(new QAction(tr("Состояние прогона в окне"), this)) {
    action_->setObjectName(QStringLiteral("ShowRunStatus"));
    action_->setCheckable(true);
    action_->setChecked(false);
    connect(action_, &QAction::toggled, this, &RunStatus::UpdateShown);
    UpdateShown();
}

void RunStatus::SetClassroom(bool on) {
    classroom_ = on;
    UpdateShown();
}

void RunStatus::UpdateShown() {
    line_->setVisible(classroom_ || awaited_ || action_->isChecked());
}

void RunStatus::ShowAwaited(const QString& line) {
    awaited_ = !line.isEmpty();
    line_->setText(line);
    UpdateShown();
}

QString RunStatus::PassText(int pass, int passes) {
    return tr("проход %1 из %2").arg(pass).arg(passes);
}

QString RunStatus::EndText(const RunRecord& record) {
    if (record.EndedByError()) {
        return tr("прогон прерван: %1").arg(record.ending);
    }
    if (record.stopped) {
        return tr("прогон остановлен");
    }
    return tr("прогон завершён: предел времени");
}

void RunStatus::RunStarted(const RunSettings& settings) {
    const long long samples = CountRunSamples(settings);
    passes_ = settings.samplesPerPass > 0 ? static_cast<int>(samples / settings.samplesPerPass) : 0;
    pass_ = 0;
    line_->clear();
}

void RunStatus::SampleTaken(const Sample& sample) {
    if (sample.pass != pass_) {
        pass_ = sample.pass;
        // passes_ is rounded down, so 25 samples at 10 a pass give 2; in pass 3 the larger number
        // wins and the line reads 3 of 3.
        line_->setText(PassText(pass_, std::max(passes_, pass_)));
    }
}

void RunStatus::RunEnded(const RunRecord& record) {
    line_->setText(EndText(record));
}
