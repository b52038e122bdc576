// The window module's entry for the printed report of a perturbation run: the
// application object on the offscreen platform, the run's charts drawn by the
// window's chart (x, x̂ and x_opt against t; q against t; η and ξ against t,
// where the detection shows), and the run's report document written as HTML
// or PDF.
#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "core/perturbation/perturbation_run.h"
#include "core/run_texts.h"
#include "core/translations.h"
#include "report/method_documents.h"
#include "report/protocol_check.h"
#include "widgets/chart.h"
#include "window/offscreen_render.h"
#include "window/perturbation_entry.h"
#include "window/run_document.h"

namespace {

// The context of the charts' captions in the catalogues: Russian sources.
struct PerturbationCharts {
    Q_DECLARE_TR_FUNCTIONS(PerturbationCharts)
};

// The charts' size in the report, that of the window's charts doubled.
constexpr int kChartWidth = 800;
constexpr int kChartHeight = 434;

// One line of a chart: its key text, its colour (the first line's is the
// chart's first series', red), and its value at a sample;
// none where the sample has no value (x_opt without a top).
struct Line {
    QString name;
    QColor color;
    std::function<std::optional<double>(const PerturbationSample&)> value;
};

std::unique_ptr<TChart> Chart(const PerturbationRecord& record, const std::vector<Line>& lines,
                              const QString& yTitle) {
    auto chart = std::make_unique<TChart>();
    chart->resize(kChartWidth, kChartHeight);
    chart->SetNumberFormat(record.format);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TLineSeries* series = i == 0 ? chart->Series(0) : chart->AddSeries(lines[i].color);
        series->SetName(lines[i].name);
        for (const PerturbationSample& s : record.samples) {
            if (const std::optional<double> v = lines[i].value(s)) {
                series->AddXY(s.t, *v);
            }
        }
    }
    // A legend of the lines' names, the axes titled by their symbols.
    const TChart::Labels labels{QStringLiteral("t"), yTitle, true};
    chart->SetLabels(labels, labels);
    chart->ResetView();
    return chart;
}

QList<ReportPicture> RunCharts(const PerturbationRecord& record) {
    const QStringList names = PerturbationHeaders();  // t, x, x̂, q, η, ξ, x_opt
    const auto of = [](double PerturbationSample::*field) {
        return [field](const PerturbationSample& s) -> std::optional<double> { return s.*field; };
    };
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    const QColor green(Qt::darkGreen);
    std::vector<std::unique_ptr<TChart>> charts;
    charts.push_back(Chart(record,
                           {{names[1], red, of(&PerturbationSample::x)},
                            {names[2], blue, of(&PerturbationSample::xHat)},
                            {names[6], green, [](const PerturbationSample& s) { return s.xOpt; }}},
                           QStringLiteral("x")));
    charts.push_back(Chart(record, {{names[3], red, of(&PerturbationSample::q)}}, names[3]));
    charts.push_back(Chart(record,
                           {{names[4], red, of(&PerturbationSample::eta)},
                            {names[5], blue, of(&PerturbationSample::xi)}},
                           names[4] + QStringLiteral(", ") + names[5]));
    const QStringList captions = {
        PerturbationCharts::tr("x, x̂ и x_opt по времени t"),
        PerturbationCharts::tr("q по времени t"),
        PerturbationCharts::tr("η (после ФВЧ) и ξ (после демодуляции) по времени t")};
    QList<TChart*> shown;
    for (const std::unique_ptr<TChart>& chart : charts) {
        chart->show();
        shown << chart.get();
    }
    const QList<QImage> images = SettledChartImages(shown);
    QList<ReportPicture> pictures;
    for (qsizetype i = 0; i < images.size(); ++i) {
        pictures << ChartPicture(captions[i], images[i]);
    }
    return pictures;
}

void RenderPerturbation(const PerturbationRenderRequest& request) {
    const QList<ReportPicture> charts = RunCharts(*request.record);
    const ReportDocument document =
        PerturbationProtocolDocument(*request.record, {request.finished, request.version}, charts);
    WritePrintedReport(document, charts, request.pdf, *request.write);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ExtremumRenderPerturbation(
    const PerturbationRenderRequest* request) {
    return RenderOffscreen(request->program, request->language, *request->error,
                           [request] { RenderPerturbation(*request); });
}
