// Writes the program's manual page (roff) and its bash completion from the
// options the parser declares, DocumentedOptions(), the settings' table and the exit statuses,
// so that none can fall behind the help. No translator is installed here: the
// texts are the program's own English.
//   make_cli_docs DATE MANUAL_PAGE COMPLETION
// DATE (YYYY-MM-DD) is the date the page carries: the changelog's latest
// entry, so that every build writes the same bytes.
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "core/settings.h"
#include "core/settings_file.h"

namespace {

// The completion script and the examples of the page spell the name out themselves, so a new name
// has to be changed there as well.
const QString kProgram = QStringLiteral("extremum");

// `text` for a roff text line: backslashes and hyphens escaped (a hyphen as
// \- stays the ASCII one, so that an option copied from the page works in a
// shell), characters beyond ASCII by their code points, and a line that would
// start with a control character ('.' or ''') made plain text.
QString Roff(const QString& text) {
    QString out;
    bool lineStart = true;
    // The text is walked by code points, so a character outside the basic plane gives one escape
    // and not two halves of a surrogate pair.
    for (const char32_t c : text.toUcs4()) {
        // The mark put in front prints nothing. The start of the text counts as the start of a
        // line even when the caller puts the result in mid-line; there the mark is superfluous but
        // does no harm.
        if (lineStart && (c == U'.' || c == U'\'')) {
            out += QStringLiteral("\\&");
        }
        // This is set after the test above, so it speaks of the next character. A newline within
        // the text starts a new line, whose first character needs the same care.
        lineStart = c == U'\n';
        if (c == U'\\') {
            out += QStringLiteral("\\e");
        } else if (c == U'-') {
            out += QStringLiteral("\\-");
        } else if (c > 0x7E) {
            // The code point is written in capital hexadecimal digits, padded to at least four:
            // the Cyrillic С, U+0421, becomes \[u0421].
            out += QStringLiteral("\\[u%1]").arg(
                QString::number(static_cast<uint>(c), 16).toUpper(), 4, u'0');
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Running text for roff: each sentence on a line of its own, as roff wants
// them to find where sentences end, and no file name (a word with a dot
// inside) hyphenated at a line's end.
QString Prose(QString text) {
    // The look-ahead leaves the capital letter in place, so just the space after the full stop
    // turns into a line break. A point inside a number, as in 0.6, has no space after it and is
    // left alone.
    static const QRegularExpression sentenceEnd(QStringLiteral("\\. (?=[A-Z])"));
    // A point followed by a letter, digit or underscore marks the word: report.pdf matches, and so
    // does 0.6, while a word that merely ends a sentence does not.
    static const QRegularExpression name(QStringLiteral("\\.\\w"));
    // The text was passed by value, so replacing in place leaves the caller's string as it was.
    QStringList lines = text.replace(sentenceEnd, QStringLiteral(".\n")).split(u'\n');
    for (QString& line : lines) {
        QStringList words = line.split(u' ');
        for (QString& word : words) {
            // The word is tested before it is escaped, and the no-hyphenation mark \% is put on
            // outside Roff(), which would otherwise escape its backslash and print it. The word
            // lesson.json becomes \%lesson.json.
            word = (word.contains(name) ? QStringLiteral("\\%") : QString()) + Roff(word);
        }
        line = words.join(u' ');
    }
    return lines.join(u'\n');
}

// The text is escaped here, so callers pass it plain; text that has been through Roff() already
// would be escaped twice. The closing \fR goes back to roman and not to the font before, so these
// pieces are joined side by side and not nested.
QString Bold(const QString& text) {
    return QStringLiteral("\\fB") + Roff(text) + QStringLiteral("\\fR");
}

// Takes plain text and ends in roman, by the same rules as Bold().
QString Italic(const QString& text) {
    return QStringLiteral("\\fI") + Roff(text) + QStringLiteral("\\fR");
}

// A sentence of the help as the page writes it: ending with a full stop.
QString Sentence(const QString& text) {
    // The full stop is added before Prose() runs, so it is part of the last word when that word is
    // checked and escaped.
    return Prose(text.endsWith(u'.') ? text : text + u'.');
}

// The length of the name decides: h gives -h, help gives --help.
QString Dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The result refers into the caller's vector, so it is good for as long as that vector stays
// unchanged. A name that the parser does not declare ends the program with status 1. The page is
// put together in full before it is written, so no page with a gap in its synopsis comes out.
const DocumentedOption& Option(const std::vector<DocumentedOption>& options, const char* name) {
    for (const DocumentedOption& option : options) {
        if (option.names.contains(QLatin1String(name))) {
            return option;
        }
    }
    std::fprintf(stderr, "make_cli_docs: the parser declares no --%s\n", name);
    std::exit(1);
}

// Alternatives joined by '|', each bold.
QString Choices(const QStringList& choices) {
    QStringList bold;
    for (const QString& choice : choices) {
        bold << Bold(choice);
    }
    // The bars are added after the words are made bold, so they stay in roman and read as
    // notation, not as something to type.
    return bold.join(u'|');
}

// What an option's value looks like: the setting's value form (core/settings.h),
// the words the value may be, or the value's name.
QString ValueForm(const DocumentedOption& option) {
    // The last name of the option is the one looked up in the settings' table, so an option that
    // is a setting must list its setting name last. An option not found there falls through to the
    // final line.
    if (const SettingRow* row = FindSetting(option.names.constLast())) {
        QStringList parts;
        // A setting made of several numbers shows the name of each part in italics, joined by
        // commas. A kind without parts shows one word for its value instead.
        for (const QString& part : SettingParts(row->kind)) {
            parts << Italic(part);
        }
        // This comes before the number form is built, since a setting of this kind takes no number
        // at all.
        if (row->kind == SettingKind::Choice) {
            return Choices(option.choices);  // words alone
        }
        const QString numbers =
            parts.isEmpty() ? Italic(SettingValueWord(row->kind)) : parts.join(u',');
        // A setting that takes a number or a word shows both, the number first: the italic name, a
        // bar, then the words in bold.
        return option.choices.isEmpty() ? numbers : numbers + u'|' + Choices(option.choices);
    }
    // Options that are not settings: their words if they have a fixed set, else the name of the
    // value.
    return option.choices.isEmpty() ? Italic(option.valueName) : Choices(option.choices);
}

// "-h, --help", "--format text|csv|...": the names bold, the value after them.
QString Tag(const DocumentedOption& option) {
    QStringList names;
    for (const QString& name : option.names) {
        names << Bold(Dashed(name));
    }
    QString tag = names.join(QStringLiteral(", "));
    // An empty value name marks a switch. The test comes before ValueForm(), so a setting without
    // a value name would show no value either.
    if (!option.valueName.isEmpty()) {
        tag += u' ' + ValueForm(option);
    }
    return tag;
}

// "[--format text|csv|...]" for the synopsis.
QString Optional(const DocumentedOption& option) {
    // The brackets are added outside the bold and italic pieces, as notation of the synopsis.
    return u'[' + Tag(option) + u']';
}

// Builds the page from top to bottom in one string. The options, settings, limits and exit
// statuses come from the program's own tables, while the descriptions and examples are written
// here, so a change of behaviour has to be followed by hand in those.
QString ManualPage(const QString& date, const std::vector<DocumentedOption>& options) {
    QString page;
    // Takes finished roff, so requests and font marks go through here. Plain text would keep its
    // hyphens unescaped, and a leading point would turn it into a request.
    const auto line = [&page](const QString& text) { page += text + u'\n'; };
    // Takes plain English and escapes it. Roff markup passed here would be printed as it stands,
    // backslashes and all.
    const auto text = [&line](const QString& plain) { line(Prose(plain)); };
    // After .TP the next line is the tag and what follows is its indented text, so the three lines
    // must keep this order. Bold() escapes the hyphens, so that the command can be copied from the
    // page into a shell.
    const auto example = [&](const QString& command, const QString& meaning) {
        line(QStringLiteral(".TP"));
        line(Bold(command));
        text(meaning);
    };

    line(
        QStringLiteral(".\\\" The program's manual page, written by make_cli_docs from the "
                       "options the program declares."));
    // The fields are the title, the section, the date, the source and the manual's name; the last
    // two are quoted because they contain spaces. The values are filled in by one call, which does
    // not search a value for further place markers.
    line(QStringLiteral(".TH %1 1 %2 \"%3 %4\" \"User Commands\"")
             .arg(kProgram.toUpper(), Roff(date), kProgram, QStringLiteral(EXTREMUM_VERSION)));
    line(QStringLiteral(".SH NAME"));
    // Tools that index manual pages expect this form, the name, an escaped hyphen between spaces,
    // and a short description, on a single line.
    line(Roff(kProgram) + QStringLiteral(" \\- ") +
         Roff(QStringLiteral("extremum search on a simulated plant by least-squares fitting")));

    // The three forms are the window, the single run and the series. The .br between them keeps
    // roff from filling them into one paragraph.
    line(QStringLiteral(".SH SYNOPSIS"));
    line(Bold(kProgram) + u' ' + u'[' + Italic(QStringLiteral("option")) + QStringLiteral("]..."));
    line(QStringLiteral(".br"));
    // The --run switch stands without brackets because it selects this form; the options after it
    // may be left out. Their values come from the declarations, so a new format shows up here
    // without an edit.
    line(Bold(kProgram) + u' ' + Bold(QStringLiteral("--run")) + u' ' +
         Optional(Option(options, "messages")) + u' ' + Optional(Option(options, "format")) + u' ' +
         Optional(Option(options, "output")) + u' ' + u'[' + Italic(QStringLiteral("option")) +
         QStringLiteral("]..."));
    line(QStringLiteral(".br"));
    // Tag() and not Optional(): the option selects this form, so it has no brackets, and its value
    // is shown with it.
    line(Bold(kProgram) + u' ' + Tag(Option(options, "sweep")) + u' ' +
         Optional(Option(options, "sweep-plot")) + u' ' + Optional(Option(options, "threads")) +
         u' ' + Optional(Option(options, "format")) + u' ' + Optional(Option(options, "output")) +
         u' ' + u'[' + Italic(QStringLiteral("option")) + QStringLiteral("]..."));

    line(QStringLiteral(".SH DESCRIPTION"));
    // Roff fills this line and the next into one sentence, which is why the text below starts with
    // a small letter and a verb.
    line(Bold(kProgram));
    text(QStringLiteral(
        "is a teaching program for control engineering. A simulated plant has one input x and "
        "one output q: a static characteristic u = A*x^2 + B*x + C followed by a third-order "
        "lag. The search runs in passes: each pass steps x and takes a sample of q per step, "
        "fits the parabola q = Q0 + Q1*x + Q2*x^2 to the pass's samples by least squares "
        "through the normal equations, and estimates the optimum x* = -Q1/(2*Q2), toward which "
        "the next pass steps."));
    line(QStringLiteral(".PP"));
    // The caption of the switch is Cyrillic and reaches the page as code points through Roff(). It
    // is spelled out here, so it has to follow the caption in the window.
    text(QStringLiteral(
        "Without --run the program opens its window: the start button runs the search and shows "
        "every sample in a table and three charts, the fit's matrices and coefficients, and, "
        "with the switch С сообщениями checked, a message box after the inversion and after "
        "each pass. The window also takes Qt's own options, such as -platform offscreen, "
        "-display and -style, which the help does not list."));
    line(QStringLiteral(".PP"));
    text(QStringLiteral(
        "With --run the program performs the same run as one press of the start button without "
        "a window and without a display, and prints it: as text, as one CSV row per sample, as "
        "one JSON object, or as a report to print (HTML or PDF). The settings apply to the "
        "window and to the run alike."));
    line(QStringLiteral(".PP"));
    text(QStringLiteral(
        "With --sweep the program makes a series of such runs, one for each value of one "
        "setting, on as many threads as the machine has cores, and prints one row per run in "
        "the order of the values; the rows do not depend on the number of threads."));

    line(QStringLiteral(".SH OPTIONS"));
    // The limit is the constant itself, put in before the text is escaped, so the page cannot name
    // another number.
    text(
        QStringLiteral(
            "Numbers are written with a point in C's form, with nothing around them (0.6, -.5, "
            "1e-3); a number that is not zero but would be held as zero is refused. A run of more "
            "than %1 samples in all is refused before it starts. The last of an option given twice "
            "wins, and every value given is checked.")
            .arg(kMaxRunSamples));
    // The entries keep the order of the declarations. An option may carry a longer text for the
    // page; without one, the page uses its help sentence.
    for (const DocumentedOption& option : options) {
        line(QStringLiteral(".TP"));
        line(Tag(option));
        line(Sentence(option.manual.isEmpty() ? option.description : option.manual));
    }

    line(QStringLiteral(".SH FILES"));
    line(QStringLiteral(".TP"));
    line(Italic(QStringLiteral("settings file")));
    text(QStringLiteral(
             "A settings file, read with --settings, holds one JSON object of at most %1 MiB. Its "
             "keys are the names of the options above, without dashes, and the switch of the "
             "message boxes; each takes the value its option takes, with the range and default "
             "given there. A key the program does not know, or a value of the wrong type, is "
             "refused.")
             .arg(kMaxSettingsFileMiB));
    // Indents the list of keys under the entry for the settings file. The .RE after the language
    // key ends it; without that, the rest of the page would stay indented.
    line(QStringLiteral(".RS"));
    // The keys of the file are the names in the settings' table, so a setting added to that table
    // appears here by itself.
    for (const SettingRow& row : SettingsTable()) {
        line(QStringLiteral(".TP"));
        line(Bold(QString::fromLatin1(row.name)));
        // The full stop is added without looking at the end of the help text, unlike in
        // Sentence(), so that text should come without one.
        text(SettingJsonForm(row.kind) + QStringLiteral(": ") + QString::fromUtf8(row.help) + u'.');
    }
    // The language gets an entry of its own after the loop over the table. Its names are put in
    // quotes here because they are strings in the JSON file.
    QStringList languages;
    for (const char* name : kLanguageNames) {
        languages << u'"' + QLatin1String(name) + u'"';
    }
    line(QStringLiteral(".TP"));
    line(Bold(QStringLiteral("language")));
    text(QStringLiteral("the string %1: the language, as --language gives it.")
             .arg(languages.join(QStringLiteral(" or "))));
    line(QStringLiteral(".RE"));
    // A plain .TP would start a new entry; .IP goes on with indented paragraphs under the entry
    // for the settings file.
    line(QStringLiteral(".IP"));
    text(QStringLiteral("For example:"));
    line(QStringLiteral(".IP"));
    // Between .EX and .EE roff does not fill lines, so the JSON stays on one line as given.
    line(QStringLiteral(".EX"));
    // The text still goes through Prose(). It has no sentence end to break at, and the \% put
    // before words such as 0.5], prints nothing.
    text(
        QStringLiteral("{\"plant\": [-1, 2, 0.5], \"lag\": \"off\", \"noise\": 0.01, "
                       "\"language\": \"en\"}"));
    line(QStringLiteral(".EE"));
    line(QStringLiteral(".TP"));
    line(Italic(QStringLiteral("report file")));
    text(QStringLiteral(
        "The file that --output names is written as follows. A new name, or an existing "
        "regular file: the report goes to a temporary file in the same folder, which replaces "
        "the file only once every byte is written and synced; an existing file keeps its "
        "permissions, and on any failure it stays as it was (a new name leaves no file). A "
        "character device, a FIFO or a socket: the report is written straight into it, as the "
        "shell's > writes, so /dev/null and /dev/stdout work and a device is never replaced by "
        "a file. A symbolic link is followed to what it points at. The first write that fails "
        "ends the run with exit status 1 and one line naming the file and the system's reason."));

    // The quotes make the two words one argument of the heading.
    line(QStringLiteral(".SH \"EXIT STATUS\""));
    for (const ExitStatusRow& status : ExitStatuses()) {
        const QString meaning = ExitStatusMeaning(status);
        line(QStringLiteral(".TP"));
        line(Bold(QString::number(status.status)));
        // The first letter is made a capital and a full stop is added where there is none. An
        // empty meaning does no harm to left() and mid().
        line(Sentence(meaning.left(1).toUpper() + meaning.mid(1)));
    }

    line(QStringLiteral(".SH EXAMPLES"));
    example(QStringLiteral("extremum"),
            QStringLiteral("Opens the window with the default settings."));
    example(QStringLiteral("extremum --run"),
            QStringLiteral("Prints the default run, which ends in a division by zero on its "
                           "second pass (exit status 3)."));
    example(QStringLiteral("extremum --run --format pdf --output report.pdf --noise 0.01"),
            QStringLiteral("Writes a handout of a run with a little measurement noise to "
                           "report.pdf, ready to print."));
    example(QStringLiteral("extremum --run --format csv --lag off --output samples.csv"),
            QStringLiteral("Writes every sample of a run of the plant without its lag as CSV "
                           "for a spreadsheet."));
    example(QStringLiteral("extremum --run --threshold -1000000 --fraction 0.03 --probe 1 "
                           "--samples 20 --time-limit 60"),
            QStringLiteral("A run whose estimates approach the plant's maximum at x = 1 and that "
                           "reaches its time limit (exit status 0)."));
    // The range reads first, last and step, so this makes ten runs. The gain in the text is worked
    // out from the command: 20 samples * 0.01 = 0.2 and 20 * 0.1 = 2. A change of the samples or
    // the range changes both figures.
    example(QStringLiteral("extremum --sweep fraction=0.01:0.1:0.01 --threshold -1000000 "
                           "--probe 1 --samples 20 --time-limit 60 --format csv"),
            QStringLiteral("One row per value of the fraction, 0.01 to 0.1 in steps of 0.01, so "
                           "that the gain per pass, samples times fraction, runs from 0.2 to 2: "
                           "how close the last x* comes to the top at x = 1, and the search "
                           "loss of each run."));
    // Seeds 1 to 50 in steps of 1 give the fifty runs that the text speaks of.
    example(QStringLiteral("extremum --sweep seed=1:50:1 --noise 0.01 --format pdf --output "
                           "seeds.pdf"),
            QStringLiteral("Fifty runs over the noise seeds: x* and its reported standard error "
                           "for each, their spread, and a plot of x* against the seed."));
    example(QStringLiteral("extremum --language en --settings lesson.json"),
            QStringLiteral("Opens the window in English with the settings of lesson.json."));

    line(QStringLiteral(".SH \"SEE ALSO\""));
    // With .BR the arguments alternate between bold and roman: the name is bold, the section and
    // the comma are not.
    line(QStringLiteral(".BR lp (1),"));
    // This line does not pass through Roff(), so its hyphen is escaped by hand.
    line(QStringLiteral(".BR xdg\\-open (1)"));
    line(QStringLiteral(".PP"));
    text(QStringLiteral(
        "The options and their ranges are also shown by extremum --help, in the program's "
        "language."));
    return page;
}

// A word the completion may write into its shell code unquoted.
bool ShellWord(const QString& word) {
    // The pattern is anchored at both ends and needs at least one character, so an empty word is
    // refused, as is one with a space, a quote, a dollar sign or a bar. The bar matters twice: it
    // separates the patterns of a case label and the two halves of a group in the script.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.,-]+$"));
    return plain.match(word).hasMatch();
}

// The alternatives of a case label: "--format | -format" (a word option also
// goes with one dash).
QString CaseLabel(const QStringList& names) {
    // The names h and help give -h | --help | -help. A one-letter name has a single form, since
    // its dashed form has one dash already.
    QStringList alternatives;
    for (const QString& name : names) {
        alternatives << Dashed(name);
        if (name.size() > 1) {
            alternatives << u'-' + name;
        }
    }
    return alternatives.join(QStringLiteral(" | "));
}

// Sorts the options in one pass and fills the script's template with the result. One part says
// what to offer after an option that takes a value, the other which option names are still to be
// offered.
QString Completion(const std::vector<DocumentedOption>& options) {
    QStringList groups;  // "names given|names offered" of an option given at most once
    QStringList always;  // the names of an option that may be given again
    QString valueCases;
    QStringList numberOptions;
    for (const DocumentedOption& option : options) {
        QStringList offered;
        for (const QString& name : option.names) {
            offered << Dashed(name);
        }
        // --settings may be given again, each file applying in turn.
        if (option.names.contains(QStringLiteral("settings"))) {
            // Appends the names one by one to the words that the script starts from, whatever has
            // been given before.
            always << offered;
        } else {
            // For the names h and help this gives '-h --help -help|-h --help': left of the bar the
            // spellings that count as given, right of it the names to offer. Removing the bars of
            // the case label leaves a single one to split at. The single quotes keep a group
            // together as one word of the shell's for loop.
            groups << u'\'' + QString(CaseLabel(option.names)).remove(QStringLiteral("| ")) + u'|' +
                          offered.join(u' ') + u'\'';
        }
        // A switch has no value to complete, so it gets no case, and the word after it is
        // completed as another option.
        if (option.valueName.isEmpty()) {
            continue;
        }
        QString action;
        // The file test comes first, so an option that takes a file offers file names even if it
        // also has fixed words.
        if (option.file) {
            action = option.fileSuffix.isEmpty()
                         ? QStringLiteral("_extremum_files")
                         : QStringLiteral("_extremum_files %1").arg(option.fileSuffix);
        } else if (!option.choices.isEmpty()) {
            // The words stand inside single quotes in the script, which holds because main() has
            // refused a word with a quote or a space in it.
            action = QStringLiteral("mapfile -t COMPREPLY < <(compgen -W '%1' -- \"$cur\")")
                         .arg(option.choices.join(u' '));
        } else {
            // Options with a free value are collected and share one case that offers nothing. The
            // continue keeps them from getting a case of their own below.
            numberOptions << option.names;
            continue;
        }
        // The label holds the spellings with one dash and with two, so the value is completed
        // after either.
        valueCases += QStringLiteral(
                          "        %1)\n"
                          "            %2\n"
                          "            return\n"
                          "            ;;\n")
                          .arg(CaseLabel(option.names), action);
    }
    // The four place markers are the value cases, the label of the options with a free value, the
    // words offered again and the groups. They are filled in one call, so the inserted text is not
    // searched for markers. The shell's own %% is safe in the template, because a marker needs a
    // digit after its percent sign. Bash splits words at the equals sign, so for --format=p the
    // option stands two words before the one being completed, and for --format= one word before
    // the sign.
    return QStringLiteral(
               "# bash completion for extremum                             -*- shell-script -*-\n"
               "# Written by make_cli_docs from the options the program declares.\n"
               "\n"
               "# File names for the word being completed, $cur: with a suffix ($1), the\n"
               "# files that have it and the folders; without one, every file.\n"
               "_extremum_files()\n"
               "{\n"
               "    if declare -F _filedir > /dev/null; then\n"
               "        _filedir ${1:+\"$1\"}\n"
               "    else\n"
               "        compopt -o filenames 2> /dev/null\n"
               "        if [[ -n ${1-} ]]; then\n"
               "            mapfile -t COMPREPLY < <(compgen -d -- \"$cur\"; compgen -f -X "
               "\"!*.$1\" -- \"$cur\")\n"
               "        else\n"
               "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
               "        fi\n"
               "    fi\n"
               "}\n"
               "\n"
               "_extremum()\n"
               "{\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} option='' joined=''\n"
               "    # \"--format=pdf\" comes as the words \"--format\", \"=\" and \"pdf\".\n"
               "    if [[ $cur == = ]] && ((COMP_CWORD >= 2)); then\n"
               "        option=${COMP_WORDS[COMP_CWORD - 1]}\n"
               "        cur=\n"
               "        joined=1\n"
               "    elif ((COMP_CWORD >= 3)) && [[ ${COMP_WORDS[COMP_CWORD - 1]} == = ]]; then\n"
               "        option=${COMP_WORDS[COMP_CWORD - 2]}\n"
               "        joined=1\n"
               "    elif ((COMP_CWORD >= 1)); then\n"
               "        option=${COMP_WORDS[COMP_CWORD - 1]}\n"
               "    fi\n"
               "    case $option in\n"
               "%1"
               "        %2)\n"
               "            # A number: nothing to offer.\n"
               "            COMPREPLY=()\n"
               "            return\n"
               "            ;;\n"
               "    esac\n"
               "    if [[ -n $joined ]]; then\n"
               "        # After \"--run=\": no value to offer.\n"
               "        COMPREPLY=()\n"
               "        return\n"
               "    fi\n"
               "    # The options not given yet, and those that may be given again.\n"
               "    local -A given=()\n"
               "    local i group name used words=(%3)\n"
               "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
               "        [[ -z ${COMP_WORDS[i]} ]] || given[\"${COMP_WORDS[i]}\"]=1\n"
               "    done\n"
               "    for group in %4; do\n"
               "        used=\n"
               "        for name in ${group%%|*}; do\n"
               "            [[ -n ${given[$name]-} ]] && used=1\n"
               "        done\n"
               "        [[ -n $used ]] || words+=(${group#*|})\n"
               "    done\n"
               "    mapfile -t COMPREPLY < <(compgen -W \"${words[*]}\" -- \"$cur\")\n"
               "}\n"
               "complete -F _extremum extremum\n"
               "\n"
               "# ex: filetype=sh\n")
        .arg(valueCases, CaseLabel(numberOptions), always.join(u' '), groups.join(u' '));
}

// QSaveFile writes to a temporary file and puts it in place on commit(), so a failure leaves an
// earlier file of that name as it was.
bool Write(const QString& path, const QString& text) {
    QSaveFile file(path);
    // The order matters: commit() is reached only when the file opened and the write was accepted,
    // and it reports errors that show up as late as the final step.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "make_cli_docs: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name counts as one, so 4 means three arguments. Status 2 is for a wrong
    // call, 1 for a failure in the work itself.
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_cli_docs DATE MANUAL_PAGE COMPLETION\n");
        return 2;
    }
    // The list is taken once and passed to both writers, so the page and the completion describe
    // the same options. It also has to outlive the references that Option() returns.
    const std::vector<DocumentedOption> options = DocumentedOptions();
    for (const DocumentedOption& option : options) {
        // Names and choices go into the shell code unquoted or in quotes that are not escaped. The
        // check covers all the options before either file is written, so a bad word stops the
        // build with both files untouched.
        for (const QString& word : option.names + option.choices) {
            if (!ShellWord(word)) {
                std::fprintf(stderr, "make_cli_docs: '%s' is no plain word for the shell\n",
                             qPrintable(word));
                return 1;
            }
        }
    }
    // The completion is neither built nor written if the page could not be written. The paths are
    // decoded in the system's encoding; the date is plain digits and hyphens, for which Latin-1 is
    // enough.
    const bool written =
        Write(QString::fromLocal8Bit(argv[2]), ManualPage(QString::fromLatin1(argv[1]), options)) &&
        Write(QString::fromLocal8Bit(argv[3]), Completion(options));
    return written ? 0 : 1;
}
