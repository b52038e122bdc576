// The printed reports of a perturbation run and of a comparison of the
// methods: the first page's lines, the settings, how each run ended, every
// sample in the record's number format and the comparison's figures, "—" for
// one that cannot be had.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <optional>

#include "core/number_text.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/comparison_report.h"
#include "report/html_report.h"
#include "report/method_documents.h"

namespace {

// Runs each search method with small settings, builds the report document from the resulting
// record and checks it block by block. A document is a flat list of blocks, so the helpers find a
// heading or picture by position and the checks read on from there. Expected cells come from the
// same text functions and number format that the run was given, so what is tested is which value
// stands where rather than how a number is written. Each case goes in a fixed order: change the
// default settings, run, build the document, then check. The comparison also renders its document
// as HTML.
const ReportHeader kHeader{QDateTime(QDate(2026, 3, 9), QTime(10, 30)), QStringLiteral("9.8.7")};

// Only the captions are set, and they differ so that swapped pictures would be noticed.
QList<ReportPicture> TwoPictures() {
    ReportPicture a;
    a.caption = QStringLiteral("first chart");
    ReportPicture b;
    b.caption = QStringLiteral("second chart");
    return {a, b};
}

// The index of the first block of `kind` from `from` on that `match` accepts; -1 for none.
qsizetype Find(const ReportDocument& doc, ReportBlock::Kind kind,
               const std::function<bool(const ReportBlock&)>& match, qsizetype from = 0) {
    for (qsizetype i = from; i < doc.blocks.size(); ++i) {
        if (doc.blocks[i].kind == kind && match(doc.blocks[i])) {
            return i;
        }
    }
    return -1;
}

// Matches the whole text and only level 2, so a heading of another level with the same words is
// passed over.
qsizetype FindHeading(const ReportDocument& doc, const QString& text) {
    return Find(doc, ReportBlock::Kind::Heading,
                [&](const ReportBlock& b) { return b.level == 2 && b.text == text; });
}

// The table that follows the block at `at`.
const ReportTable& TableAfter(const ReportDocument& doc, qsizetype at) {
    // The search starts at the block itself, but a heading is not a table, so the first match lies
    // after it. The returned reference points into `doc`, which must outlive it.
    const qsizetype t = Find(
        doc, ReportBlock::Kind::Table, [](const ReportBlock&) { return true; }, at);
    EXPECT_GE(t, 0);
    return doc.blocks[t].table;
}

// Only an empty optional gives the dash. A held 0.0 is a figure like any other and shows as "0".
QString Shown(const std::optional<double>& v, const NumberFormat& f) {
    return v ? NumberToText(*v, f) : QStringLiteral("—");
}

void ExpectFirstPage(const ReportDocument& doc, const QString& title) {
    // The checks below read blocks 0 to 3. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_GE(doc.blocks.size(), 4);
    EXPECT_EQ(doc.title, title);
    EXPECT_EQ(doc.blocks[0].kind, ReportBlock::Kind::Heading);
    EXPECT_EQ(doc.blocks[0].text, title);
    EXPECT_EQ(doc.blocks[1].text, ProgramName());
    EXPECT_EQ(doc.blocks[2].text, kHeader.version);
    // The date line is recognised by its label alone; the date's text is not compared.
    EXPECT_EQ(doc.blocks[3].label, DateTitle());
}

// The pictures stand under "Графики" in their order, each with its caption.
void ExpectPictures(const ReportDocument& doc, const QList<ReportPicture>& pictures) {
    qsizetype at = FindHeading(doc, ChartsTitle());
    ASSERT_GE(at, 0);
    for (int i = 0; i < pictures.size(); ++i) {
        at = Find(
            doc, ReportBlock::Kind::Picture, [](const ReportBlock&) { return true; }, at);
        ASSERT_GE(at, 0) << "picture " << i;
        EXPECT_EQ(doc.blocks[at].picture, i);
        EXPECT_EQ(doc.blocks[at].text, pictures[i].caption);
        // Steps past the picture just found. Without it the next search would start on the same
        // block and meet picture 0 again where picture 1 is expected.
        ++at;
    }
}

TEST(PerturbationDocument, ShowsTheRunSampleBySample) {
    struct Case {
        const char* name;
        std::function<void(RunSettings&)> change;
        NumberFormat format;
        // The ending the run must have: true for an error, false for any other.
        bool error;
    };
    const Case cases[] = {
        {"to the time limit, decimal comma", [](RunSettings& s) { s.timeLimit = 5.0; },
         NumberFormat{u',', u' '}, false},
        {"a gain far too large overflows",
         [](RunSettings& s) {
             // The limit is set far out so that the overflow comes first and the run ends by
             // error, not by time.
             s.timeLimit = 1000.0;
             s.perturbation.gain = 1e6;
         },
         NumberFormat{}, true},
        {"a characteristic without a top",
         [](RunSettings& s) {
             s.timeLimit = 2.0;
             s.plant.a = 0.0;
         },
         NumberFormat{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings s;
        c.change(s);
        PerturbationSink none;
        // The report builder below takes no format of its own, so the comma case passes only if
        // the format given to the run reaches the printed texts.
        const PerturbationRecord record = RunPerturbation(s, none, c.format);
        ASSERT_EQ(record.EndedByError(), c.error);
        // `samples.back()` is read further down and needs at least one sample.
        ASSERT_FALSE(record.samples.empty());
        const QList<ReportPicture> pictures = TwoPictures();
        const ReportDocument doc = PerturbationReportDocument(record, kHeader, pictures);

        ExpectFirstPage(doc, PerturbationRunTitle());
        // The settings list the perturbation method's own, though the
        // record's settings name the fit method.
        const ReportTable& settings = TableAfter(doc, FindHeading(doc, SettingsTitle()));
        // A copy with the method changed, so that the expected values are worded as for a
        // perturbation run while `s` stays as the run received it.
        RunSettings asRun = s;
        asRun.method = SearchMethod::Perturbation;
        for (const char* name : {"amplitude", "frequency", "gain", "time-limit"}) {
            const SettingRow& row = *FindSetting(QLatin1String(name));
            const QStringList expected{SettingCaption(row),
                                       SettingShownValue(row, asRun, c.format)};
            // Compares only a row's first two cells, caption and value. Further cells and the
            // order of the rows are left free.
            EXPECT_TRUE(std::any_of(settings.rows.begin(), settings.rows.end(),
                                    [&](const QStringList& r) { return r.mid(0, 2) == expected; }))
                << name;
        }

        const qsizetype ending = FindHeading(doc, EndingTitle());
        ASSERT_GE(ending, 0);
        EXPECT_EQ(doc.blocks[ending + 1].text, RunEndingText(record.ending, record.stopped));
        // The note must name the time of the last sample; the words around it are free.
        EXPECT_TRUE(
            doc.blocks[ending + 1].note.contains(NumberToText(record.samples.back().t, c.format)));

        const ReportTable& samples = TableAfter(doc, FindHeading(doc, SamplesTitle()));
        EXPECT_EQ(samples.header, PerturbationHeaders());
        ASSERT_EQ(samples.rows.size(), static_cast<qsizetype>(record.samples.size()));
        // Row k must be sample k, with none skipped or merged. A new column has to be added here,
        // in the headers and in the count of numeric columns below.
        for (std::size_t k = 0; k < record.samples.size(); ++k) {
            const PerturbationSample& p = record.samples[k];
            const auto n = [&](double v) { return NumberToText(v, c.format); };
            EXPECT_EQ(samples.rows[static_cast<qsizetype>(k)],
                      (QStringList{n(p.t), n(p.x), n(p.xHat), n(p.q), n(p.eta), n(p.xi),
                                   Shown(p.xOpt, c.format)}))
                << "sample " << k;
        }
        // The parentheses matter: they build seven values of true, one for each column.
        EXPECT_EQ(samples.numeric, QList<bool>(7, true));
        ExpectPictures(doc, pictures);
        // Here the samples come before the charts; the comparison puts them after.
        EXPECT_LT(FindHeading(doc, SamplesTitle()), FindHeading(doc, ChartsTitle()));
    }
}

TEST(ComparisonDocument, FiguresEndingsAndEverySampleOfBothMethods) {
    struct Case {
        const char* name;
        std::function<void(RunSettings&)> change;
        bool noFigure;                 // no figure can be had, else the RMS error and the loss can
        std::optional<bool> fitError;  // whether the fit method ends in its error box
    };
    const Case cases[] = {
        // The default plant: the fit method stops at its division by zero.
        {"default plant", [](RunSettings& s) { s.timeLimit = 30.0; }, false, true},
        // Without a top, no figure can be had.
        {"no top",
         [](RunSettings& s) {
             s.timeLimit = 12.0;
             s.plant.a = 0.0;
         },
         true, std::nullopt},
    };
    // Differs from the default format in its decimal separator, so a fractional number written in
    // the default format would not match.
    const NumberFormat format{u',', u' '};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings s;
        c.change(s);
        SilentSink fitSink;
        PerturbationSink perturbationSink;
        const ComparisonRecord record = RunComparison(s, fitSink, perturbationSink, format);
        const QList<ReportPicture> pictures = TwoPictures();
        // Asks whether an expectation was given, not whether it is true. With `nullopt` the fit
        // method may end either way.
        if (c.fitError) {
            ASSERT_EQ(record.fit.EndedByError(), *c.fitError);
        }
        const ReportDocument doc = ComparisonReportDocument(record, kHeader, pictures);
        ExpectFirstPage(doc, ComparisonTitle());

        // The settings of both methods and of the comparison, the method aside.
        const ReportTable& settings = TableAfter(doc, FindHeading(doc, SettingsTitle()));
        // Settings from two methods are joined in one table, so each caption is counted: exactly
        // one row for the first three names and none for "method".
        for (const char* name : {"probe", "amplitude", "settle-tolerance", "method"}) {
            const QString caption = SettingCaption(*FindSetting(QLatin1String(name)));
            EXPECT_EQ(std::count_if(settings.rows.begin(), settings.rows.end(),
                                    [&](const QStringList& r) { return r[0] == caption; }),
                      QLatin1String(name) == QLatin1String("method") ? 0 : 1)
                << name;
        }

        // The settings table comes earlier, so this one is known by its second header cell.
        // `value(1)` gives an empty string for a header that is too short, where indexing would go
        // out of range.
        const qsizetype figuresAt = Find(doc, ReportBlock::Kind::Table, [&](const ReportBlock& b) {
            return b.table.header.value(1) == ComparedMethodName(kFitMethod, format);
        });
        ASSERT_GE(figuresAt, 0);
        const ReportTable& figures = doc.blocks[figuresAt].table;
        // The first header cell is compared with itself, so only the two method names and the
        // number of columns are fixed here.
        EXPECT_EQ(figures.header,
                  (QStringList{figures.header[0], ComparedMethodName(kFitMethod, format),
                               ComparedMethodName(kPerturbationMethod, format)}));
        // Row 0 holds the endings, so the label of row r, for rows 1 to 5, is `labels[r - 1]`.
        ASSERT_EQ(figures.rows.size(), 7);
        const QStringList labels = ComparisonFigureLabels();
        for (int m : {kFitMethod, kPerturbationMethod}) {
            const ComparisonFigures& f = record.figures[m];
            // The method constants serve as indexes into the record's arrays and, plus one, as
            // table columns, because column 0 holds the labels.
            const int column = m + 1;
            EXPECT_EQ(figures.rows[1],
                      (QStringList{labels[0], QString::number(record.figures[kFitMethod].samples),
                                   QString::number(record.figures[kPerturbationMethod].samples)}));
            EXPECT_EQ(figures.rows[2][0], labels[1]);
            EXPECT_EQ(figures.rows[2][column], Shown(f.settleTime, format)) << "method " << m;
            EXPECT_EQ(figures.rows[3][0], labels[2]);
            EXPECT_EQ(figures.rows[3][column], Shown(f.rmsError, format)) << "method " << m;
            EXPECT_EQ(figures.rows[4][0], labels[3]);
            EXPECT_EQ(figures.rows[4][column], Shown(f.searchLoss, format)) << "method " << m;
            // Both cells are expected to show this method's span. As the loop checks this for each
            // method in turn, the two must have been judged over the same span.
            EXPECT_EQ(figures.rows[5],
                      (QStringList{labels[4], SpanText(f.spanStart, f.spanEnd, format),
                                   SpanText(f.spanStart, f.spanEnd, format)}));
            EXPECT_EQ(figures.rows[6][column], Shown(f.heldFrom, format)) << "method " << m;
            // Both kinds of cell are met: numbers, and dashes for none.
            for (int r = 2; r < 5; ++r) {
                // Row 2, the settling time, may be missing even when the other figures exist, so
                // it is checked only where no figure can be had. The default plant thus checks
                // rows 3 and 4 for numbers, and the case without a top checks rows 2 to 4 for
                // dashes.
                if (c.noFigure || r > 2) {
                    EXPECT_EQ(figures.rows[r][column] == QStringLiteral("—"), c.noFigure);
                }
            }
        }
        // The endings' row tells the fit method's error from the time limit.
        EXPECT_FALSE(record.perturbation.EndedByError());
        // The perturbation run never ends by error here, so the two ending cells must be equal
        // when the fit run has no error and differ when it has one.
        EXPECT_EQ(figures.rows[0][1] == figures.rows[0][2], !record.fit.EndedByError());

        const qsizetype ending = FindHeading(doc, EndingTitle());
        ASSERT_GE(ending, 0);
        EXPECT_EQ(doc.blocks[ending + 1].text,
                  RunEndingText(record.fit.ending, record.fit.stopped));
        EXPECT_TRUE(doc.blocks[ending + 1].label.contains(ComparedMethodName(kFitMethod, format)));
        EXPECT_EQ(doc.blocks[ending + 2].text, RunEndingText(record.perturbation.ending));
        EXPECT_TRUE(doc.blocks[ending + 2].note.contains(
            NumberToText(record.perturbation.samples.back().t, format)));
        ExpectPictures(doc, pictures);

        // Every sample of each method, after the charts.
        const qsizetype charts = FindHeading(doc, ChartsTitle());
        // Starting at the charts skips earlier headings that name the method. The heading need
        // only contain the name.
        const qsizetype fitAt = Find(
            doc, ReportBlock::Kind::Heading,
            [&](const ReportBlock& b) {
                return b.text.contains(ComparedMethodName(kFitMethod, format));
            },
            charts);
        const qsizetype perturbationAt = Find(
            doc, ReportBlock::Kind::Heading,
            [&](const ReportBlock& b) {
                return b.text.contains(ComparedMethodName(kPerturbationMethod, format));
            },
            charts);
        // With the charts heading found, this also rejects -1, the result for a missing heading.
        ASSERT_GT(fitAt, charts);
        ASSERT_GT(perturbationAt, fitAt);
        const ReportTable& fit = TableAfter(doc, fitAt);
        const std::vector<TrackPoint>& track = record.tracks[kFitMethod];
        ASSERT_EQ(fit.rows.size(), static_cast<qsizetype>(track.size()));
        ASSERT_EQ(fit.header.size(), 6);
        // Counts across all passes and must not restart with each one, as the table and `track`
        // are flat. Passes of 3 and 2 samples would use rows 0 to 2, then 3 and 4.
        qsizetype k = 0;
        for (const PassRecord& pass : record.fit.passes) {
            for (const Sample& sample : pass.samples) {
                // The estimate comes from the track, and the optimum is worked out anew from the
                // plant at the sample's time.
                EXPECT_EQ(fit.rows[k],
                          (QStringList{QString::number(sample.pass), NumberToText(sample.t, format),
                                       NumberToText(sample.x, format),
                                       NumberToText(track[k].estimate, format),
                                       NumberToText(sample.q, format),
                                       Shown(PlantOptimum(s.plant, sample.t), format)}))
                    << "fit sample " << k;
                ++k;
            }
        }
        const ReportTable& perturbation = TableAfter(doc, perturbationAt);
        EXPECT_EQ(perturbation.header, PerturbationHeaders());
        ASSERT_EQ(perturbation.rows.size(),
                  static_cast<qsizetype>(record.perturbation.samples.size()));
        // The first test compares these rows cell by cell; here the header, the row count and the
        // last time suffice.
        EXPECT_EQ(perturbation.rows.last()[0],
                  NumberToText(record.perturbation.samples.back().t, format));

        // The HTML page holds the figures' cells as the document has them.
        const QString html =
            ReportHtml(doc, pictures, [](int i) { return QStringLiteral("p%1.png").arg(i); });
        // The cell is the perturbation method's search loss, a number for the default plant and a
        // dash without a top.
        EXPECT_TRUE(html.contains(figures.rows[4][2])) << figures.rows[4][2].toStdString();
    }
}

}  // namespace
