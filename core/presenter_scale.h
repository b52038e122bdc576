// The window's presenter scale: its steps in per cent, for the window's keys
// and menu and for --scale alike.
//   PresenterScaleStepsText(", ", " and ")  -> "100, 125, 150, 175, 200, 250 and 300"
#pragma once

#include <QString>
#include <QStringList>
#include <array>

inline constexpr std::array<int, 7> kPresenterScaleSteps{100, 125, 150, 175, 200, 250, 300};
inline constexpr int kMinScalePercent = kPresenterScaleSteps.front();
inline constexpr int kMaxScalePercent = kPresenterScaleSteps.back();

// The steps as a list, `last` before the last step and `separator` between the others.
inline QString PresenterScaleStepsText(const QString& separator, const QString& last) {
    QStringList steps;
    for (int step : kPresenterScaleSteps) {
        steps << QString::number(step);
    }
    const QString lastStep = steps.takeLast();
    return steps.join(separator) + last + lastStep;
}
