// Fonts by the family names of the program's layout. Where a family is not
// installed, a metric-compatible one stands in ("Arial" -> "Liberation Sans"),
// looked up once; asking the font system for a missing family on every use
// costs more than all the rest of building the window.
#pragma once

#include <QFont>

// `pixels` is the character height in device-independent pixels.
QFont LayoutFont(const QString& family, int pixels, bool bold = false);

// `base` `scale` times as large, in pixels or in points as `base` is given.
QFont ScaledFont(const QFont& base, double scale);
