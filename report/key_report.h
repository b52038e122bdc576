// The teacher's key of a lab work: for each variant (core/lab/variant.h) the
// plant it fixes, its true top, and what the run of the lab's settings with it
// finds: x* of each pass and how the run ended. Written as text, CSV, JSON, or
// as one table for the class in the printed report's document.
//
//   const TeacherKey key = MakeTeacherKey(settings, {1, 2, 3}, format);
//   WriteKeyText(key, write);
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/lab/variant.h"
#include "core/settings.h"
#include "report/report_document.h"
#include "report/report_writer.h"

struct KeyRow {
    VariantSettings variant;
    // x* of each pass, as the run's edit box shows it; none for a pass whose
    // fit ended before it.
    std::vector<std::optional<double>> xStars;
    std::vector<QString> xStarTexts;  // empty for none
    QString ending;                   // the error that ended the run, empty at the time limit
};

struct TeacherKey {
    RunSettings settings;  // the lab's settings, the variant aside
    // The rows of the settings the key shows: those the variants leave as
    // `settings` has them, in the table's order.
    std::vector<const SettingRow*> shown;
    NumberFormat format;
    std::vector<KeyRow> rows;
};

// Runs `settings` with each variant of `variants` applied (what a variant
// fixes is the variant's; every other setting is `settings`'), texts in `format`.
TeacherKey MakeTeacherKey(const RunSettings& settings, const std::vector<int>& variants,
                          const NumberFormat& format);

// A line per variant: the number, the kind of extremum, A, B, C, x_opt, u_opt,
// the start x, x* of each pass and the ending, under a title and the settings.
void WriteKeyText(const TeacherKey& key, const ReportWriter& write);

// variant,extremum,a,b,c,x_opt,u_opt,start_x,passes,x_star,ending: numbers with
// '.', x_star the passes' estimates separated by spaces (empty for none).
void WriteKeyCsv(const TeacherKey& key, const ReportWriter& write);

// {"settings": {...}, "variants": [{"variant", "extremum": "max" or "min",
// "plant": [A, B, C], "x_opt", "u_opt", "start_x", "x_star": [per pass, null
// for none], "ending": the error box's text or null}, ...]}
void WriteKeyJson(const TeacherKey& key, const ReportWriter& write);

// The key as a document to print: the title, the program, its version and the
// date, the settings, and one table of every variant.
ReportDocument KeyReportDocument(const TeacherKey& key, const ReportHeader& header);
