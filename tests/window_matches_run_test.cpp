// The window and `extremum --run` compute the same run: every text the window
// shows (sample grid, check table, edit boxes, boxes) and every chart point
// equals what the real program prints for the same settings.
#include <gtest/gtest.h>

#include <QLocale>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "cli/command_line.h"
#include "core/number_text.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

QJsonObject RunReport(const QStringList& args) {
    const ProgramResult r = RunProgram(QStringLiteral(EXTREMUM_PROGRAM), args);
    const QJsonObject report = QJsonDocument::fromJson(r.out).object();
    // 3 for a run that an arithmetic fault ended, 0 at the time limit.
    EXPECT_EQ(r.status, report["ending"].isNull() ? 0 : 3);
    return report;
}

// The grid's data rows as the "cells" objects of the report.
QJsonArray GridCells(const TStringGrid* g) {
    QJsonArray rows;
    for (int r = 1; r < g->RowCount(); ++r) {
        rows.append(QJsonObject{{"q", g->Cell(1, r)}, {"x", g->Cell(3, r)}, {"x2", g->Cell(4, r)}});
    }
    return rows;
}

QJsonArray ReportCells(const QJsonObject& pass) {
    QJsonArray rows;
    for (const QJsonValue& s : pass["samples"].toArray()) {
        rows.append(s["cells"]);
    }
    return rows;
}

TEST(WindowMatchesRun, SameTextsNumbersAndBoxes) {
    for (const QStringList& settings :
         {QStringList{}, QStringList{"--samples", "7", "--plant", "-1,2.5,0.5", "--probe", "0.9"},
          QStringList{"--noise", "0.05", "--seed", "3"}}) {
        SCOPED_TRACE(settings.join(u' ').toStdString());
        QLocale::setDefault(QLocale::c());
        const QJsonObject report =
            RunReport(QStringList{"--run", "--messages", "--format", "json"} + settings);
        const QJsonArray passes = report["passes"].toArray();
        ASSERT_EQ(passes.size(), 2);

        // The window gets the settings through the program's own parser.
        const CommandLine commandLine = ParseCommandLine(QStringList{"extremum"} + settings);
        ASSERT_EQ(commandLine.action, CommandLine::Action::Window)
            << commandLine.text.toStdString();
        auto form = std::make_unique<TForm1>(commandLine.settings);
        // Settings other than the defaults show on the table's title by their
        // captions, and only then.
        const SettingRow* first = FindSetting(settings.value(0).mid(2));
        EXPECT_EQ(first != nullptr && form->Label1->toolTip().contains(SettingCaption(*first)),
                  !settings.isEmpty());
        EXPECT_EQ(form->Label1->toolTip().isEmpty(), settings.isEmpty());
        ASSERT_TRUE(ShowAndActivate(form.get()));

        QJsonArray firstCells, check;
        QStringList edits;
        BoxWatcher watcher;
        watcher.onBox = [&](const SeenBox& b) {
            if (b.text.startsWith(QStringLiteral("См.")) && firstCells.isEmpty()) {
                firstCells = GridCells(form->StringGrid1);
                for (int r = 0; r < 3; ++r) {
                    check.append(QJsonArray{form->StringGrid2->Cell(0, r),
                                            form->StringGrid2->Cell(1, r),
                                            form->StringGrid2->Cell(2, r)});
                }
                edits = QStringList{form->Edit1->text(), form->Edit2->text(), form->Edit3->text(),
                                    form->Edit4->text()};
            }
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);

        EXPECT_EQ(firstCells, ReportCells(passes[0].toObject()));
        EXPECT_EQ(GridCells(form->StringGrid1), ReportCells(passes[1].toObject()));
        const QJsonObject fit = passes[0]["fit"].toObject();
        EXPECT_EQ(check, fit["check"].toArray());
        EXPECT_EQ(QJsonArray::fromStringList(edits), fit["edits"].toArray());
        // A fit that failed ended the run: its part of the report says so.
        EXPECT_EQ(passes[1]["fit"]["error"].isString(), !report["ending"].isNull());

        const QJsonArray boxes = report["boxes"].toArray();
        ASSERT_EQ(watcher.seen.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(watcher.seen[i].text, boxes[i]["text"].toString()) << i;
        }

        // Chart points: q over x and x over t, double for double.
        const TLineSeries* qx = form->Chart1->Series(0);
        const TLineSeries* xt = form->Chart3->Series(0);
        int i = 0;
        for (const QJsonValue& pass : passes) {
            for (const QJsonValue& s : pass["samples"].toArray()) {
                ASSERT_LT(i, qx->Count());
                EXPECT_EQ(qx->XValue(i), s["x"].toDouble()) << i;
                EXPECT_EQ(qx->YValue(i), s["q"].toDouble()) << i;
                EXPECT_EQ(xt->XValue(i), s["t"].toDouble()) << i;
                ++i;
            }
        }
        EXPECT_EQ(i, qx->Count());
    }
}

}  // namespace
