// The fitted parabola of a pass, as the q(x) chart draws it.
//
//   FittedValue(1.0, 2.0, -1.0, 3.0)  -> -2.0    ((-1 * 3) * 3 + 2 * 3) + 1
//   ParabolaPoints(m, 0.8, 3.5, 3)    -> (0.8, ...), (2.15, ...), (3.5, ...)
#pragma once

#include <QList>
#include <QPointF>

#include "core/extended.h"

// Q0 + Q1 x + Q2 x^2 evaluated as ((Q2 * x) * x + Q1 * x) + Q0 in checked
// extended arithmetic and rounded to double once; raises EOverflow (or
// EInvalidOp) where the arithmetic would.
inline double FittedValue(double q0, double q1, double q2, double x) {
    return Store((Ext(q2) * x) * x + Ext(q1) * x + q0);
}

// `count` (at least 2) points of y = f(x) from x = `from` to x = `to`, both
// ends included, in equal steps.
template <class F>
QList<QPointF> CurvePoints(double from, double to, int count, F f) {
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double x = i == count - 1 ? to : from + (to - from) * i / (count - 1);
        points.append(QPointF(x, f(x)));
    }
    return points;
}

// The fitted parabola at `count` points from `from` to `to`.
inline QList<QPointF> ParabolaPoints(double q0, double q1, double q2, double from, double to,
                                     int count) {
    return CurvePoints(from, to, count, [&](double x) { return FittedValue(q0, q1, q2, x); });
}
