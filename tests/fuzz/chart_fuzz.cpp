// Fuzz target for the charts' layout: a TChart on the offscreen platform is
// given series of points, laid out and painted once. Whatever the points, this
// ends, in bounded time and memory (the fuzzer's -timeout and -rss_limit_mb,
// the replay's own bounds), and the axes' ranges are ones a tick interval can
// step through.
//
// The input:
//  byte 0: bit 0 a second series (an overlay), bit 1 drawn behind the first;
//          bit 2 line segments over the plot (the residuals); bit 3 a zoom
//          into a rectangle, bit 4 a shift; bits 5-6 the chart's size
//  bytes 1-6: the zoom's rectangle (4 bytes) and the shift (2 signed bytes)
//  then points, 4 bytes each and 8 more for each raw value: for x and for y
//  a selector and a signed offset in units in the last place. The selector's
//  low 4 bits pick a value near which the point lies (15: 8 raw bytes
//  follow), bit 4 negates it, bit 5 of x's selector puts the point on the
//  second series.
#include <QApplication>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "widgets/chart.h"

namespace {

constexpr int kMaxPoints = 256;

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    double Raw() {
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes) {
            b = Byte();
        }
        double v;
        std::memcpy(&v, bytes, sizeof v);
        // The values of a run are finite.
        return std::isfinite(v) ? v : std::copysign(std::numeric_limits<double>::max(), v);
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const double kNear[] = {0.0,
                        1.0,
                        1e6,
                        9007199254740992.0,  // 2^53
                        1e300,
                        std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::min(),
                        1e-300,
                        0.5,
                        3.5,
                        1e15,
                        std::numeric_limits<double>::max() / 8,
                        std::numeric_limits<double>::max(),
                        123.456,
                        -1e6};

double Value(Reader& in, uint8_t selector) {
    const int offset = static_cast<int8_t>(in.Byte());
    const unsigned pick = selector & 15u;
    double v = pick < std::size(kNear) ? kNear[pick] : in.Raw();
    if (selector & 16u) {
        v = -v;
    }
    const double toward =
        offset < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    for (int i = 0; i < std::abs(offset); ++i) {
        v = std::nextafter(v, toward);
    }
    return v;
}

void CheckAxis(const QValueAxis* axis) {
    const double lo = axis->min();
    const double hi = axis->max();
    const double big = std::max(std::fabs(lo), std::fabs(hi));
    const double ulp = std::nextafter(big, std::numeric_limits<double>::infinity()) - big;
    if (!(lo < hi) || !std::isfinite(hi - lo) || !(axis->tickInterval() >= 4 * ulp)) {
        std::abort();
    }
}

QApplication& App() {
    static int argc = 1;
    static char name[] = "chart_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    App();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App();
    Reader in(data, size);
    const uint8_t flags = in.Byte();
    const uint8_t zoom[4] = {in.Byte(), in.Byte(), in.Byte(), in.Byte()};
    const int shiftX = static_cast<int8_t>(in.Byte());
    const int shiftY = static_cast<int8_t>(in.Byte());

    static const QSize kSizes[] = {{400, 217}, {393, 201}, {60, 40}, {1200, 800}};
    TChart chart;
    chart.resize(kSizes[(flags >> 5) & 3]);
    TLineSeries* overlay = (flags & 1) ? chart.AddSeries(Qt::blue, (flags & 2) != 0) : nullptr;
    QList<TChart::Segment> segments;
    for (int i = 0; i < kMaxPoints && !in.AtEnd(); ++i) {
        const uint8_t xSelector = in.Byte();
        const double x = Value(in, xSelector);
        const double y = Value(in, in.Byte());
        TLineSeries* series = overlay != nullptr && (xSelector & 32u) ? overlay : chart.Series(0);
        series->AddXY(x, y);
        if ((flags & 4) && segments.size() < 16) {
            segments.append({QPointF(x, y), QPointF(x, 0.0), QColor(Qt::darkCyan)});
        }
    }
    chart.SetSegments(segments);
    QCoreApplication::processEvents();  // the series reach the lines; the layout
    const QRectF plot = chart.chart()->plotArea();
    if (flags & 8) {
        const double w = plot.width() / 255.0, h = plot.height() / 255.0;
        chart.chart()->zoomIn(QRectF(plot.left() + zoom[0] * w, plot.top() + zoom[1] * h,
                                     zoom[2] * w / 16 + 1e-3, zoom[3] * h / 16 + 1e-3));
    }
    if (flags & 16) {
        chart.chart()->scroll(shiftX, shiftY);
    }
    QCoreApplication::processEvents();
    chart.grab();
    for (const QAbstractAxis* axis : chart.chart()->axes()) {
        CheckAxis(static_cast<const QValueAxis*>(axis));
    }
    return 0;
}
