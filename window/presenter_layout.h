// Where the main window's controls stand for a class: the window as built,
// scaled, where it fits whole; otherwise the same controls arranged to fit.
//   Described  the window as built, times the scale (at 100 % exactly as built)
//   Beside     the tables, the edit boxes, ПУСК and the switch in a panel at the
//              left, the three charts stacked beside it
//   ChartTabs  the panel at the left, one chart at a time beside it
//   Pages      one part at a time: the panel, or one chart; the run's state
//              line under every part
// Every size here is at 100 %; the arrangement is chosen for a scale and a
// room (the window's client area) and fills the room.
#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

enum class Arrangement { Described, Beside, ChartTabs, Pages };

struct ArrangementChoice {
    Arrangement arrangement = Arrangement::Described;
    int percent = 100;  // the scale the controls are drawn at
};

// The fit of "Вписать в окно" goes no smaller than this.
inline constexpr int kFitMinPercent = 50;
// Scales are tried in steps of this many per cent.
inline constexpr int kFitStepPercent = 5;

// The panel of the compact arrangements at 100 %: each control's place in it by
// object name, and the panel's size with and without the run's state line.
const QHash<QString, QRect>& PanelPlaces();
inline constexpr QSize kPanelSize(424, 460);
inline constexpr int kPanelHeightWithoutStatus = 360;
inline constexpr int kStatusStrip = 72;  // the state line's height and its gap
inline constexpr int kGap = 8;
inline constexpr int kTabBarHeight = 28;
// A chart smaller than this at 100 % is no longer read from the back row.
inline constexpr QSize kChartMinimum(320, 160);
inline constexpr int kChartTabMinimumHeight = 200;

// Whether `arrangement` at `percent` fits `room`; `described` is the extent of
// the window's controls as built.
bool ArrangementFits(Arrangement arrangement, int percent, const QSize& room,
                     const QSize& described);

// The first arrangement that fits `room` at `percent`, in the order above; when
// none does, Pages at the largest scale below `percent` that fits (none below
// kFitMinPercent: Pages there).
ArrangementChoice ArrangementForStep(int percent, const QSize& room, const QSize& described);

// "Вписать в окно": the largest scale from kFitMinPercent to `maxPercent` at
// which the window as built or Beside fits, when that is 100 % or more;
// otherwise ChartTabs, then Pages, by the same rule; failing all, the largest
// scale any of them reaches.
ArrangementChoice ArrangementToFit(const QSize& room, const QSize& described, int maxPercent);

// What the window's title says of an arrangement other than the window as built.
QString ArrangementText(Arrangement arrangement);
