// The run's settings as the command line, a settings file and the window give
// them: each constant of the plant and of the run under its option name, read
// with '.' as the decimal separator through the program's own number text, and
// checked. One table holds every setting: its name (the option and the settings
// file's key), its caption, its kind, its help, its unit, its range and where
// it lives in RunSettings; its default is what RunSettings{} holds, and its
// value form is its kind's. The help, the manual page, the completion, the
// dialog, the reports, the JSON of a run and the parsing all go through that
// table: a new setting is one row of it and one member of RunSettings.
//
//   RunSettings s;
//   ApplySetting(s, "plant", "-1,2,0.5")   -> "" (u = -x^2 + 2x + 0.5)
//   ApplySetting(s, "probe", "1e")         -> "--probe: a number from -1000000 to 1000000, not
//   '1e'"
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "core/plant.h"

// The switch С сообщениями (the boxes after the inversion and after each pass)
// starts checked in the window; a run without a window goes without boxes
// unless --messages or the settings file asks for them.
inline constexpr bool kWindowMessagesDefault = true;
inline constexpr bool kRunMessagesDefault = false;

// Samples per pass of the program's table (its data rows).
inline constexpr int kDefaultSamplesPerPass = 10;

// The method a run searches by: the fit of a parabola to each pass's samples,
// or the sinusoidal search signal (core/perturbation/perturbation_run.h).
enum class SearchMethod { Fit, Perturbation };

// How the fit method solves each pass's least squares for the x* it steps
// toward: the Jordan inversion of the normal matrix, or the sound QR solution
// in a centred basis (core/fit/fit_stats.h).
enum class Solver { Jordan, Qr };

// The extremum the perturbation method seeks.
enum class Extremum { Max, Min };

// The settings of the perturbation method. The defaults suit the default plant
// (u = -x^2 + 2x + 1, A = -1, time per sample 0.5, q two samples behind u):
// the averaged estimate converges at the rate lambda = gain * amplitude * |A|
// = 0.05 per unit of time, well below the high-pass cutoff 0.2, itself well
// below the frequency 1 (some 12.6 samples per period); the phase 1 takes back
// the lag's delay of 1 unit of time at that frequency. From 0.5, x-hat comes
// within 0.01 of the top at 1 in some 85 units of time (170 samples), and at
// t = 100 stands at 0.9959, as 1 - 0.5 e^(-0.05 t) says (0.9966).
struct PerturbationSettings {
    double amplitude = 0.1;  // a: x = x-hat + a sin(omega t)
    double frequency = 1.0;  // omega, radians per unit of time
    double gain = 0.5;       // k_i of the integrator
    double highpass = 0.2;   // omega_h, the high-pass filter's cutoff
    double lowpass = 0.0;    // omega_l, the low-pass filter's cutoff; 0 for none
    double phase = 1.0;      // phi: the product is eta * sin(omega t - phi)
    Extremum seek = Extremum::Max;

    friend bool operator==(const PerturbationSettings&, const PerturbationSettings&) = default;
};

// The constants of a run and of its plant; RunSettings{} holds the defaults.
struct RunSettings {
    double startX = 0.5;
    // x moves only toward an estimate at least this far above it. Held at
    // extended precision, above the double nearest 0.015.
    long double threshold = 0.015L;
    double probe = 0.6;          // added to the first pass's step
    double fraction = 0.5;       // x grows by fraction * s per sample
    double timePerSample = 0.5;  // added to t after each sample
    double timeLimit = 5.0;      // a pass starts only while t <= the limit
    int samplesPerPass = kDefaultSamplesPerPass;
    int pauseMs = 2;
    // In the window, the wait after each sample, so that a class sees the
    // samples arrive one by one; 0 runs at once. A run without a window ignores it.
    int paceMs = 0;
    bool messages = kWindowMessagesDefault;  // the boxes after the inversion and after each pass
    PlantSettings plant;
    // The measured q is the plant's output plus noise * ε, ε from the seed's
    // stream (core/noise.h); noise 0 measures exactly.
    double noise = 0.0;
    std::uint64_t seed = 1;
    SearchMethod method = SearchMethod::Fit;
    Solver solver = Solver::Jordan;
    PerturbationSettings perturbation;
    // In a comparison of the methods, an estimate has settled once it stays
    // this close to x_opt.
    double settleTolerance = 0.05;
    // The lab work: the variant (0 for none; core/variant.h says what it
    // fixes), and who ran it, for the protocol's head; no number of the run
    // depends on the student or the group.
    int variant = 0;
    QString student;
    QString group;

    friend bool operator==(const RunSettings&, const RunSettings&) = default;
};

// A pass of fewer samples than the fit's three coefficients cannot be fitted.
inline constexpr int kMinSamplesPerPass = 3;

// A run may take at most this many samples in all.
inline constexpr long long kMaxRunSamples = 100000;

// The largest protocol a run of the settings can make, its page or its paper:
// no sample takes 2 KiB in its data and its table together, and the pictures
// and the rest take less than 16 MiB.
inline constexpr long long kMaxProtocolMiB = kMaxRunSamples * 2048 / (1024 * 1024) + 16;

// What a setting holds, and so how it is written, read and checked.
enum class SettingKind {
    Real,          // a number from min to max, kept as a double
    ExtendedReal,  // the same, kept at extended precision
    PositiveReal,  // a number above min, up to max
    Whole,         // a whole number from min to max
    Plant,         // three numbers A,B,C, each from min to max
    Lag,           // four numbers D3,D2,D1,D0, each from min to max, D3 not 0; or off
    Switch,        // on or off: true or false in a settings file
    Choice,        // one of the row's words: "fit" or "perturbation"
    Text,          // free text of at most max characters, none of them a control or bidi one
};

// A setting's value: a number (Real, ExtendedReal, PositiveReal, Whole), the
// numbers of a list (Plant; Lag, none for off), a switch's state, the word
// of a choice or a text.
using SettingValue = std::variant<long double, std::vector<double>, bool, QString>;

// One word a Choice takes, and what the window and the reports show for it.
struct ChoiceWord {
    const char* word;  // on the command line and in a settings file: "perturbation"
    const char* shown;  // untranslated, Russian, in "SettingCaptions": "поисковым сигналом"
};

// What a setting is for: every run, or one method's runs only, or the
// comparison of the methods. A report of one method's run lists the settings
// of every run and of its method, and the others only where they differ from
// their defaults, the messages switch aside (ReportedSettingRows()).
// The lab work's settings (variant, student, group) are listed only when set.
enum class SettingUse { Every, Fit, Perturbation, Comparison, Lab };

struct SettingRow {
    const char* name;  // the option name and the settings file's key
    // What the window and the reports call it; untranslated, Russian, in the
    // "SettingCaptions" context; SettingCaption() adds the unit.
    const char* caption;
    SettingKind kind;
    const char* help;  // untranslated, in the "Settings" context; SettingHelp() completes it
    const char* unit;  // of the value, or nullptr; untranslated, in "SettingCaptions"
    double min;        // the range of the value, of each number of a list
    double max;
    SettingValue (*read)(const RunSettings&);
    void (*write)(RunSettings&, const SettingValue&);  // the value is within range
    const char* rangeNote = nullptr;                   // why the range is what it is; untranslated
    // How a run is shown, not what it computes (the pace, the pause): the
    // teacher's own, kept when an exercise's settings are loaded.
    bool presentation = false;
    std::span<const ChoiceWord> choices = {};  // a Choice's words, the default's first
    SettingUse use = SettingUse::Every;
    // A setting the program added around the described run (its default is
    // the described behaviour): a report lists it only where it differs from
    // its default, so that the default run's reports stay as they were.
    bool listedWhenChanged = false;
};

// Every setting, in the order the help and the reports list them. A Switch is
// no option with a value: the window has its check box, --run the flag
// --messages; SettingNames(), DescribeSettings() and ChangedSettingRows() leave
// it out, the settings file and SettingsToJson() have it.
std::span<const SettingRow> SettingsTable();

// The row named `name`; nullptr for none.
const SettingRow* FindSetting(const QString& name);

// The names of the options that take a value, in the table's order.
QStringList SettingNames();

// The help of one option: its meaning, value form, range and default.
QString SettingHelp(const QString& name);

// ---- The value form of each kind of setting ----

// The names of the numbers of a list, in order: "A", "B", "C" for the plant,
// "D3", "D2", "D1", "D0" for the lag; empty for a setting of one value.
QStringList SettingParts(SettingKind kind);

// The word that stands for the value in a synopsis: "number", "integer";
// empty for a list (its parts stand for it) and a switch.
QString SettingValueWord(SettingKind kind);

// What a settings file holds under a key of this kind, in English:
// "a number", "an array of three numbers [A, B, C]", ...
QString SettingJsonForm(SettingKind kind);

// ---- The settings as the window and the reports show them ----

struct NumberFormat;

// The caption in the installed language, with the unit: "Пауза после прохода, мс".
QString SettingCaption(const SettingRow& row);

// The numbers of a setting, each in `format` and reading back to the value
// held: one for a number, one per part of a list, none for no lag.
QStringList SettingNumberTexts(const SettingRow& row, const RunSettings& settings,
                               const NumberFormat& format);

// The value as a report shows it: numbers in `format`, a list as "-1; 2; 1",
// "без инерционного звена" for no lag, "да" or "нет" for a switch.
QString SettingShownValue(const SettingRow& row, const RunSettings& settings,
                          const NumberFormat& format);

// `settings` with the presentation settings of `kept` (the rows marked
// presentation): an exercise's settings as the teacher shows them.
//   KeepPresentation(fromFile, window) -> fromFile with the window's pace and pause
RunSettings KeepPresentation(RunSettings settings, const RunSettings& kept);

// The rows of the settings that differ from the defaults, in the table's
// order, the switch left out; empty for the defaults. With a variant the
// settings it fixes are measured against the variant's, so that only the
// variant itself and what was changed after it count.
std::vector<const SettingRow*> ChangedSettingRows(const RunSettings& settings);
// The same against the settings `base`.
std::vector<const SettingRow*> ChangedSettingRows(const RunSettings& settings,
                                                  const RunSettings& base);

// ---- The lab work's variants (the rule: core/variant.h) ----

// Sets the variant `n` in `settings`: its number and everything it fixes
// (plant, lag, drift, start x, noise, seed); the other settings stay. With 0
// the variant goes and the settings stay as they are.
void ApplyVariant(RunSettings& settings, int n);

// The lab's settings of variant `n`: the defaults with the variant applied;
// the defaults for 0.
RunSettings VariantBase(int n);

// Whether a run is a lab work's, with a protocol's head in its reports: a
// variant, a student or a group is set.
bool IsLabWork(const RunSettings& settings);

// The settings that differ from what the run's variant prescribes, in the
// table's order, leaving out the variant, student and group themselves and
// what only changes how a run is shown (pace, pause, messages) and what no
// number of a run of the settings' method depends on (the search signal's
// amplitude in a fit run): the changes made after the variant. Empty without
// a variant.
std::vector<const SettingRow*> ChangedAfterVariant(const RunSettings& settings);

// Whether a number of a run by `method` depends on the setting of `row`: not
// one that only changes how the run is shown, not the messages switch, not
// the lab's own (variant, student, group), and not the other method's.
bool ChangesRunNumbers(const SettingRow& row, SearchMethod method);

// The rows a report of a run of `settings.method` lists, in the table's order:
// those of every run and of that method, and the others where they differ from
// their defaults. A default run of the fit method lists just the rows that
// were there before the perturbation method came.
std::vector<const SettingRow*> ReportedSettingRows(const RunSettings& settings);

// The words a Choice takes, as the command line writes them: {"fit", "perturbation"}.
QStringList SettingChoiceWords(const SettingRow& row);

// What the settings dialog says under a setting's fields: its meaning, the
// range of its numbers in `format` and its default.
QString SettingHelpShown(const SettingRow& row, const NumberFormat& format);

// One number of a setting as the user types it in the window: the user's
// decimal separator or '.', no thousands separator, spaces around it allowed.
// `part` is the number's place in a list (0 for a setting of one value).
// Returns the number in C's form, as ApplySetting() takes it; or none, with
// `refused` set to the line that says what the field takes, with the
// decimal separators it takes where the text holds a thousands separator.
std::optional<QString> ReadShownNumber(const SettingRow& row, int part, const QString& text,
                                       const NumberFormat& format, QString& refused);

// Sets option `name` from `value`; returns an empty text, or one line that names
// the option, the accepted form and range, and the value given (cut short).
// A number is the whole text of a number in C's form: an optional sign,
// digits with an optional point and fraction, an optional exponent ("1e5",
// "-.5", "+2."); no spaces, no hexadecimal, no inf or nan. A number that is
// not zero but would be held as zero is refused.
QString ApplySetting(RunSettings& settings, const QString& name, const QString& value);

// The language of the program's texts: its own Russian, or English.
enum class Language { Russian, English };

// "ru" and "en", as --language and the settings files' "language" name them.
inline constexpr const char* kLanguageNames[] = {"ru", "en"};
std::optional<Language> LanguageByName(const QString& name);
QString LanguageName(Language language);

// Words as alternatives: "text, csv, json, html or pdf"; "ru or en".
QString Alternatives(std::span<const char* const> words);

// The line that refuses `found` (already quoted and cut short) as a language.
QString RefuseLanguage(const QString& found);

// Applies a settings file: a JSON object whose keys are option names and whose
// values are numbers, arrays of numbers for "plant" and "lag" (the string "off"
// for no lag), true or false for "messages", "ru" or "en" for "language".
// Returns an empty text or one line saying what is wrong; a value of the wrong
// type is named by its type. The language is no setting of the run: it goes to
// `language` when given, and is only checked otherwise.
QString ApplySettingsJson(RunSettings& settings, const QByteArray& json,
                          Language* language = nullptr);

// The number of samples a run of the settings' method would take, counting no
// further than `cap` + 1: the fit method's whole passes, or the perturbation
// method's one sample per time step while t is not above the time limit.
long long CountRunSamples(const RunSettings& settings, long long cap = kMaxRunSamples);

// Empty when the run is within kMaxRunSamples, else the line that refuses it.
QString CheckRunSize(const RunSettings& settings);
// The same line as the window says it, naming the settings by their captions.
QString CheckRunSizeShown(const RunSettings& settings);

// (option name, value) for every option with a value that a report of the run
// lists (ReportedSettingRows()), values as the command line writes them:
// numbers in the general text where that reads back to the value held, else in
// the shortest text that does; applied again, they give the same settings.
std::vector<std::pair<QString, QString>> DescribeSettings(const RunSettings& settings);

// Every setting by its name, numbers as JSON numbers, a choice as its word:
// what a settings file holds.
QJsonObject SettingsToJson(const RunSettings& settings);

// The same, of the settings that a report of the run lists (ReportedSettingRows(),
// with the switch): what the JSON of a run holds.
QJsonObject ReportedSettingsToJson(const RunSettings& settings);
