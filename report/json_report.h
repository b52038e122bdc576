// The run as one JSON object (UTF-8, RFC 8259), written as the run goes:
//   program, version, date   for a lab work's run (a variant, a student or a
//             group set) only: the program's name, its version and when the
//             run began (ISO 8601 with the offset from UTC)
//   settings  every setting by its option name
//   changed-after-variant    with a variant only: the names of the settings
//             that differ from what the variant prescribes (core/variant.h)
//   passes    per pass: "samples" (t, x, q as numbers and the table's "cells"
//             q, x, x2 as shown), then "fit" once the pass's fit has run: the
//             parts it computed, null for the parts it did not get to
//             ("matr_m", "obrat_m", "check" as the window shows it, "edits"
//             Q0, Q1, Q2, X*), "determinant" and "verdict" by the reports' rule
//             (core/run_texts.h), "error" when the fit failed, and "stats"
//             once x* is known (null before): "condition", "r2", "residuals"
//             row by row, "rss", "se" of Q0, Q1, Q2, "sigma", "x_star_jordan"
//             (the Jordan inversion's x*), "x_star_qr" (the sound solution's),
//             "x_star_se", all but the first from the sound solution and
//             each null where the pass does not define it (core/fit/fit_stats.h);
//             null for a pass whose fit did not run
//   boxes     every box in order: {"kind": "message" or "error", "text"}
//   ending    the error box's text, or null at the time limit
// Numbers are the shortest texts that read back to the same double; texts are
// the window's, under the run's number format. Indented by four spaces.
#pragma once

#include <QJsonValue>

#include <QByteArray>
#include <vector>

#include "core/fit/search_run.h"
#include "report/report_document.h"
#include "report/report_writer.h"

// Hands its bytes on as the run goes: a pass by the end of its fit, and within
// a long pass in pieces.
class JsonReportSink : public RunSink {
  public:
    // Writes the settings at once; a lab work's run with the program, the
    // header's version and date before them.
    JsonReportSink(const RunSettings& settings, const NumberFormat& format, ReportWriter write,
                   const ReportHeader& header = {});

    void SampleTaken(const Sample& sample) override;
    void PassFitted(int pass, const PassFit& fit) override;
    void RunEnded(const RunRecord& record) override;

  private:
    // The writer's place in the document: the open objects and arrays, each with
    // whether it has an element yet.
    void Open(char bracket);
    void Close(char bracket);
    void Element();
    void Key(const char* key);
    void String(QStringView text);
    void Number(double v);
    void Number(const std::optional<double>& v);  // null when empty
    void Null();
    void StringRows(const std::array<std::array<QString, 3>, 3>& rows);
    void Stats(const FitStats& stats);
    void Fit(const PassFit& fit);
    void OpenPass(int pass);
    void ClosePass(const PassFit* fit);

    NumberFormat format_;
    ReportBuffer buffer_;
    QByteArray& out_ = buffer_.Bytes();  // written, not yet handed on
    std::vector<bool> open_;             // per open container: it has an element
    int passesOpened_ = 0;
    bool passOpen_ = false;
};

// The head every protocol's JSON opens with, whatever the method: for a lab
// work's run the program, the header's version and the date (with its offset
// from UTC), then "settings", then with a variant "changed-after-variant";
// each key at `indent`, each followed by ",\n" and the next key's indent. The
// settings' lists one number a line, or `inlineLists` on the setting's line.
void AppendProtocolHead(QByteArray& out, const RunSettings& settings, const ReportHeader& header,
                        QByteArrayView indent, bool inlineLists = false);

// The JSON of a finished run, the same as a sink that watched it wrote.
void WriteJsonReport(const RunRecord& record, const ReportWriter& write,
                     const ReportHeader& header = {});

// `text` as a JSON string, quotes included: '"', '\' and the control
// characters escaped, a lone surrogate as its \u escape, the rest in UTF-8.
void AppendJsonString(QByteArray& out, QStringView text);

// A number, a text, a boolean or null (what is none of these, or a number
// that is not finite) as JSON.
void AppendJsonScalar(QByteArray& out, const QJsonValue& v);

// An object of scalars and arrays of scalars (the settings), one key a line,
// each line after `indent`, and the closing brace after `indent` less four
// spaces: {"probe": 0.6, "plant": [-1, 2, 1]} opened at the caller's place.
void AppendJsonFlatObject(QByteArray& out, const QJsonObject& object, QByteArrayView indent);
