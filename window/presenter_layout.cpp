/*
 * Chooses an arrangement of the main window's controls and its scale by arithmetic on sizes,
 * without touching a widget. ArrangementFits is the single test of an arrangement against a room,
 * and LargestFitting repeats it at falling scales. ArrangementForStep holds the scale and looks
 * for an arrangement, falling back to a smaller scale only for Pages, while ArrangementToFit
 * searches for both. PanelPlaces and ArrangementText supply the panel's geometry and the title's
 * words.
 */
#include "window/presenter_layout.h"

#include <QCoreApplication>
#include <QtMath>
#include <algorithm>

namespace {

// Rounds up, so that a part is not counted smaller than it is drawn: 424 at 55 % is 233.2 and
// counts as 234.
int At(int pixels, int percent) {
    return qCeil(pixels * percent / 100.0);
}

// The largest scale, from `from` down in steps, at which `arrangement` fits;
// none when it does not fit even at kFitMinPercent.
std::optional<int> LargestFitting(Arrangement arrangement, int from, const QSize& room,
                                  const QSize& described) {
    // A start below kFitMinPercent tries nothing and gives none.
    for (int p = from; p >= kFitMinPercent; p -= kFitStepPercent) {
        if (ArrangementFits(arrangement, p, room, described)) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace

// The two columns of the window as built, closed up: the sample table with its
// heading; beside it the check table under its two heading lines, the four
// edit boxes each right of its label, ПУСК and the switch; the run's state line
// across the bottom.
const QHash<QString, QRect>& PanelPlaces() {
    // Built at the first call and kept, so the returned reference stays valid. The places are at
    // 100 % within kPanelSize: StatusLine ends at 416 by 452, which leaves kGap to the panel's
    // right and bottom edges.
    static const QHash<QString, QRect> places = {
        {QStringLiteral("Label1"), QRect(40, 8, 144, 18)},
        {QStringLiteral("StringGrid1"), QRect(8, 32, 209, 345)},
        {QStringLiteral("Label2"), QRect(289, 8, 74, 18)},
        {QStringLiteral("Label3"), QRect(241, 24, 164, 18)},
        {QStringLiteral("StringGrid2"), QRect(249, 48, 129, 97)},
        {QStringLiteral("Label5"), QRect(241, 159, 26, 22)},
        {QStringLiteral("Label6"), QRect(241, 189, 26, 22)},
        {QStringLiteral("Label7"), QRect(241, 219, 26, 22)},
        {QStringLiteral("Label4"), QRect(241, 249, 20, 22)},
        {QStringLiteral("Edit1"), QRect(281, 160, 121, 21)},
        {QStringLiteral("Edit2"), QRect(281, 190, 121, 21)},
        {QStringLiteral("Edit3"), QRect(281, 220, 121, 21)},
        {QStringLiteral("Edit4"), QRect(281, 250, 121, 21)},
        {QStringLiteral("UnreliableSign"), QRect(405, 249, 8, 22)},
        {QStringLiteral("Button1"), QRect(241, 288, 121, 33)},
        {QStringLiteral("CheckBox1"), QRect(249, 333, 105, 17)},
        {QStringLiteral("StatusLine"), QRect(8, 388, 408, 64)},
    };
    return places;
}

bool ArrangementFits(Arrangement arrangement, int p, const QSize& room, const QSize& described) {
    const int w = room.width();
    const int h = room.height();
    const int panelW = At(kPanelSize.width(), p);
    switch (arrangement) {
        case Arrangement::Described:
            return At(described.width(), p) <= w && At(described.height(), p) <= h;
        // The panel and the charts stand side by side, so widths add up while each height is
        // tested alone. At 100 % this needs 424 + 328 = 752 across and 512 down, the three charts
        // with four gaps being taller than the panel's 460.
        case Arrangement::Beside:
            return panelW + At(kChartMinimum.width() + kGap, p) <= w &&
                   At(kPanelSize.height(), p) <= h &&
                   At(3 * kChartMinimum.height() + 4 * kGap, p) <= h;
        // One chart at a time needs only 28 + 200 + 16 = 244 down at 100 %, so here the panel's
        // 460 decides the height.
        case Arrangement::ChartTabs:
            return panelW + At(kChartMinimum.width() + kGap, p) <= w &&
                   At(kPanelSize.height(), p) <= h &&
                   At(kTabBarHeight + kChartTabMinimumHeight + 2 * kGap, p) <= h;
        // Panel and chart take turns, so each width is tested by itself. At 100 % the page needs
        // 424 across and 28 + 360 + 72 = 460 down.
        case Arrangement::Pages:
            return panelW <= w && At(kChartMinimum.width() + 2 * kGap, p) <= w &&
                   At(kTabBarHeight + kPanelHeightWithoutStatus + kStatusStrip, p) <= h;
    }
    return false;
}

ArrangementChoice ArrangementForStep(int percent, const QSize& room, const QSize& described) {
    for (Arrangement a : {Arrangement::Described, Arrangement::Beside, Arrangement::ChartTabs,
                          Arrangement::Pages}) {
        // The order of the list is the order of preference. When the window as built is too large
        // for a room of 800 by 480 at 100 %, Beside fails on its 512 height and ChartTabs is
        // taken.
        if (ArrangementFits(a, percent, room, described)) {
            return {a, percent};
        }
    }
    const std::optional<int> fit = LargestFitting(Arrangement::Pages, percent, room, described);
    return {Arrangement::Pages, fit.value_or(kFitMinPercent)};
}

ArrangementChoice ArrangementToFit(const QSize& room, const QSize& described, int maxPercent) {
    // Rounded down to a whole step, 133 to 130, so that the scales tried end exactly at
    // kFitMinPercent; from 133 they would stop at 53.
    const int from = maxPercent - maxPercent % kFitStepPercent;
    const std::optional<int> whole = LargestFitting(Arrangement::Described, from, room, described);
    const std::optional<int> beside = LargestFitting(Arrangement::Beside, from, room, described);
    // Everything at once: the window as built where it is as large as Beside.
    ArrangementChoice all{Arrangement::Pages, 0};
    // A tie goes to the window as built: 110 against 110 gives Described, 110 against 125 gives
    // Beside. When neither fits, `all` keeps 0, which below means no fit at any scale.
    if (whole && (!beside || *whole >= *beside)) {
        all = {Arrangement::Described, *whole};
    } else if (beside) {
        all = {Arrangement::Beside, *beside};
    }
    std::optional<int> tabs = LargestFitting(Arrangement::ChartTabs, from, room, described);
    std::optional<int> pages = LargestFitting(Arrangement::Pages, from, room, described);
    const ArrangementChoice candidates[] = {
        all, {Arrangement::ChartTabs, tabs.value_or(0)}, {Arrangement::Pages, pages.value_or(0)}};
    for (const ArrangementChoice& c : candidates) {
        // Full size is enough to settle it, or the limit itself when that is under 100. Thus
        // ChartTabs at 100 beats Beside at 95, but Beside at 100 beats ChartTabs at 130.
        if (c.percent >= std::min(100, from)) {
            return c;
        }
    }
    ArrangementChoice best{Arrangement::Pages, 0};
    for (const ArrangementChoice& c : candidates) {
        // Strictly greater, so that at equal scales the earlier candidate stays: 70, 70 and 65
        // give the first.
        if (c.percent > best.percent) {
            best = c;
        }
    }
    if (best.percent == 0) {
        best.percent = kFitMinPercent;  // the smallest it goes; the window scrolls
    }
    return best;
}

// Looked up at each call, so the words follow the language in force then.
QString ArrangementText(Arrangement arrangement) {
    switch (arrangement) {
        case Arrangement::Described:
            return {};
        case Arrangement::Beside:
            return QCoreApplication::translate("TForm1", "таблицы и графики рядом");
        case Arrangement::ChartTabs:
            return QCoreApplication::translate(
                "TForm1", "графики по одному, Ctrl+Tab и Ctrl+Shift+Tab листают");
        case Arrangement::Pages:
            return QCoreApplication::translate("TForm1",
                                               "по одной части, Ctrl+Tab и Ctrl+Shift+Tab листают");
    }
    return {};
}
