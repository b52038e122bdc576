/*
 * Writes a run as indented JSON while it goes on. The sink keeps a stack, open_, with one flag per
 * open bracket that says whether it holds an element yet; Element(), Key() and Close() take
 * commas, line breaks and indentation from it, so each Open() needs its Close(). Samples open
 * passes, a fit closes its pass, and RunEnded() adds from the record what was not handed on, then
 * ends the document, so nothing may follow it. The free functions append to a byte array directly
 * and keep no such state.
 */
#include "report/json_report.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/fit/pass_texts.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/report_bytes.h"

namespace {

char* Escape(char* cursor, char16_t u) {
    static constexpr char kHex[] = "0123456789abcdef";
    *cursor++ = '\\';
    *cursor++ = 'u';
    *cursor++ = kHex[(u >> 12) & 0xf];
    *cursor++ = kHex[(u >> 8) & 0xf];
    *cursor++ = kHex[(u >> 4) & 0xf];
    *cursor++ = kHex[u & 0xf];
    return cursor;
}

}  // namespace

void AppendJsonString(QByteArray& out, QStringView text) {
    // At most six bytes for each UTF-16 unit (an escape), and the quotes.
    const qsizetype start = out.size();
    // The room for the worst case is made once, so the loop can write through a bare pointer.
    // `out` must not grow before the final truncate(), or the pointer would be left dangling. A
    // text of one line break reserves 8 bytes and uses 4.
    out.resize(start + 6 * text.size() + 2);
    char* cursor = out.data() + start;
    *cursor++ = '"';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // Printable ASCII is tested first as the usual case. What is left below 0x80 is the quote,
        // the backslash and the control characters, which JSON does not allow bare in a string.
        if (u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\') {
            *cursor++ = static_cast<char>(u);
        } else if (u < 0x80) {
            const char* named = nullptr;
            switch (u) {
                case u'"':
                    named = "\\\"";
                    break;
                case u'\\':
                    named = "\\\\";
                    break;
                case u'\b':
                    named = "\\b";
                    break;
                case u'\f':
                    named = "\\f";
                    break;
                case u'\n':
                    named = "\\n";
                    break;
                case u'\r':
                    named = "\\r";
                    break;
                case u'\t':
                    named = "\\t";
                    break;
            }
            if (named != nullptr) {
                *cursor++ = named[0];
                *cursor++ = named[1];
            } else {
                cursor = Escape(cursor, u);
            }
        } else if (u < 0x800) {
            *cursor++ = static_cast<char>(0xc0 | (u >> 6));
            *cursor++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            // The two halves make one character of four bytes: D83D DE00 is U+1F600, written F0 9F
            // 98 80. The extra step of i skips the low half, which would otherwise be escaped as a
            // stray one.
            const char32_t c = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            ++i;
            *cursor++ = static_cast<char>(0xf0 | (c >> 18));
            *cursor++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            *cursor++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *cursor++ = static_cast<char>(0x80 | (c & 0x3f));
        } else if (QChar::isSurrogate(u)) {
            cursor = Escape(cursor, u);  // not a character: no UTF-8 for it
        } else {
            *cursor++ = static_cast<char>(0xe0 | (u >> 12));
            *cursor++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
            *cursor++ = static_cast<char>(0x80 | (u & 0x3f));
        }
    }
    *cursor++ = '"';
    // Gives back the part of the reserve that was not used.
    out.truncate(cursor - out.constData());
}

// JSON has no infinity or NaN, so such a number becomes null. So does an array or an object, which
// is why callers take lists apart before they call this.
void AppendJsonScalar(QByteArray& out, const QJsonValue& v) {
    if (v.isDouble() && std::isfinite(v.toDouble())) {
        AppendNumber(out, v.toDouble());
    } else if (v.isString()) {
        AppendJsonString(out, v.toString());
    } else if (v.isBool()) {
        out += v.toBool() ? "true" : "false";
    } else {
        out += "null";
    }
}

JsonReportSink::JsonReportSink(const RunSettings& settings, const NumberFormat& format,
                               ReportWriter write, const ReportHeader& header)
    : format_(format), buffer_(std::move(write)) {
    Open('{');
    out_ += "    ";
    // The head brings its own keys and indentation, bypassing Element(), and ends with a comma and
    // the indent, so "passes" can follow directly.
    AppendProtocolHead(out_, settings, header, "    ");
    // Set by hand because the head's keys did not go through Element(). Without it the next key at
    // this level, "boxes", would come without a comma.
    open_.back() = true;
    out_ += "\"passes\": ";
    Open('[');
    // Hands on the head before the first sample is taken.
    buffer_.Flush();
}

// The new bracket starts without an element, and the line break after it is already written, so
// Element() adds only the indentation for the first one.
void JsonReportSink::Open(char bracket) {
    out_ += bracket;
    out_ += '\n';
    open_.push_back(false);
}

void JsonReportSink::Close(char bracket) {
    // An empty bracket already has its line break from Open(); another would leave a blank line.
    if (open_.back()) {
        out_ += '\n';
    }
    // Popped before the indentation is counted, so the closing bracket lines up with the line that
    // opened it: with two brackets still open, it stands at 8 spaces.
    open_.pop_back();
    out_.append(4 * static_cast<qsizetype>(open_.size()), ' ');
    out_ += bracket;
}

// Must come before each value in a list; Key() calls it for objects. It ends the previous element
// with a comma, so a value written without it would break the document.
void JsonReportSink::Element() {
    if (open_.back()) {
        out_ += ",\n";
    }
    open_.back() = true;
    out_.append(4 * static_cast<qsizetype>(open_.size()), ' ');
}

void JsonReportSink::Key(const char* key) {
    Element();
    out_ += '"';
    // Written without escaping, so a key must be plain ASCII with no quote or backslash.
    out_ += key;
    out_ += "\": ";
}

void JsonReportSink::String(QStringView text) {
    AppendJsonString(out_, text);
}

void JsonReportSink::Number(double v) {
    // A figure that came out infinite or NaN is shown as null, as AppendJsonScalar() does for
    // settings.
    if (std::isfinite(v)) {
        AppendNumber(out_, v);
    } else {
        Null();
    }
}

void JsonReportSink::Null() {
    out_ += "null";
}

void JsonReportSink::StringRows(const std::array<std::array<QString, 3>, 3>& rows) {
    Open('[');
    for (const auto& row : rows) {
        Element();
        Open('[');
        for (const QString& cell : row) {
            Element();
            String(cell);
        }
        Close(']');
    }
    Close(']');
}

void JsonReportSink::Number(const std::optional<double>& v) {
    if (v) {
        Number(*v);
    } else {
        Null();
    }
}

// The keys are in alphabetical order, here and in Fit() and the samples, the order in which
// QJsonObject would give them. A new key belongs in its place in that order.
void JsonReportSink::Stats(const FitStats& stats) {
    Open('{');
    Key("condition");
    Number(stats.condition);
    Key("r2");
    Number(stats.r2);
    Key("reliable");
    out_ += stats.reliable ? "true" : "false";
    Key("residuals");
    Open('[');
    for (const FitResidual& row : stats.rows) {
        Element();
        Number(row.residual);
    }
    Close(']');
    Key("rss");
    Number(stats.rss);
    Key("se");
    Open('[');
    for (const std::optional<double>& se : stats.se) {
        Element();
        Number(se);
    }
    Close(']');
    Key("sigma");
    Number(stats.sigma);
    Key("x_star_jordan");
    Number(stats.jordanXStar);
    Key("x_star_qr");
    Number(stats.qrXStar);
    Key("x_star_se");
    Number(stats.xStarSe);
    Close('}');
}

void JsonReportSink::Fit(const PassFit& passFit) {
    // What is shown is taken from this reported form, made with the run's number format, and not
    // from the raw fit.
    const ReportedFit fit = ReportFit(passFit, format_);
    // An absent matrix is null; a present one is three lists of three numbers, by rows. Matrix3 is
    // indexed from 1.
    auto matrix = [&](const char* key, const std::optional<Matrix3>& m) {
        Key(key);
        if (!m) {
            Null();
            return;
        }
        Open('[');
        for (int i = 1; i <= 3; ++i) {
            Element();
            Open('[');
            for (int j = 1; j <= 3; ++j) {
                Element();
                Number((*m)(i, j));
            }
            Close(']');
        }
        Close(']');
    };
    auto text = [&](const char* key, const QString& value) {
        Key(key);
        // Tests for a null string, not an empty one: QString() means there is no text and gives
        // null, while an empty text that is not null is written as "".
        if (value.isNull()) {
            Null();
        } else {
            String(value);
        }
    };
    // A determinant can be present and still have failed. Then both "determinant" and "verdict"
    // are null, and the reason goes into "determinant_error", a key that appears only in this
    // case.
    const bool detFaulted = fit.determinant && !fit.determinant->error.isEmpty();

    Open('{');
    Key("check");
    if (fit.check) {
        StringRows(*fit.check);
    } else {
        Null();
    }
    text("determinant", fit.determinant && !detFaulted ? fit.determinant->text : QString());
    if (detFaulted) {
        text("determinant_error", fit.determinant->error);
    }
    Key("edits");
    if (fit.edits) {
        Open('[');
        for (const QString& e : *fit.edits) {
            Element();
            String(e);
        }
        Close(']');
    } else {
        Null();
    }
    // Another key that exists only when there is something to say, unlike those written as null.
    if (!fit.error.isEmpty()) {
        text("error", fit.error);
    }
    matrix("matr_m", fit.matrM);
    matrix("obrat_m", fit.obratM);
    Key("stats");
    if (fit.stats) {
        Stats(*fit.stats);
    } else {
        Null();
    }
    // Kept among the statistics in memory but written beside them, so it has to be null under the
    // same condition as "stats".
    Key("tracking_error");
    if (fit.stats) {
        Number(fit.stats->trackingError);
    } else {
        Null();
    }
    text("verdict", fit.determinant && !detFaulted ? fit.determinant->verdict : QString());
    Close('}');
}

// Opens passes until `pass` has been reached and does nothing if it already was. If pass 1 is open
// and 3 is asked for, pass 1 is closed with a null fit, pass 2 is written with no samples and a
// null fit, and pass 3 is left open. A closed pass is not opened again, so passes must come in
// rising order.
void JsonReportSink::OpenPass(int pass) {
    while (passesOpened_ < pass) {
        if (passOpen_) {
            ClosePass(nullptr);
        }
        Element();
        Open('{');
        Key("samples");
        Open('[');
        ++passesOpened_;
        passOpen_ = true;
    }
}

void JsonReportSink::ClosePass(const PassFit* fit) {
    // Ends the list of samples first, so that list must be the innermost open bracket when this is
    // called. A null `fit` gives "fit": null.
    Close(']');
    Key("fit");
    if (fit) {
        Fit(*fit);
    } else {
        Null();
    }
    Close('}');
    passOpen_ = false;
}

void JsonReportSink::SampleTaken(const Sample& s) {
    OpenPass(s.pass);
    Element();
    Open('{');
    // "cells" holds the texts as the table shows them; the q, t and x after it are the numbers
    // themselves.
    Key("cells");
    Open('{');
    Key("q");
    String(s.qText);
    Key("x");
    String(s.xText);
    Key("x2");
    String(s.x2Text);
    Close('}');
    Key("q");
    Number(s.q);
    Key("t");
    Number(s.t);
    Key("x");
    Number(s.x);
    Close('}');
    buffer_.Written();
}

void JsonReportSink::PassFitted(int pass, const PassFit& fit) {
    // Usually the samples have opened the pass already; this gives a pass without samples its
    // entry too.
    OpenPass(pass);
    ClosePass(&fit);
    buffer_.Flush();
}

void JsonReportSink::RunEnded(const RunRecord& record) {
    // The passes the run did not hand on as fitted: the last one, whose fit
    // failed or did not run.
    const int passes = static_cast<int>(record.passes.size());
    // Passes are numbered from 1 and stored from 0. The pointer leads into the record and is null
    // for a pass without a finished fit.
    auto fitOf = [&](int pass) {
        const PassRecord& p = record.passes[static_cast<size_t>(pass - 1)];
        return p.fitted ? &p.fit : nullptr;
    };
    // The pass still open had its samples written as they came, so only its fit is taken from the
    // record.
    if (passOpen_ && passesOpened_ <= passes) {
        ClosePass(fitOf(passesOpened_));
    }
    // Passes that the sink never saw are written whole, samples included. OpenPass() has opened
    // the pass, so the same call inside SampleTaken() finds nothing left to do.
    while (passesOpened_ < passes) {
        const int pass = passesOpened_ + 1;
        OpenPass(pass);
        for (const Sample& s : record.passes[static_cast<size_t>(pass - 1)].samples) {
            SampleTaken(s);
        }
        ClosePass(fitOf(pass));
    }
    // Reached with an open pass only if the sink has seen more passes than the record holds; there
    // is then no fit to look up.
    if (passOpen_) {
        ClosePass(nullptr);
    }
    Close(']');

    Key("boxes");
    Open('[');
    auto box = [&](const char* kind, const QString& text) {
        Element();
        Open('{');
        Key("kind");
        out_ += '"';
        out_ += kind;
        out_ += '"';
        Key("text");
        String(text);
        Close('}');
    };
    // The messages keep their order and the error's box comes last. Its text is repeated under
    // "ending", so a reader need not search the boxes to learn how the run ended.
    for (const QString& text : record.messages) {
        box("message", text);
    }
    if (record.error) {
        box("error", ErrorBoxText(record.ending));
    }
    Close(']');
    Key("ending");
    if (record.error) {
        String(ErrorBoxText(record.ending));
    } else {
        Null();
    }
    if (record.stopped) {  // stopped before its time limit (a stop key, SIGINT)
        Key("stopped");
        out_ += "true";
    }
    Close('}');
    // All brackets are closed by now; the flush hands on whatever the last pieces left in the
    // buffer.
    out_ += '\n';
    buffer_.Flush();
}

// Appends keys to an object the caller has opened, and ends with a comma, a line break and the
// indent. The caller must therefore write another key right after it, without a separator of its
// own.
void AppendProtocolHead(QByteArray& out, const RunSettings& settings, const ReportHeader& header,
                        QByteArrayView indent, bool inlineLists) {
    const QByteArray inner = indent.toByteArray() + "    ";
    const auto key = [&](const char* name) {
        out += '"';
        out += name;
        out += "\": ";
    };
    const auto next = [&] {
        out += ",\n";
        out += indent;
    };
    // Only a lab work names the program, its version and the date; for other runs the header is
    // not used and the output does not depend on when it was made.
    if (IsLabWork(settings)) {
        key("program");
        AppendJsonString(out, ProgramName());
        next();
        key("version");
        AppendJsonString(out, header.version);
        next();
        key("date");
        // With its offset from UTC, whatever the time zone the run was in.
        const QDateTime when = header.when.toOffsetFromUtc(header.when.offsetFromUtc());
        // Qt writes a local time without its offset in this format, hence the conversion above:
        // three hours ahead of UTC, the text ends in +03:00.
        AppendJsonString(out, when.toString(Qt::ISODate));
        next();
    }
    key("settings");
    const QJsonObject described = ReportedSettingsToJson(settings);
    // Both branches write the same keys and values and differ in layout alone: here a list stays
    // on one line, below each of its elements has its own.
    if (inlineLists) {
        AppendJsonFlatObject(out, described, inner);
    } else {
        out += "{\n";
        bool first = true;
        for (auto it = described.begin(); it != described.end(); ++it) {
            out += first ? "" : ",\n";
            first = false;
            out += inner;
            AppendJsonString(out, it.key());
            out += ": ";
            const QJsonValue v = it.value();
            // Scalars finish here; from the opening bracket on, the value is known to be a list.
            if (!v.isArray()) {
                AppendJsonScalar(out, v);
                continue;
            }
            out += "[\n";
            bool firstElement = true;
            for (const QJsonValue& e : v.toArray()) {
                out += firstElement ? "" : ",\n";
                firstElement = false;
                out += inner;
                out += "    ";
                AppendJsonScalar(out, e);
            }
            // The bracket has already broken the line, so an empty list needs no second break.
            if (!firstElement) {
                out += '\n';
            }
            out += inner;
            out += ']';
        }
        out += '\n';
        out += indent;
        out += '}';
    }
    next();
    // Present only with a variant, and then even when nothing was changed, so an empty list says
    // that the variant's settings were kept.
    if (settings.variant != 0) {
        key("changed-after-variant");
        out += '[';
        bool firstName = true;
        for (const SettingRow* row : ChangedAfterVariant(settings)) {
            out += firstName ? "\n" : ",\n";
            firstName = false;
            out += inner;
            AppendJsonString(out, QString::fromLatin1(row->name));
        }
        out += '\n';
        out += indent;
        out += ']';
        next();
    }
}

void WriteJsonReport(const RunRecord& record, const ReportWriter& write,
                     const ReportHeader& header) {
    // Replaying the record into the sink that also serves a live run keeps the two outputs from
    // drifting apart.
    JsonReportSink sink(record.settings, record.format, write, header);
    ReplayRun(record, sink);
}

// `indent` is that of the keys. Lists are written on one line with their scalars; an object inside
// the object would come out as null, so this suits flat settings only.
void AppendJsonFlatObject(QByteArray& out, const QJsonObject& object, QByteArrayView indent) {
    out += '{';
    bool first = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        out += first ? "\n" : ",\n";
        first = false;
        out += indent;
        AppendJsonString(out, it.key());
        out += ": ";
        if (it.value().isArray()) {
            out += '[';
            bool firstElement = true;
            for (const QJsonValue& e : it.value().toArray()) {
                out += firstElement ? "" : ", ";
                firstElement = false;
                AppendJsonScalar(out, e);
            }
            out += ']';
        } else {
            AppendJsonScalar(out, it.value());
        }
    }
    out += '\n';
    // The closing brace goes one level to the left of the keys: an indent of 8 gives 4. An indent
    // shorter than 4 gives 0, since first() must not get a negative length.
    out += indent.first(std::max<qsizetype>(0, indent.size() - 4));
    out += '}';
}
