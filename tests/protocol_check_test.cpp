// A protocol's check on the report layer alone: the JSON of a run is confirmed
// by a run of its settings made again, under either decimal separator; every
// kind of edit is caught and named by its place; a file that is no protocol is
// refused in one line; the check code is the same for the same settings and
// changes with one sample; and the HTML page carries the JSON so that nothing
// in it can end its element.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "core/fit/sample_table.h"
#include "core/fit/search_run.h"
#include "core/run_texts.h"
#include "core/settings.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/page_check.h"
#include "report/perturbation_report.h"
#include "report/protocol_check.h"

namespace {

// Runs the search in memory, turns the record into the bytes of a protocol and hands those bytes,
// whole or edited, to CheckProtocol; CheckCode takes the record itself. RunOf builds the record
// from pairs of name and value, then Json or Page writes it out, and Edited, DigitChanged or
// BrowserSaved alters the text. The tests that edit a protocol first confirm it unedited, so that
// a later Differs or Refused comes from the edit. A perturbation run takes its own way through
// PerturbationJsonSink and meets the same check at the end.
const QString kVersion = QStringLiteral("9.9.9");

// Applies the pairs in list order, so a name given twice ends with its later value. The tests lean
// on this when they append another seed or student to a list that already sets one.
RunRecord RunOf(const QList<std::pair<QString, QString>>& options = {},
                const NumberFormat& format = {}) {
    RunSettings settings;
    settings.messages = false;
    for (const auto& [name, value] : options) {
        // An empty string is the sign that a setting was accepted. EXPECT is used because a fatal
        // ASSERT cannot stand in a function that returns a value; after a refused setting the run
        // therefore goes on, with the failure recorded.
        EXPECT_EQ(ApplySetting(settings, name, value), QString()) << name.toStdString();
    }
    // The table takes its size from samplesPerPass, so it must be made after the options are
    // applied: with "samples" set to 8 it has to be built for 8. It is initialised and its unit
    // column filled before the search is given it.
    SampleTable table(settings.samplesPerPass, format);
    InitSampleTable(table);
    FillUnitColumn(table);
    SilentSink sink;
    return RunSearch(settings, table, sink);
}

QByteArray Json(const RunRecord& record) {
    QByteArray json;
    // The writer delivers its text through a callback, so the bytes are appended in the order they
    // come and the result does not depend on how many pieces there are.
    WriteJsonReport(record, [&json](QByteArrayView bytes) { json.append(bytes); });
    return json;
}

// A run of several passes with noise, fitted in full, under a given separator.
const QList<std::pair<QString, QString>> kNoisy = {{"noise", "0.01"},         {"seed", "7"},
                                                   {"threshold", "-1000000"}, {"fraction", "0.05"},
                                                   {"samples", "8"},          {"time-limit", "30"}};

TEST(ProtocolCheck, ARunsOwnJsonIsConfirmedUnderEitherSeparator) {
    // The first format is a point with a comma as the second character, the other a comma with a
    // no-break space (U+00A0). CheckProtocol is not told which one the run used, so the JSON must
    // be confirmable without it.
    for (const NumberFormat format : {NumberFormat{u'.', u','}, NumberFormat{u',', QChar(0xa0)}}) {
        for (const auto& options : {QList<std::pair<QString, QString>>{}, kNoisy}) {
            const RunRecord run = RunOf(options, format);
            const ProtocolCheck check = CheckProtocol(Json(run), kVersion);
            EXPECT_EQ(check.outcome, ProtocolCheck::Outcome::Confirmed) << check.line.toStdString();
            // The count of passes shows that the whole run was compared; a check that stopped
            // after the first pass could still report Confirmed.
            EXPECT_EQ(check.passes, static_cast<int>(run.passes.size()));
            EXPECT_TRUE(check.line.startsWith(QStringLiteral("Протокол подтверждён")))
                << check.line.toStdString();
        }
    }
}

// One edit of a protocol's text: `from` replaced by `to` at its `nth` place.
struct Edit {
    // Printed with a failed expectation, to tell which row of the table it belongs to.
    const char* what;
    QByteArray from;
    QByteArray to;
    int nth;                         // 0 for the first place
    ProtocolCheck::Outcome outcome;  // what the check says of it
    QByteArray said;                 // a piece of the line that says it
};

// Finds the place by searching again from one byte past the last hit; starting at -1 makes the
// first search begin at 0. With nth = 4 the fifth match is replaced, which for the x2 key is the
// fifth row of the first pass. Text that does not occur at all fails the test and the JSON comes
// back unedited.
QByteArray Edited(const QByteArray& json, const Edit& edit) {
    qsizetype at = -1;
    for (int i = 0; i <= edit.nth; ++i) {
        at = json.indexOf(edit.from, at + 1);
    }
    EXPECT_GE(at, 0) << edit.what;
    QByteArray out = json;
    return at < 0 ? out : out.replace(at, edit.from.size(), edit.to);
}

TEST(ProtocolCheck, EveryEditIsCaughtAndNamed) {
    using O = ProtocolCheck::Outcome;
    const QByteArray json = Json(RunOf(kNoisy));
    ASSERT_EQ(CheckProtocol(json, kVersion).outcome, O::Confirmed);
    // The protocol's texts as the run writes them, to find one number's place.
    const QJsonObject doc = QJsonDocument::fromJson(json).object();
    // Indices here count from 0 and the check's lines from 1: passes[1] and samples[2] are what it
    // calls pass 2, row 3.
    const QJsonObject pass2 = doc["passes"].toArray()[1].toObject();
    // Qt writes a bare number only inside an array or object, so the value is wrapped in an array
    // and the brackets are cut off: [0.25] gives 0.25. This must be the very spelling the report
    // uses, or Edited finds no place for it.
    const QByteArray q3 = QJsonDocument(QJsonArray{pass2["samples"].toArray()[2].toObject()["q"]})
                              .toJson(QJsonDocument::Compact)
                              .mid(1)
                              .chopped(1);
    const QByteArray r2 =
        QJsonDocument(QJsonArray{pass2["fit"].toObject()["stats"].toObject()["r2"]})
            .toJson(QJsonDocument::Compact)
            .mid(1)
            .chopped(1);
    // One digit of a number one up (9 turned to 8): its fifth character, or its last.
    const auto bumped = [](QByteArray text, bool last = false) {
        // The text needs at least five characters. Index 4 of 0.1234 is the 3, which gives 0.1244;
        // with last set the result is 0.1235. Turning 9 into 8 avoids a carry, so the length stays
        // the same and one character differs.
        char& digit = text[last ? text.size() - 1 : 4];
        digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
        return text;
    };
    // Refused stands for input from which no run can be made again, such as broken JSON or a
    // setting out of range; Differs stands for a protocol that can be read but does not match its
    // run. A seed of 8 is a valid setting, so it shows up as a mismatch in the first sample. The
    // added zero leaves the value equal, which means that the spelling of a number counts too. The
    // repeated key ends with the true value, so a parser that keeps the last copy would notice
    // nothing.
    const Edit edits[] = {
        {"one digit of one sample", "\"q\": " + q3, "\"q\": " + bumped(q3), 0, O::Differs,
         "проход 2, строка 3, q: в протоколе"},
        {"the last digit of a sample, the same double or not", "\"q\": " + q3,
         "\"q\": " + bumped(q3, true), 0, O::Differs, "в протоколе"},
        {"a zero added", "\"q\": " + q3, "\"q\": " + q3 + "0", 0, O::Differs,
         "программа пишет это число как " + q3},
        {"one statistic", "\"r2\": " + r2, "\"r2\": " + bumped(r2), 0, O::Differs,
         "проход 2, fit.stats.r2"},
        {"a cell's text", "\"x2\": \"", "\"x2\": \"1", 4, O::Differs, "проход 1, строка 5, x2"},
        {"the seed", "\"seed\": 7", "\"seed\": 8", 0, O::Differs, "проход 1, строка 1, q"},
        {"an ending made up", "\"ending\": null", "\"ending\": \"Floating point overflow.\"", 0,
         O::Differs, "ending: в протоколе"},
        {"a setting out of range", "\"probe\": 0.6", "\"probe\": 1e300", 0, O::Refused,
         "настройки протокола: --probe: a number from"},
        {"a setting of the wrong type", "\"samples\": 8", "\"samples\": \"8\"", 0, O::Refused,
         "настройки протокола: "},
        {"a stopped run", "\"ending\": null", "\"ending\": null, \"stopped\": true", 0, O::Refused,
         "остановленного"},
        {"no JSON", "\"boxes\"", "boxes", 0, O::Refused, "не читаются как JSON"},
        {"a number as JSON never writes it", "\"seed\": 7", "\"seed\": 07", 0, O::Refused,
         "это не протокол"},
        {"no passes", "\"passes\"", "\"pases\"", 0, O::Refused, "нет настроек и проходов"},
        {"a key repeated, its last copy the run's", "\"q\": " + q3, "\"q\": 99.5, \"q\": " + q3, 0,
         O::Differs, "ключ «q» записан дважды"},
        {"a pass's samples renamed", "\"samples\": [", "\"rows\": [", 1, O::Differs,
         "проход 2, samples: в протоколе нет"},
    };
    for (const Edit& edit : edits) {
        const ProtocolCheck check = CheckProtocol(Edited(json, edit), kVersion);
        EXPECT_EQ(check.outcome, edit.outcome) << edit.what << ": " << check.line.toStdString();
        EXPECT_TRUE(check.line.contains(QString::fromUtf8(edit.said)))
            << edit.what << ": " << check.line.toStdString();
        // Tested apart from the outcome, because a person reads the line: it must not open with
        // the words of a confirmation even where it also holds the expected piece.
        EXPECT_FALSE(check.line.startsWith(QStringLiteral("Протокол подтверждён"))) << edit.what;
    }
    // Cut anywhere, it is never confirmed and never more than one line.
    for (qsizetype size = 1; size < json.trimmed().size(); size += 97) {
        const ProtocolCheck check = CheckProtocol(json.left(size), kVersion);
        EXPECT_EQ(check.outcome, O::Refused) << size;
        EXPECT_TRUE(check.line.contains(QStringLiteral("обрывается"))) << check.line.toStdString();
        EXPECT_FALSE(check.line.contains(u'\n')) << check.line.toStdString();
    }
}

TEST(ProtocolCheck, AnotherVersionIsNamed) {
    QByteArray json = Json(RunOf());
    // Json passes no header, so its text opens straight with the settings, and a version key is
    // put in front of them. If the opening ever changes its layout, nothing is inserted and the
    // expectation on the version's line fails.
    json.replace("{\n    \"settings\"", "{\n    \"version\": \"0.1.0\",\n    \"settings\"");
    const ProtocolCheck same = CheckProtocol(json, kVersion);
    // Another version alone does not spoil the result: the numbers still match, so the outcome
    // stays Confirmed and the line only mentions both versions.
    EXPECT_EQ(same.outcome, ProtocolCheck::Outcome::Confirmed) << same.line.toStdString();
    EXPECT_TRUE(same.line.contains(QStringLiteral("версией 0.1.0 программы, это версия 9.9.9")))
        << same.line.toStdString();
    // The edit is made in place on json, which is not used again. The protocol's version must be
    // named beside a mismatch as well as beside a confirmation.
    const ProtocolCheck edited =
        CheckProtocol(json.replace("\"probe\": 0.6", "\"probe\": 0.7"), kVersion);
    EXPECT_EQ(edited.outcome, ProtocolCheck::Outcome::Differs);
    EXPECT_TRUE(edited.line.contains(QStringLiteral("версией 0.1.0"))) << edited.line.toStdString();
}

TEST(CheckCode, SameForTheSameSettingsAndChangedByOneSample) {
    // Two groups of four characters from an alphabet of 32: the ten digits and the capitals
    // without I, L, O and U.
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$"));
    const RunRecord run = RunOf(kNoisy);
    const QString code = CheckCode(run);
    EXPECT_TRUE(form.match(code).hasMatch()) << code.toStdString();
    // The same settings under the other separator, with the boxes and a pace:
    // nothing that changes a number.
    RunRecord again = RunOf(kNoisy + QList<std::pair<QString, QString>>{{"pace-ms", "100"}},
                            NumberFormat{u',', QChar(0xa0)});
    // Set on the finished record, after a run made with messages off, so it shows that CheckCode
    // itself ignores the field.
    again.settings.messages = true;
    EXPECT_EQ(CheckCode(again), code);
    // One sample one step of a double away.
    RunRecord sample = run;
    // A reference into the copy, so run keeps its own value and code stays valid for comparison.
    // The settings must give at least two passes and four samples for these indices.
    double& q = sample.passes[1].samples[3].q;
    // The neighbouring double towards 10 differs by the smallest step there is. The code must
    // therefore depend on the full precision of a sample; one made from rounded numbers could stay
    // the same.
    q = std::nextafter(q, 10.0);
    EXPECT_NE(CheckCode(sample), code);
    // Settings that change the numbers.
    for (const auto& [name, value] :
         QList<std::pair<QString, QString>>{{"seed", "8"}, {"probe", "0.61"}, {"noise", "0.02"}}) {
        // A fresh copy for each case, so that one changed setting does not carry over to the next.
        // The appended pair comes after the one in kNoisy and overrides it.
        QList<std::pair<QString, QString>> options = kNoisy;
        options.append({name, value});
        EXPECT_NE(CheckCode(RunOf(options)), code) << name.toStdString();
    }
}

// A lab work's run: a variant, a student and a group. The student's name holds
// what HTML must escape.
const QList<std::pair<QString, QString>> kLab = {
    {"variant", "7"}, {"student", "Петров & <Сидоров>"}, {"group", "ИУ5-31"}};

// Takes the list by value, so the shared constants stay as they are. A pair with the same name is
// left in place; the new one takes effect because it is applied later.
QList<std::pair<QString, QString>> With(QList<std::pair<QString, QString>> options,
                                        const QString& name, const QString& value) {
    options.append({name, value});
    return options;
}

// Stand-ins for the charts' PNG files: the check binds a picture to its run by
// its bytes, whatever they draw.
QList<ReportPicture> Pictures(const QByteArray& drawing) {
    QList<ReportPicture> pictures;
    for (const char* caption : {"q(x)", "x(t)", "X* по проходам"}) {
        ReportPicture p;
        p.caption = QString::fromUtf8(caption);
        // Both the drawing and the caption go into the bytes, so the three pictures differ from
        // each other and from those of another drawing. Without that, swapped or borrowed charts
        // could not be told from the right ones.
        p.png = "\x89PNG " + drawing + caption;
        p.width = 400;
        p.height = 300;
        pictures << p;
    }
    // The summary picture is last in this list but comes first on the page: the case of the
    // swapped charts expects it as picture 1.
    pictures.last().summary = true;
    return pictures;
}

QByteArray Page(const RunRecord& run, const QList<ReportPicture>& pictures) {
    // A fixed date and time keep the page the same from one call to the next, so two pages differ
    // only by their run and pictures.
    const ReportHeader header{QDateTime(QDate(2026, 12, 18), QTime(10, 30, 5)), kVersion};
    return ReportHtmlFile(RunProtocolDocument(run, header, pictures), pictures);
}

// The page as a browser saves it ("HTML only"): the document it parsed written
// out again, with its own <meta> line, void elements unclosed, texts and
// attributes escaped its way, and its own white space.
QString Escaped(const QString& text, bool attribute) {
    QString out;
    for (const QChar c : text) {
        // Each source character is looked at once, so the ampersand of an entity just written is
        // not escaped again. Quotes are escaped only in attributes and angle brackets only in
        // text, so the student's name comes out in two spellings depending on where it stands.
        out += c == u'&'                 ? QStringLiteral("&amp;")
               : c == QChar(0xa0)        ? QStringLiteral("&nbsp;")
               : c == u'"' && attribute  ? QStringLiteral("&quot;")
               : c == u'<' && !attribute ? QStringLiteral("&lt;")
               : c == u'>' && !attribute ? QStringLiteral("&gt;")
                                         : QString(c);
    }
    return out;
}

// Writes a node and its children recursively. The script's text is taken from data, since
// ReadShownPage returns the protocol's JSON apart from the tree; a script node written with empty
// data comes out empty.
QString Serialised(const PageNode& node, const QByteArray& data) {
    if (node.kind == PageNode::Kind::Text) {
        return Escaped(node.text, false);
    }
    QString out = u'<' + node.name;
    for (const auto& [name, value] : node.attributes) {
        out += u' ' + name + QStringLiteral("=\"") + Escaped(value, true) + u'"';
    }
    out += u'>';
    static const QStringList kVoid = {"meta", "img", "br", "hr", "link", "input"};
    // Returning here leaves out both the children and the closing tag, which void elements do not
    // have.
    if (kVoid.contains(node.name)) {
        return out;
    }
    // Script and style hold raw text, in which entities are not decoded, so escaping would change
    // their content. A style node must have a text child, as front() is undefined on an empty
    // list.
    if (node.name == QLatin1String("script") || node.name == QLatin1String("style")) {
        // Raw text, as it stands.
        out += node.name == QLatin1String("script") ? QString::fromUtf8(data)
                                                    : node.children.front().text;
    } else {
        for (const PageNode& child : node.children) {
            // A line break follows children whose name has two letters, such as td, tr or h2, but
            // not p. This puts white space between cells and rows that the page as written need
            // not have, and the check must not take it for a change.
            out += Serialised(child, data) + (child.name.size() == 2 ? QStringLiteral("\n") : "");
        }
    }
    return out + QStringLiteral("</") + node.name + u'>';
}

// Parses the page with the check's own reader and writes the tree out again. Only the body gets
// the protocol's data; if the reader finds none, the script is left empty and the saved page
// cannot pass as page and data together.
QByteArray BrowserSaved(const QByteArray& html) {
    const ShownPage page = ReadShownPage(html, kProtocolDataId);
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"") + page.language +
                  QStringLiteral(
                      "\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=UTF-8\">");
    for (const PageNode& n : page.head.children) {
        out += Serialised(n, {});
    }
    out += QStringLiteral("</head>\n<body>");
    for (const PageNode& n : page.body.children) {
        out += Serialised(n, page.data.value_or(QByteArray())) + u'\n';
    }
    return (out + QStringLiteral("\n\n</body></html>")).toUtf8();
}

TEST(PageCheck, HonestPagesAreConfirmedAsWrittenAndAsABrowserSavesThem) {
    for (const NumberFormat format : {NumberFormat{u'.', u','}, NumberFormat{u',', QChar(0xa0)}}) {
        const RunRecord run = RunOf(kLab + kNoisy, format);
        const QByteArray page = Page(run, Pictures("seven"));
        const QByteArray saved = BrowserSaved(page);
        // Guards the test itself: if both forms were equal, the loop below would check the same
        // bytes twice.
        ASSERT_NE(saved, page);
        ASSERT_TRUE(saved.contains("&amp; &lt;Сидоров&gt;")) << saved.left(2000).toStdString();
        for (const QByteArray& bytes : {page, saved}) {
            const ProtocolCheck check = CheckProtocol(bytes, kVersion);
            EXPECT_EQ(check.outcome, ProtocolCheck::Outcome::Confirmed) << check.line.toStdString();
            EXPECT_EQ(check.student, QStringLiteral("Петров & <Сидоров>"));
            EXPECT_EQ(check.variant, 7);
            // Shows that both the visible page and the data in it were compared; a confirmation of
            // the JSON alone would not prove what the reader sees.
            EXPECT_EQ(check.parts, QStringLiteral("страница и данные"));
        }
    }
}

// One forgery of a page: what it does to the page's text, and a piece of the
// line that names it.
struct Forgery {
    const char* what;
    // Gets the whole page as text and returns the changed one. The lambdas capture the test's
    // locals by reference, so they may be called only while that test runs.
    std::function<QString(QString)> edit;
    const char* said;
};

// `text` with its first digit after `after` changed.
QString DigitChanged(QString text, const QString& after) {
    // The scan starts at the beginning of `after`, not past its end, so `after` must hold no digit
    // of its own. With "X* = ", the text "X* = 0.25" becomes "X* = 1.25". If `after` is missing,
    // the test fails and the text is returned unchanged.
    qsizetype at = text.indexOf(after);
    EXPECT_GE(at, 0) << after.toStdString();
    while (at >= 0 && at < text.size() && !text[at].isDigit()) {
        ++at;
    }
    if (at >= 0 && at < text.size()) {
        text[at] = text[at] == u'9' ? u'8' : QChar(text[at].unicode() + 1);
    }
    return text;
}

TEST(PageCheck, EveryForgeryOfWhatAPageShowsIsRefusedAndLocated) {
    const RunRecord run = RunOf(kLab + kNoisy);
    const QByteArray honest = Page(run, Pictures("seven"));
    ASSERT_EQ(CheckProtocol(honest, kVersion).outcome, ProtocolCheck::Outcome::Confirmed);
    // Differs from run only by the appended variant, 8 after 7, so its code and pictures are those
    // another student could really have.
    const RunRecord other = RunOf(With(kLab + kNoisy, "variant", "8"));
    const QString otherPage = QString::fromUtf8(Page(other, Pictures("eight")));
    const ReportDocument document = RunProtocolDocument(run, {}, {});
    // The texts of the run's paragraphs, by their caption.
    const auto paragraph = [&](const QString& label) {
        for (const ReportBlock& b : document.blocks) {
            if (b.kind == ReportBlock::Kind::Paragraph && b.label == label) {
                return b.text;
            }
        }
        ADD_FAILURE() << label.toStdString();
        return QString();
    };
    QString ending;
    // The ending is the block right after its title; the bound i + 1 keeps the look ahead inside
    // the list when the title is the last block.
    for (qsizetype i = 0; i + 1 < document.blocks.size(); ++i) {
        if (document.blocks[i].text == EndingTitle()) {
            ending = document.blocks[i + 1].text;
        }
    }
    ASSERT_FALSE(ending.isEmpty());
    // The first cell of the first pass's samples.
    const QString cellOpen = QStringLiteral("<td>");
    // Gives the half-open range of the cell with both its tags, the 5 being the length of the
    // closing tag. The search starts at the heading of the samples, so cells of earlier tables are
    // passed over.
    const auto firstSample = [&](const QString& page) {
        const qsizetype table = page.indexOf(QStringLiteral("<h3>") + SamplesTitle());
        const qsizetype cell = page.indexOf(cellOpen, table);
        return std::pair(cell, page.indexOf(QStringLiteral("</td>"), cell) + 5);
    };
    const auto images = [](const QString& page) {
        QStringList srcs;
        for (qsizetype at = page.indexOf(QStringLiteral("src=\"")); at >= 0;
             at = page.indexOf(QStringLiteral("src=\""), at + 1)) {
            // Each piece keeps its opening src and quote, five characters, and stops before the
            // closing quote. A replacement made with it thus hits only the attribute of a picture.
            srcs << page.mid(at, page.indexOf(u'"', at + 5) - at);
        }
        return srcs;
    };
    const Forgery forgeries[] = {
        {"the line X* = … ± … edited",
         [](QString p) { return DigitChanged(p, QStringLiteral("X* = ")); }, "Статистика"},
        {"the ending rewritten",
         [&](QString p) {
             // The false ending has to differ from the true one. Where the run did reach its time
             // limit, the text of an error is used instead, so the case holds whichever way the
             // run ended.
             const QString timeLimit = QStringLiteral("Прогон дошёл до предела времени.");
             return p.replace(
                 ending.toHtmlEscaped(),
                 ending == timeLimit
                     ? QStringLiteral("Прогон прерван ошибкой: Floating point overflow.")
                     : timeLimit);
         },
         "Окончание прогона, абзац «без подписи»"},
        {"the determinant's line edited",
         [&](QString p) {
             return DigitChanged(p, DeterminantTitle().toHtmlEscaped() + QStringLiteral("</b>"));
         },
         "абзац «Определитель"},
        {"the check code of another variant",
         [&](QString p) { return p.replace(CheckCode(run), CheckCode(other)); }, "Код проверки"},
        {"the charts swapped",
         [&](QString p) {
             // The marker keeps the two replacements apart: A B becomes @1@ B, then @1@ A, then B
             // A. Without it the second step would also change what the first had just written,
             // and both places would show one picture.
             const QStringList srcs = images(p);
             return p.replace(srcs[0], QStringLiteral("@1@"))
                 .replace(srcs[1], srcs[0])
                 .replace(QStringLiteral("@1@"), srcs[1]);
         },
         "рисунок 1 «X* по проходам»"},
        {"another variant's pictures",
         [&](QString p) {
             const QStringList mine = images(p);
             const QStringList theirs = images(otherPage);
             // Pairs the pictures by position, which needs as many on the other page as on this
             // one; both come from Pictures, with three each.
             for (qsizetype i = 0; i < mine.size(); ++i) {
                 p.replace(mine[i], theirs[i]);
             }
             return p;
         },
         "нарисован не по данным этого прогона"},
        {"a cell edited, the true one kept in a comment",
         [&](QString p) {
             // The true cell stays in the bytes while a browser shows -5, so looking for the
             // expected text in the file would not be enough.
             const auto [from, to] = firstSample(p);
             const QString cell = p.mid(from, to - from);
             return p.replace(from, to - from,
                              QStringLiteral("<!--") + cell + QStringLiteral("--><td >-5</td>"));
         },
         "комментарий"},
        {"a cell edited in capitals",
         [&](QString p) {
             // HTML element names ignore case, so this is still a cell to the browser. The check
             // must name it as a wrong cell, by row and column, and not merely fail to find one.
             const auto [from, to] = firstSample(p);
             return p.replace(from, to - from, QStringLiteral("<TD>-5</TD>"));
         },
         "строка 1, столбец №"},
        {"a classmate's protocol with the visible name changed",
         [](QString p) {
             // The closing tag in the pattern limits the change to the visible paragraph. The
             // embedded data keeps the first name, and the mismatch is found at that paragraph.
             return p.replace(QStringLiteral("Петров &amp; &lt;Сидоров&gt;</p>"),
                              QStringLiteral("Сидорова А. А.</p>"));
         },
         "абзац «Студент:»"},
        {"a browser's editor: contenteditable, a cell typed over",
         [&](QString p) {
             // The cell is replaced before the body tag, because a longer body tag would shift the
             // text and make from and to point at the wrong place.
             const auto [from, to] = firstSample(p);
             p.replace(from, to - from, QStringLiteral("<td>0,5<br></td>"));
             return p.replace(QStringLiteral("<body>"),
                              QStringLiteral("<body contenteditable=\"true\">"));
         },
         "contenteditable"},
        {"a hidden paragraph added",
         [](QString p) {
             return p.replace(QStringLiteral("<h2>"),
                              QStringLiteral("<p hidden>Проверено преподавателем</p><h2>"));
         },
         "добавлено: <p hidden"},
        {"a style that hides a table",
         [](QString p) {
             return p.replace(QStringLiteral("</style>"),
                              QStringLiteral("table.n1 { display: none; }</style>"));
         },
         "заголовок страницы"},
        {"a script added",
         [](QString p) {
             return p.replace(QStringLiteral("</body>"),
                              QStringLiteral("<script>document.title = 1</script></body>"));
         },
         "скрипт"},
        {"the data's student changed too, the check code left",
         [](QString p) {
             // The name has two spellings: HTML entities in the page, and in the embedded JSON an
             // escape for the opening bracket only. With both replaced, page and data agree on the
             // new student, and only the check code, which covers the name, still gives the change
             // away.
             return p
                 .replace(QStringLiteral("Петров &amp; &lt;Сидоров&gt;"),
                          QStringLiteral("Сидорова"))
                 .replace(QStringLiteral("Петров & \\u003cСидоров>"), QStringLiteral("Сидорова"));
         },
         "Код проверки"},
    };
    for (const Forgery& forgery : forgeries) {
        const QByteArray page = forgery.edit(QString::fromUtf8(honest)).toUtf8();
        // An edit whose pattern no longer occurs would leave a page that is rightly confirmed. It
        // is reported here by name instead of as a puzzling failure of the check.
        if (page == honest) {
            ADD_FAILURE() << forgery.what << ": the page stays as it was";
            continue;
        }
        const ProtocolCheck check = CheckProtocol(page, kVersion);
        EXPECT_EQ(check.outcome, ProtocolCheck::Outcome::Differs)
            << forgery.what << ": " << check.line.toStdString();
        EXPECT_TRUE(check.line.contains(QString::fromUtf8(forgery.said)))
            << forgery.what << ": " << check.line.toStdString();
        EXPECT_FALSE(check.line.contains(u'\n')) << forgery.what;
    }
}

TEST(CheckCode, CoversWhoRanItAndOnlyTheSettingsOfTheRunsNumbers) {
    const RunRecord run = RunOf(kLab);
    const QString code = CheckCode(run);
    EXPECT_NE(CheckCode(RunOf(With(kLab, "student", "Сидорова"))), code);
    EXPECT_NE(CheckCode(RunOf(With(kLab, "group", "ИУ5-32"))), code);
    // The search signal's amplitude changes no number of a fit run.
    const RunRecord amplitude = RunOf(With(kLab, "amplitude", "0.3"));
    EXPECT_EQ(CheckCode(amplitude), code);
    // The amplitude was set after the variant, yet it is not listed as a change, in step with the
    // code that stays the same.
    EXPECT_TRUE(ChangedAfterVariant(amplitude.settings).empty());
    const QString command = CheckCodeCommand(amplitude.settings);
    // The command repeats the variant, student and group and leaves the amplitude out. Only the
    // student's name is quoted, as its spaces, ampersand and angle brackets would otherwise be
    // read by the shell.
    EXPECT_EQ(command, QStringLiteral("extremum --check-code --variant=7 "
                                      "--student=\"Петров & <Сидоров>\" --group=ИУ5-31"));
}

TEST(ProtocolCheck, ASearchSignalProtocolWithAVariantIsConfirmed) {
    RunSettings settings;
    settings.messages = false;
    for (const auto& [name, value] : With(kLab, "method", "perturbation")) {
        ASSERT_EQ(ApplySetting(settings, name, value), QString()) << name.toStdString();
    }
    QByteArray json;
    const ReportHeader header{QDateTime(QDate(2026, 12, 18), QTime(9, 0)), kVersion};
    // The sink writes into json while the run goes on, so json is declared before it and outlives
    // it. The text is read below with the sink still alive, which means it must be complete once
    // RunPerturbation returns.
    PerturbationJsonSink sink(
        settings, [&json](QByteArrayView bytes) { json.append(bytes); }, header);
    PerturbationRecord record = RunPerturbation(settings, sink);
    EXPECT_TRUE(json.contains("\"changed-after-variant\"")) << json.left(600).toStdString();
    const ProtocolCheck check = CheckProtocol(json, kVersion);
    EXPECT_EQ(check.outcome, ProtocolCheck::Outcome::Confirmed) << check.line.toStdString();
    EXPECT_TRUE(check.line.contains(QStringLiteral("вариант 7"))) << check.line.toStdString();
    // One of its samples edited: named with its place among the samples.
    const qsizetype samples = json.indexOf("\"samples\"");
    const QByteArray edited =
        json.left(samples) +
        DigitChanged(QString::fromUtf8(json.mid(samples)), QStringLiteral("\"q\": ")).toUtf8();
    const ProtocolCheck caught = CheckProtocol(edited, kVersion);
    EXPECT_EQ(caught.outcome, ProtocolCheck::Outcome::Differs) << caught.line.toStdString();
    EXPECT_TRUE(caught.line.contains(QStringLiteral("строка 1, q"))) << caught.line.toStdString();
    // Its page, with the protocol's head, under either separator; a shown number edited.
    for (const NumberFormat format : {NumberFormat{u'.', u','}, NumberFormat{u',', QChar(0xa0)}}) {
        // A plain sink that collects nothing; this time the page is made from the returned record,
        // which carries the format.
        PerturbationSink silent;
        record = RunPerturbation(settings, silent, format);
        const QList<ReportPicture> pictures = Pictures("signal");
        const QString page = QString::fromUtf8(
            ReportHtmlFile(PerturbationProtocolDocument(record, header, pictures), pictures));
        ASSERT_TRUE(page.contains(StudentLabel().toHtmlEscaped()));
        const ProtocolCheck shown = CheckProtocol(page.toUtf8(), kVersion);
        EXPECT_EQ(shown.outcome, ProtocolCheck::Outcome::Confirmed) << shown.line.toStdString();
        EXPECT_EQ(shown.parts, QStringLiteral("страница и данные"));
        // Looks for the table body after the samples' title, so the first cell found below belongs
        // to the first row of that table, and the line must name row 1.
        const qsizetype body =
            page.indexOf(QStringLiteral("<tbody>"), page.indexOf(SamplesTitle()));
        const ProtocolCheck edited = CheckProtocol(
            DigitChanged(page.mid(body), QStringLiteral("<td>")).prepend(page.left(body)).toUtf8(),
            kVersion);
        EXPECT_EQ(edited.outcome, ProtocolCheck::Outcome::Differs) << edited.line.toStdString();
        EXPECT_TRUE(edited.line.contains(SamplesTitle() + QStringLiteral(", строка 1")))
            << edited.line.toStdString();
    }
}

TEST(ProtocolData, NothingInTheJsonEndsItsElement) {
    ReportDocument document;
    document.title = QStringLiteral("t");
    // Holds closing tags in both cases, a second script, an opened comment, and the line
    // separators U+2028 and U+2029, which JSON allows unescaped in a string.
    const QString hostile =
        QStringLiteral("</script><script>alert(1)</script><!-- \u2028\u2029 </SCRIPT");
    QByteArray json = "{\"student\": ";
    AppendJsonString(json, hostile);
    json += "}";
    document.data = json;
    const QByteArray html = ReportHtml(document, {}, [](int) { return QString(); }).toUtf8();
    const qsizetype open = html.indexOf("<script");
    ASSERT_GE(open, 0);
    // One element, ended where the page ends it; no separator that ends a line.
    EXPECT_EQ(html.count("<script"), 1);
    // Lower case first, since a closing tag ends the element in capitals too and the hostile text
    // has one of those.
    EXPECT_EQ(html.toLower().count("</script"), 1);
    // These three bytes are U+2028 in UTF-8; it may appear in the page only as an escape.
    EXPECT_FALSE(html.contains("\xe2\x80\xa8"));
    const std::optional<QByteArray> inside = ProtocolJsonInHtml(html);
    ASSERT_TRUE(inside.has_value());
    // Compared as parsed documents, because the page may spell characters with escapes that json
    // does not use. The values must come back unchanged, down to the hostile text itself.
    EXPECT_EQ(QJsonDocument::fromJson(*inside), QJsonDocument::fromJson(json));
    EXPECT_EQ(QJsonDocument::fromJson(*inside).object()["student"].toString(), hostile);
    // A report that is no protocol carries nothing.
    document.data.clear();
    EXPECT_FALSE(ReportHtml(document, {}, [](int) { return QString(); }).contains(u"<script"));
}

}  // namespace
