/*
 * Turns settings between text, JSON and the fields of RunSettings, driven by one table whose rows
 * carry a name, a kind, a range and a pair of read and write functions. Text is checked by kind
 * and range before a row's write function stores it, and JSON values are first turned into the
 * same text, so both routes share their rules; a switch alone goes in directly. The way back reads
 * a row and writes text that reads back to the held number. The same rows serve help texts,
 * captions, reports and comparisons with the defaults or a lab variant. A variant overwrites other
 * settings, so it has to be applied before them.
 */
#include "core/settings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "core/extended.h"
#include "core/number_text.h"
#include "core/settings_file.h"
#include "core/shown_text.h"
#include "core/variant.h"

namespace {

// Shared by the rows for real values that have no narrower limit of their own; rows that take
// negative values use it negated as their minimum.
constexpr double kRealLimit = 1e6;
// Values are read and written with '.' whatever the user's locale.
const NumberFormat kPoint;

// The context of the settings' texts in the catalogues.
struct Settings {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// A text of the table, marked with QT_TRANSLATE_NOOP("Settings", ...).
QString Tr(const char* text) {
    // QT_TRANSLATE_NOOP only marks a literal for the catalogues. The lookup happens here at each
    // call, so the table can be built before a translator is installed.
    return Settings::tr(text);
}

// The member pointer is a template argument, so each instance is a plain function that can stand
// in a row of the table. Widening a double to long double is exact, so nothing is lost on the way
// out.
template <double RunSettings::*Field>
SettingValue ReadDouble(const RunSettings& s) {
    return static_cast<long double>(s.*Field);
}

// The value must hold a long double, the alternative ReadValue gives for the number kinds;
// std::get throws on another one. The rounding to double happens here and not while the text is
// read, which is why the checks of ReadValue look ahead to the rounded value.
template <double RunSettings::*Field>
void WriteDouble(RunSettings& s, const SettingValue& v) {
    s.*Field = Store(Ext(std::get<long double>(v)));
}

// A counterpart of ReadDouble for int fields: all numbers travel as long double, so the checks and
// the writers of text need one numeric type only.
template <int RunSettings::*Field>
SettingValue ReadInt(const RunSettings& s) {
    return static_cast<long double>(s.*Field);
}

// The cast would cut off a fraction and needs a value that fits an int. ReadValue sees to both for
// a Whole row, by its comparison with std::floor and by the row's range.
template <int RunSettings::*Field>
void WriteInt(RunSettings& s, const SettingValue& v) {
    s.*Field = static_cast<int>(std::get<long double>(v));
}

// The captions' context: Russian sources, as the window's own texts.
struct SettingCaptions {
    Q_DECLARE_TR_FUNCTIONS(SettingCaptions)
};

// A pointer to a member of RunSettings cannot name a field inside its perturbation member, so the
// nested structure has this reader and the writer below for itself.
template <double PerturbationSettings::*Field>
SettingValue ReadPerturbation(const RunSettings& s) {
    return static_cast<long double>(s.perturbation.*Field);
}

// Rounds to double as WriteDouble does, one level further down in the settings.
template <double PerturbationSettings::*Field>
void WritePerturbation(RunSettings& s, const SettingValue& v) {
    s.perturbation.*Field = Store(Ext(std::get<long double>(v)));
}

// A choice's value is its word; the enumeration's order is the words' order.
template <typename Enum>
SettingValue ReadChoice(std::span<const ChoiceWord> words, Enum value) {
    // The enumerator is used as an index without a check, so the enumeration has to count from 0
    // without gaps and have no more values than there are words.
    return QString::fromLatin1(words[static_cast<size_t>(value)].word);
}

// The inverse of ReadChoice: the position of the matching word becomes the enumerator. For
// "perturbation" in kMethodWords the loop stops at i = 1 and gives the enumerator whose value is
// 1. The comparison is exact, case included.
template <typename Enum>
Enum WriteChoice(std::span<const ChoiceWord> words, const SettingValue& v) {
    const QString& word = std::get<QString>(v);
    for (size_t i = 0; i < words.size(); ++i) {
        if (word == QLatin1String(words[i].word)) {
            return static_cast<Enum>(i);
        }
    }
    return static_cast<Enum>(0);  // the value is one of the words
}

// The first text of each entry is the fixed word of the command line and of settings files; the
// second is only shown, and is translated. Swapping two entries would tie each word to the other
// enumerator, so a new method goes at the position its enumerator has.
constexpr ChoiceWord kMethodWords[] = {
    {"fit", QT_TRANSLATE_NOOP("SettingCaptions", "по параболе")},
    {"perturbation", QT_TRANSLATE_NOOP("SettingCaptions", "поисковым сигналом")},
};

constexpr ChoiceWord kSolverWords[] = {
    {"jordan", QT_TRANSLATE_NOOP("SettingCaptions", "обращение по Жордану")},
    {"qr", QT_TRANSLATE_NOOP("SettingCaptions", "QR-разложение")},
};

constexpr ChoiceWord kIntegrationWords[] = {
    {"euler", QT_TRANSLATE_NOOP("SettingCaptions", "явным методом Эйлера")},
    {"exact", QT_TRANSLATE_NOOP("SettingCaptions", "точно, вход постоянен на шаге")},
};

constexpr ChoiceWord kSeekWords[] = {
    {"max", QT_TRANSLATE_NOOP("SettingCaptions", "максимум")},
    {"min", QT_TRANSLATE_NOOP("SettingCaptions", "минимум")},
};

// The perturbation method's cutoffs and frequency stay below this: the
// search signal and the filters need several samples per period.
constexpr double kFrequencyLimit = 1e4;

// The longest name of a student or a group: a line of the protocol's head.
constexpr double kLabTextLimit = 60;

// The order of the rows is the order in which settings are listed and described. A name is both
// the option and the JSON key, and has to be unique because FindSetting stops at the first match.
// The read and write functions of a row must agree on the alternative of SettingValue that belongs
// to its kind, since ValueText, JsonValue and the writers fetch it with std::get. The minimum and
// maximum are limits of the value for numbers, of each member for lists, and the maximum is a
// count of characters for texts; choices go by their words instead.
const SettingRow kSettings[] = {
    // The variant comes first: the settings after it, in a description of a
    // run as in the table, change what it fixed.
    {.name = "variant",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Вариант"),
     .kind = SettingKind::Whole,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "the lab work's variant: fixes the plant, the start x, the noise "
                               "and its seed (the lab sheet has the rule); 0 for none; settings "
                               "given after it change what it fixed"),
     .unit = nullptr,
     .min = 0,
     .max = kMaxVariant,
     .read = ReadInt<&RunSettings::variant>,
     .write =
         [](RunSettings& s, const SettingValue& v) {
             // More than one field changes here: for a variant in range the plant, the start x,
             // the noise and the seed are overwritten too. Writing this row after one of those
             // would undo it.
             ApplyVariant(s, static_cast<int>(std::get<long double>(v)));
         },
     .use = SettingUse::Lab},
    {.name = "student",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Студент"),
     .kind = SettingKind::Text,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "who did the lab work, for the protocol's head; changes no number "
                               "of the run"),
     .unit = nullptr,
     .min = 0,
     .max = kLabTextLimit,
     .read = [](const RunSettings& s) -> SettingValue { return s.student; },
     .write = [](RunSettings& s, const SettingValue& v) { s.student = std::get<QString>(v); },
     .presentation = true,  // kept when an exercise is opened
     .use = SettingUse::Lab},
    {.name = "group",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Группа"),
     .kind = SettingKind::Text,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "the student's group, for the protocol's head; changes no number "
                               "of the run"),
     .unit = nullptr,
     .min = 0,
     .max = kLabTextLimit,
     .read = [](const RunSettings& s) -> SettingValue { return s.group; },
     .write = [](RunSettings& s, const SettingValue& v) { s.group = std::get<QString>(v); },
     .presentation = true,  // kept when an exercise is opened
     .use = SettingUse::Lab},
    {.name = "start-x",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Начальное x"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings", "x at the start of the run"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::startX>,
     .write = WriteDouble<&RunSettings::startX>},
    {.name = "probe",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Пробный шаг"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings", "added to the first pass's step"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::probe>,
     .write = WriteDouble<&RunSettings::probe>,
     .use = SettingUse::Fit},
    {.name = "threshold",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Порог"),
     .kind = SettingKind::ExtendedReal,
     .help = QT_TRANSLATE_NOOP(
         "Settings", "forward threshold: x moves toward x* only when x* - x is not below it"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = [](const RunSettings& s) -> SettingValue { return s.threshold; },
     .write = [](RunSettings& s, const SettingValue& v) { s.threshold = std::get<long double>(v); },
     .use = SettingUse::Fit},
    {.name = "fraction",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Доля шага"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings", "x grows by this share of the step with each sample"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::fraction>,
     .write = WriteDouble<&RunSettings::fraction>,
     .use = SettingUse::Fit},
    {.name = "time-step",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Шаг по времени"),
     .kind = SettingKind::PositiveReal,
     .help = QT_TRANSLATE_NOOP("Settings", "time per sample, also the plant's integration step"),
     .unit = nullptr,
     .min = 0.0,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::timePerSample>,
     .write = WriteDouble<&RunSettings::timePerSample>},
    {.name = "time-limit",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Предел времени"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings", "a pass starts only while t is not above it"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::timeLimit>,
     .write = WriteDouble<&RunSettings::timeLimit>},
    {.name = "samples",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Отсчётов за проход"),
     .kind = SettingKind::Whole,
     .help = QT_TRANSLATE_NOOP("Settings", "samples per pass (rows of the table)"),
     .unit = nullptr,
     .min = kMinSamplesPerPass,
     .max = 10000,
     .read = ReadInt<&RunSettings::samplesPerPass>,
     .write = WriteInt<&RunSettings::samplesPerPass>,
     .rangeNote =
         QT_TRANSLATE_NOOP("Settings", "a pass needs at least 3 samples for 3 coefficients"),
     .use = SettingUse::Fit},
    {.name = "pause-ms",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Пауза после прохода"),
     .kind = SettingKind::Whole,
     .help = QT_TRANSLATE_NOOP("Settings", "pause after each pass, in milliseconds"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "мс"),
     .min = 0,
     .max = 10000,
     .read = ReadInt<&RunSettings::pauseMs>,
     .write = WriteInt<&RunSettings::pauseMs>,
     .presentation = true,
     .use = SettingUse::Fit},
    {.name = "pace-ms",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Темп показа"),
     .kind = SettingKind::Whole,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "in the window, the wait after each sample, so that a class sees "
                               "the samples arrive one by one (Esc stops the run); a run without "
                               "a window ignores it"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "мс"),
     .min = 0,
     .max = 5000,
     .read = ReadInt<&RunSettings::paceMs>,
     .write = WriteInt<&RunSettings::paceMs>,
     .presentation = true},
    {.name = "plant",
     .caption =
         QT_TRANSLATE_NOOP("SettingCaptions", "Статическая характеристика u = A·x² + B·x + C"),
     .kind = SettingKind::Plant,
     .help = QT_TRANSLATE_NOOP("Settings", "static characteristic u = A*x^2 + B*x + C"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = [](const RunSettings& s) -> SettingValue {
         // The order A, B, C is relied on by the write function below, by the names in kKindForms
         // and by the text form "A,B,C".
         return std::vector<double>{s.plant.a, s.plant.b, s.plant.c};
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             // Three elements are needed, as the indexing is unchecked. ReadValue gives this by
             // asking ReadList for exactly three numbers.
             const auto& abc = std::get<std::vector<double>>(v);
             s.plant.a = abc[0];
             s.plant.b = abc[1];
             s.plant.c = abc[2];
         }},
    {.name = "lag",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Инерционное звено"),
     .kind = SettingKind::Lag,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "the lag after the static characteristic: D3*q''' + D2*q'' + "
                               "D1*q' + D0*q = u; without it q = u"),
     .unit = nullptr,
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = [](const RunSettings& s) -> SettingValue {
         // An empty list stands for a plant without a lag, and ValueText and JsonValue write it as
         // "off". The constants still held in the settings are hidden by this, so two settings
         // with the lag off compare as equal whatever their constants.
         if (!s.plant.lag) {
             return std::vector<double>{};
         }
         return std::vector<double>{s.plant.d3, s.plant.d2, s.plant.d1, s.plant.d0};
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             const auto& d = std::get<std::vector<double>>(v);
             // The flag follows from the list alone: empty switches the lag off and leaves the
             // four constants untouched. A list that is not empty must have four elements, which
             // ReadValue ensures.
             s.plant.lag = !d.empty();
             if (s.plant.lag) {
                 s.plant.d3 = d[0];
                 s.plant.d2 = d[1];
                 s.plant.d1 = d[2];
                 s.plant.d0 = d[3];
             }
         }},
    {.name = "integration",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Интегрирование инерционного звена"),
     .kind = SettingKind::Choice,
     .help = QT_TRANSLATE_NOOP(
         "Settings",
         "how the lag advances over a time step: euler, the explicit Euler step; exact, the "
         "lag's own solution with the input held over the step"),
     .unit = nullptr,
     .min = 0,
     .max = 1,
     .read = [](const RunSettings& s) -> SettingValue {
         // The integration is a field of the plant, and a pointer to a member of RunSettings does
         // not reach it, so this row has its own functions.
         return ReadChoice(kIntegrationWords, s.plant.integration);
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             s.plant.integration = WriteChoice<Integration>(kIntegrationWords, v);
         },
     .choices = kIntegrationWords,
     .listedWhenChanged = true},
    {.name = "drift",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Дрейф экстремума"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "the characteristic moves along x at this speed: u = A*(x - v*t)^2 "
                               "+ B*(x - v*t) + C, its top at -B/(2A) + v*t"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "ед. x на ед. времени"),
     .min = -kRealLimit,
     .max = kRealLimit,
     .read = [](const RunSettings& s) -> SettingValue {
         return static_cast<long double>(s.plant.drift);
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             s.plant.drift = static_cast<double>(std::get<long double>(v));
         }},
    {.name = "noise",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Шум измерения σ"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "the measured q is the plant's q plus this times a random number, "
                               "about normal with mean 0 and variance 1"),
     .unit = nullptr,
     .min = 0.0,
     .max = kRealLimit,
     .read = ReadDouble<&RunSettings::noise>,
     .write = WriteDouble<&RunSettings::noise>},
    {.name = "seed",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Начальное число генератора"),
     .kind = SettingKind::Whole,
     .help =
         QT_TRANSLATE_NOOP("Settings", "the seed of the noise: the same seed gives the same run"),
     .unit = nullptr,
     .min = 0,
     .max = 2147483647.0,
     .read = [](const RunSettings& s) -> SettingValue { return static_cast<long double>(s.seed); },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             // A seed read through this row is a whole number from 0 to 2147483647, so the
             // conversion to an unsigned type meets no negative value or fraction. The same upper
             // limit lets JsonValue cast the seed to int.
             s.seed = static_cast<std::uint64_t>(std::get<long double>(v));
         }},
    {.name = "method",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Метод поиска"),
     .kind = SettingKind::Choice,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "how the run searches: fit, a parabola fitted to each pass's "
                               "samples; perturbation, a sinusoidal search signal, synchronous "
                               "detection and an integrator"),
     .unit = nullptr,
     .min = 0,
     .max = 1,
     .read = [](const RunSettings& s) -> SettingValue {
         return ReadChoice(kMethodWords, s.method);
     },
     .write = [](RunSettings& s,
                 const SettingValue& v) { s.method = WriteChoice<SearchMethod>(kMethodWords, v); },
     .choices = kMethodWords,
     .use = SettingUse::Perturbation},
    {.name = "amplitude",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Амплитуда поискового сигнала"),
     .kind = SettingKind::PositiveReal,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: a, the input is x = x-hat + a*sin(omega*t); "
                               "the search signal costs about |A|*a^2/2 of the output"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "ед. x"),
     .min = 0.0,
     .max = kRealLimit,
     .read = ReadPerturbation<&PerturbationSettings::amplitude>,
     .write = WritePerturbation<&PerturbationSettings::amplitude>,
     .use = SettingUse::Perturbation},
    {.name = "frequency",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Частота поискового сигнала"),
     .kind = SettingKind::PositiveReal,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: omega of the search signal; keep many "
                               "samples per period, omega*time-step well below pi"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "рад на ед. времени"),
     .min = 0.0,
     .max = kFrequencyLimit,
     .read = ReadPerturbation<&PerturbationSettings::frequency>,
     .write = WritePerturbation<&PerturbationSettings::frequency>,
     .use = SettingUse::Perturbation},
    {.name = "gain",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Коэффициент усиления интегратора"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP(
         "Settings",
         "perturbation method: k_i, x-hat moves by k_i*time-step*xi per sample; x-hat "
         "converges at the rate k_i*a*|A|, to be kept well below the high-pass cutoff (the "
         "defaults give 0.05 against 0.2); far too large a gain makes the run unstable"),
     .unit = nullptr,
     .min = 0.0,
     .max = kRealLimit,
     .read = ReadPerturbation<&PerturbationSettings::gain>,
     .write = WritePerturbation<&PerturbationSettings::gain>,
     .use = SettingUse::Perturbation},
    {.name = "highpass",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Частота среза ФВЧ"),
     .kind = SettingKind::PositiveReal,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: omega_h, the cutoff of the high-pass filter "
                               "that takes the mean out of q; well below the frequency"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "рад на ед. времени"),
     .min = 0.0,
     .max = kFrequencyLimit,
     .read = ReadPerturbation<&PerturbationSettings::highpass>,
     .write = WritePerturbation<&PerturbationSettings::highpass>,
     .use = SettingUse::Perturbation},
    {.name = "lowpass",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Частота среза ФНЧ"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: omega_l, the cutoff of the low-pass filter "
                               "after the demodulation; 0 for no filter"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "рад на ед. времени"),
     .min = 0.0,
     .max = kFrequencyLimit,
     .read = ReadPerturbation<&PerturbationSettings::lowpass>,
     .write = WritePerturbation<&PerturbationSettings::lowpass>,
     .use = SettingUse::Perturbation},
    {.name = "phase",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Фаза демодуляции"),
     .kind = SettingKind::Real,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: phi, the product is eta*sin(omega*t - phi); "
                               "it takes back the phase the lag adds at the frequency (the "
                               "default lag delays q by 1 unit of time: 1 radian at omega 1)"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "рад"),
     .min = -10.0,
     .max = 10.0,
     .read = ReadPerturbation<&PerturbationSettings::phase>,
     .write = WritePerturbation<&PerturbationSettings::phase>,
     .rangeNote = QT_TRANSLATE_NOOP("Settings", "more than a turn either way"),
     .use = SettingUse::Perturbation},
    {.name = "seek",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Искать"),
     .kind = SettingKind::Choice,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "perturbation method: the extremum sought, the maximum (x-hat "
                               "climbs the characteristic) or the minimum"),
     .unit = nullptr,
     .min = 0,
     .max = 1,
     .read = [](const RunSettings& s) -> SettingValue {
         return ReadChoice(kSeekWords, s.perturbation.seek);
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             s.perturbation.seek = WriteChoice<Extremum>(kSeekWords, v);
         },
     .choices = kSeekWords,
     .use = SettingUse::Perturbation},
    {.name = "settle-tolerance",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Допуск установления"),
     .kind = SettingKind::PositiveReal,
     .help = QT_TRANSLATE_NOOP("Settings",
                               "comparison of the methods: an estimate has settled once it stays "
                               "this close to x_opt"),
     .unit = QT_TRANSLATE_NOOP("SettingCaptions", "ед. x"),
     .min = 0.0,
     .max = kRealLimit,
     .read = [](const RunSettings& s) -> SettingValue {
         return static_cast<long double>(s.settleTolerance);
     },
     .write =
         [](RunSettings& s, const SettingValue& v) {
             s.settleTolerance = Store(Ext(std::get<long double>(v)));
         },
     .use = SettingUse::Comparison},
    {.name = "solver",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "Решение нормальных уравнений"),
     .kind = SettingKind::Choice,
     .help = QT_TRANSLATE_NOOP(
         "Settings",
         "fit method: the x* each pass steps toward; jordan, the normal equations' matrix "
         "inverted by Jordan elimination; qr, the least squares solved by a QR decomposition "
         "in a centred basis, sound where the inversion loses its digits"),
     .unit = nullptr,
     .min = 0,
     .max = 1,
     .read = [](const RunSettings& s) -> SettingValue {
         return ReadChoice(kSolverWords, s.solver);
     },
     .write = [](RunSettings& s,
                 const SettingValue& v) { s.solver = WriteChoice<Solver>(kSolverWords, v); },
     .choices = kSolverWords,
     // The fit method's setting; as one added around the described run it sits
     // on the dialog's second tab (the first has no room left at 1024 x 768).
     .use = SettingUse::Fit,
     .listedWhenChanged = true},
    {.name = "messages",
     .caption = QT_TRANSLATE_NOOP("SettingCaptions", "С сообщениями"),
     .kind = SettingKind::Switch,
     .help = QT_TRANSLATE_NOOP("Settings", "the boxes after the inversion and after each pass"),
     .unit = nullptr,
     .min = 0,
     .max = 1,
     .read = [](const RunSettings& s) -> SettingValue { return s.messages; },
     .write = [](RunSettings& s, const SettingValue& v) { s.messages = std::get<bool>(v); },
     .use = SettingUse::Fit},
};

// The value form of each kind: the words for the value in a synopsis and in a
// settings file, and the names of a list's numbers.
struct KindForm {
    SettingKind kind;
    const char* word;                  // in a synopsis; nullptr for a list or a switch
    const char* jsonForm;              // in a settings file, in English
    std::array<const char*, 4> parts;  // a list's numbers, the unused ones nullptr
};

// A new SettingKind needs an entry here as well as a case in the switches below; without one
// FormOf would describe it as a plain number. The names in the last column stand in the order in
// which the rows for Plant and Lag read and write their lists.
const KindForm kKindForms[] = {
    {SettingKind::Real, "number", "a number", {}},
    {SettingKind::ExtendedReal, "number", "a number", {}},
    {SettingKind::PositiveReal, "number", "a number", {}},
    {SettingKind::Whole, "integer", "a whole number", {}},
    {SettingKind::Plant, nullptr, "an array of three numbers [A, B, C]", {"A", "B", "C"}},
    {SettingKind::Lag,
     nullptr,
     "an array of four numbers [D3, D2, D1, D0], or the string \"off\"",
     {"D3", "D2", "D1", "D0"}},
    {SettingKind::Switch, nullptr, "true or false", {}},
    {SettingKind::Choice, nullptr, "a string, one of the option's words", {}},
    {SettingKind::Text, "text", "a string", {}},
};

// The reference points into a table that lives as long as the program, so callers may hold on to
// it.
const KindForm& FormOf(SettingKind kind) {
    for (const KindForm& form : kKindForms) {
        if (form.kind == kind) {
            return form;
        }
    }
    return kKindForms[0];  // every kind has its form above
}

QString Number(double v) {
    return NumberToText(v, kPoint);
}

// Declared ahead because FormAndNote calls it before its definition. The default argument belongs
// to this declaration only: C++ does not allow it to be repeated at the definition.
QString Form(const SettingRow& row, const NumberFormat& format = kPoint);

// The form and range of the row's values, with the reason for the range where there is one.
QString WithNote(const SettingRow& row, const QString& form) {
    if (row.rangeNote == nullptr) {
        return form;
    }
    // For the row "phase" the English text becomes "a number from -10 to 10 (more than a turn
    // either way)". Both markers are filled by one call, so text inserted for the first is not
    // searched for the second.
    return QStringLiteral("%1 (%2)").arg(form, Tr(row.rangeNote));
}

QString FormAndNote(const SettingRow& row) {
    return WithNote(row, Form(row));
}

// The form of the row's values as the command line writes them, the range in `format`.
QString Form(const SettingRow& row, const NumberFormat& format) {
    // Both limits are turned into text for every kind, though a switch and a choice use neither,
    // and a text uses only the upper one, as its greatest length.
    const QString lo = NumberToText(row.min, format);
    const QString hi = NumberToText(row.max, format);
    // There is no default case, so a compiler that warns about switches can point to a kind added
    // to the enumeration but not handled here.
    switch (row.kind) {
        case SettingKind::Real:
        case SettingKind::ExtendedReal:
            return Settings::tr("a number from %1 to %2").arg(lo, hi);
        case SettingKind::PositiveReal:
            return Settings::tr("a number above %1, up to %2").arg(lo, hi);
        case SettingKind::Whole:
            return Settings::tr("a whole number from %1 to %2").arg(lo, hi);
        case SettingKind::Plant:
            return Settings::tr("three numbers A,B,C, each from %1 to %2").arg(lo, hi);
        case SettingKind::Lag:
            return Settings::tr("four numbers D3,D2,D1,D0, each from %1 to %2, D3 not 0, or off")
                .arg(lo, hi);
        case SettingKind::Switch:
            return Settings::tr("true or false");
        case SettingKind::Choice: {
            std::vector<const char*> words;
            for (const ChoiceWord& w : row.choices) {
                words.push_back(w.word);
            }
            return Alternatives(words);
        }
        case SettingKind::Text:
            return Settings::tr(
                       "a text of at most %1 characters, without control or bidi "
                       "characters")
                .arg(hi);
    }
    return {};
}

// The form of the numbers of a setting as the window shows them, one field
// each: the range in `format`, and no "off" (the window has its check box).
QString ShownForm(const SettingRow& row, const NumberFormat& format) {
    const QString lo = NumberToText(row.min, format);
    const QString hi = NumberToText(row.max, format);
    switch (row.kind) {
        case SettingKind::Plant:
            return Settings::tr("each number from %1 to %2").arg(lo, hi);
        case SettingKind::Lag:
            return Settings::tr("each number from %1 to %2, D3 not 0").arg(lo, hi);
        case SettingKind::Choice: {
            // The words of the dialog's list, not those of the command line.
            QStringList words;
            for (const ChoiceWord& w : row.choices) {
                words << SettingCaptions::tr(w.shown);
            }
            // takeLast() needs a list with something in it, so a Choice row must have at least one
            // word. With two words the rest is a single one and the result reads "first or
            // second"; commas appear from three words on.
            const QString last = words.takeLast();
            return words.isEmpty()
                       ? last
                       : Settings::tr("%1 or %2").arg(words.join(QStringLiteral(", ")), last);
        }
        // Kinds with a single number are worded as on the command line, with the user's number
        // format and the reason for the range added.
        default:
            return WithNote(row, Form(row, format));
    }
}

// The form of one number of a setting in its own field.
QString PartForm(const SettingRow& row, int part, const NumberFormat& format) {
    const QString lo = NumberToText(row.min, format);
    const QString hi = NumberToText(row.max, format);
    switch (row.kind) {
        case SettingKind::Plant:
            return Settings::tr("a number from %1 to %2").arg(lo, hi);
        case SettingKind::Lag:
            // Part 0 is D3, the coefficient of the third derivative. A zero there would lower the
            // order of the equation, so this one field excludes it while the other three accept 0.
            return part == 0 ? Settings::tr("a number from %1 to %2, not 0").arg(lo, hi)
                             : Settings::tr("a number from %1 to %2").arg(lo, hi);
        default:
            return WithNote(row, Form(row, format));
    }
}

// The line that refuses a value, `found` saying what was given instead.
QString RefuseFound(const SettingRow& row, const QString& found) {
    // The three texts are filled in by one call of arg(), so a "%1" or "%2" inside what the user
    // typed stays as it is and is not taken for a marker.
    return Settings::tr("--%1: %2, not %3").arg(QLatin1String(row.name), FormAndNote(row), found);
}

QString Refuse(const SettingRow& row, const QString& value) {
    // The quotes mark where the given text starts and ends, so an empty value still shows as a
    // pair of quotes. JSON values that are not text go to RefuseFound directly and are named by
    // their type.
    return RefuseFound(row, u'\'' + ShownText(value) + u'\'');
}

QString Unknown(const QString& name) {
    return Settings::tr("unknown setting '%1'").arg(ShownText(name));
}

// The whole of `text` as a number in C's form with '.': an optional sign, then
// what std::from_chars reads in its general format, and nothing after it.
// Infinities, NaNs, hexadecimal, spaces and values beyond the extended range
// (overflowing or underflowing) are none.
std::optional<long double> ReadNumber(const QString& text) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        // std::from_chars works on char, so the text is narrowed first. Anything beyond ASCII,
        // such as a typographic minus or digits of another script, is refused here, since the cast
        // to char below would change it into something else.
        if (c.unicode() > 0x7F) {
            return std::nullopt;
        }
        ascii += static_cast<char>(c.unicode());
    }
    const char* first = ascii.data();
    const char* const last = first + ascii.size();
    // std::from_chars takes a leading '-' but no '+', so the sign is read by hand and put back at
    // the end. Because the next character must then be a digit or the point, "+-1" and "--1" are
    // refused.
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+')) {
        ++first;
    }
    // Digits or the point first: no second sign, no "inf" or "nan".
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) {
        return std::nullopt;
    }
    long double v = 0;
    const std::from_chars_result read = std::from_chars(first, last, v, std::chars_format::general);
    // The end pointer shows whether the whole text was used. "1e3" is read to its end and gives
    // 1000; "0x10" stops after the 0 and "1 2" at the space, so both are refused. A number too
    // large or too small for long double comes back with an error code.
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

// Not zero, yet zero once rounded to the double the run holds.
bool HeldAsZero(long double v) {
    // Where long double is wider than double, "1e-400" is a number above 0 when read but 0 once
    // stored. Refusing it keeps such an entry from silently turning into zero, while a plain "0"
    // passes because v != 0 is false.
    return v != 0 && Store(Ext(v)) == 0.0;
}

bool InRange(const SettingRow& row, long double v) {
    // Both limits are allowed values. PositiveReal does not use this function, since its minimum
    // is excluded.
    return v >= row.min && v <= row.max;
}

// `count` numbers separated by commas, each within the row's range, rounded to double.
std::optional<std::vector<double>> ReadList(const SettingRow& row, const QString& text, int count) {
    const QStringList parts = text.split(u',');
    // split() keeps empty parts, so a stray comma is never skipped: "1,2," has three parts, and
    // the empty last one fails in ReadNumber, while "1,2,3," already fails this count.
    if (parts.size() != count) {
        return std::nullopt;
    }
    std::vector<double> list;
    for (const QString& part : parts) {
        const std::optional<long double> v = ReadNumber(part);
        // One bad number refuses the whole list, so a caller gets either `count` checked doubles
        // or nothing, and the write functions can index without a check.
        if (!v || !InRange(row, *v) || HeldAsZero(*v)) {
            return std::nullopt;
        }
        list.push_back(Store(Ext(*v)));
    }
    return list;
}

// The value `text` gives the setting of `row`; none when the text is not of the
// row's form or not within its range.
std::optional<SettingValue> ReadValue(const SettingRow& row, const QString& text) {
    // The kind decides which alternative of SettingValue comes back: long double for the number
    // kinds, a vector for Plant and Lag, a bool for a switch, and text for the rest. Nothing is
    // stored here, so a refused text leaves no trace in the settings.
    switch (row.kind) {
        case SettingKind::Real:
            // The value is returned as read, at extended precision; the row's write function does
            // the rounding. The last test makes sure that this rounding does not end at zero.
            if (const auto v = ReadNumber(text); v && InRange(row, *v) && !HeldAsZero(*v)) {
                return *v;
            }
            return std::nullopt;
        case SettingKind::ExtendedReal:
            // HeldAsZero is not asked here, because a setting of this kind is stored as long
            // double and a tiny value stays what it is.
            if (const auto v = ReadNumber(text); v && InRange(row, *v)) {
                return *v;
            }
            return std::nullopt;
        // With a minimum of 0, "0" fails the first comparison. "1e-400" passes it where long
        // double has the wider range, and is then stopped by the last one, because it would be
        // stored as 0.
        case SettingKind::PositiveReal:
            // Above the minimum once rounded to double, as the run holds it.
            if (const auto v = ReadNumber(text);
                v && *v > row.min && *v <= row.max && Store(Ext(*v)) > row.min) {
                return *v;
            }
            return std::nullopt;
        case SettingKind::Whole:
            // The value is tested, not its spelling: "5.0" and "1e3" count as whole, and "2.5"
            // does not because its floor is 2.
            if (const auto v = ReadNumber(text); v && *v == std::floor(*v) && InRange(row, *v)) {
                return *v;
            }
            return std::nullopt;
        case SettingKind::Plant:
            if (auto list = ReadList(row, text, 3)) {
                // Moving out of the optional hands the vector over to the SettingValue without
                // copying its numbers.
                return *std::move(list);
            }
            return std::nullopt;
        case SettingKind::Lag:
            // Only this exact word gives the empty list that means no lag. An empty text is not
            // the same: it splits into one empty part and is refused by the count.
            if (text == QLatin1String("off")) {
                return std::vector<double>{};
            }
            // The leading coefficient is tested after rounding, as ReadList returns doubles, so
            // "0,1,1,1" is refused.
            if (auto list = ReadList(row, text, 4); list && list->front() != 0.0) {
                return *std::move(list);
            }
            return std::nullopt;
        case SettingKind::Switch:
            if (text == QLatin1String("true") || text == QLatin1String("false")) {
                return text == QLatin1String("true");
            }
            return std::nullopt;
        case SettingKind::Choice:
            for (const ChoiceWord& w : row.choices) {
                if (text == QLatin1String(w.word)) {
                    // The word itself is the value; WriteChoice later looks it up again to find
                    // the enumerator. Testing it here is what keeps WriteChoice from having to
                    // fall back to the first word.
                    return text;
                }
            }
            return std::nullopt;
        case SettingKind::Text:
            // Counted in characters, a letter beyond the 16-bit range as one.
            if (text.toUcs4().size() <= row.max && IsPlainText(text)) {
                return text;
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The shortest text in C's form that reads back to `v`.
template <typename Value>
QString ShortestCText(Value v) {
    char text[64];
    // Without a format argument std::to_chars writes the shortest digits that give the value back,
    // in fixed or scientific form, whichever is shorter. It adds no terminating null, so the
    // length comes from the returned pointer.
    const std::to_chars_result written = std::to_chars(std::begin(text), std::end(text), v);
    return QString::fromLatin1(text, written.ptr - text);
}

// Whether `text`, read as a value is read (at extended precision, then
// rounded to the double the run holds), gives back `v`.
bool ReadsBackAs(const QString& text, double v) {
    const std::optional<long double> back = ReadNumber(text);
    // A text that ReadNumber refuses counts as not reading back, so callers then move on to a more
    // exact text.
    return back && Store(Ext(*back)) == v;
}

// The shortest text of `v` that reads back to it. A double's own shortest
// text can land a step away once it is read at extended precision and rounded
// a second time (59219.17073581769 is one); then the extended text of the
// same value, which reads back exactly, is written instead.
QString ExactDoubleText(double v) {
    const QString shortest = ShortestText(v);
    return ReadsBackAs(shortest, v) ? shortest : ShortestCText(static_cast<long double>(v));
}

// A number as the command line writes it: the general text, as the window
// shows numbers, when that reads back to the very value held; else the
// shortest text that does, so that a description always gives the same run.
QString HeldDoubleText(double v) {
    // General text may be cut to fewer digits than the double holds, in which case the comparison
    // fails. A round value such as 0.5 keeps its short text.
    const QString general = Number(v);
    return ReadsBackAs(general, v) ? general : ExactDoubleText(v);
}

// Works as HeldDoubleText does but compares at extended precision, with no rounding to double in
// between, because the row that uses it keeps a long double.
QString HeldExtendedText(long double v) {
    const QString general = NumberToText(v, kPoint);
    const std::optional<long double> back = ReadNumber(general);
    return back && *back == v ? general : ShortestCText(v);
}

QString List(const std::vector<double>& values) {
    QStringList texts;
    for (double v : values) {
        texts << HeldDoubleText(v);
    }
    // The comma can separate the numbers because their decimal separator is always the point here;
    // ReadList splits at the same character. An empty list for the lag does not get this far, as
    // ValueText writes "off" for it.
    return texts.join(u',');
}

// The value as the command line writes it.
QString ValueText(const SettingRow& row, const SettingValue& value) {
    // The inverse of ReadValue for each kind. The text is also what the comparisons further down
    // go by, so two different numbers must not come out as the same text, which the exact number
    // texts above take care of.
    switch (row.kind) {
        case SettingKind::Real:
        case SettingKind::PositiveReal:
            // The value came from a double by way of the row's read function, so casting it back
            // changes nothing.
            return HeldDoubleText(static_cast<double>(std::get<long double>(value)));
        case SettingKind::ExtendedReal:
            return HeldExtendedText(std::get<long double>(value));
        case SettingKind::Whole:
            // Going through an integer type gives plain digits, without a fraction or an exponent:
            // 10000 stays "10000".
            return QString::number(static_cast<long long>(std::get<long double>(value)));
        case SettingKind::Plant:
            return List(std::get<std::vector<double>>(value));
        case SettingKind::Lag: {
            const auto& list = std::get<std::vector<double>>(value);
            return list.empty() ? QStringLiteral("off") : List(list);
        }
        case SettingKind::Switch:
            return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
        case SettingKind::Choice:
        case SettingKind::Text:
            return std::get<QString>(value);
    }
    return {};
}

QJsonValue JsonValue(const SettingRow& row, const SettingValue& value) {
    switch (row.kind) {
        case SettingKind::Real:
        case SettingKind::ExtendedReal:
        case SettingKind::PositiveReal:
            // QJsonValue holds numbers as double, so a setting kept at extended precision is
            // rounded here; ValueText keeps all its digits.
            return static_cast<double>(std::get<long double>(value));
        case SettingKind::Whole:
            // The Whole rows have limits that fit an int, the widest being the seed's 2147483647.
            return static_cast<int>(std::get<long double>(value));
        case SettingKind::Plant:
        case SettingKind::Lag: {
            const auto& list = std::get<std::vector<double>>(value);
            // An empty list means "off" for a lag only, hence the test of the kind besides the
            // test for emptiness.
            if (row.kind == SettingKind::Lag && list.empty()) {
                return QStringLiteral("off");
            }
            QJsonArray array;
            for (double v : list) {
                array.append(v);
            }
            return array;
        }
        case SettingKind::Switch:
            return std::get<bool>(value);
        case SettingKind::Choice:
        case SettingKind::Text:
            return std::get<QString>(value);
    }
    return {};
}

// What a settings file's value is, for the line that refuses it: "null",
// "true", "false", "the number 2", "the string "1"", "an array", "an object".
QString JsonFound(const QJsonValue& v) {
    switch (v.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // The number's shortest text is used, so the refusal shows a value close to how the
            // file gives it, and not a rounded one.
            return Settings::tr("the number %1").arg(ShortestText(v.toDouble()));
        case QJsonValue::String:
            return Settings::tr("the string \"%1\"").arg(ShownText(v.toString()));
        case QJsonValue::Array:
            return Settings::tr("an array");
        case QJsonValue::Object:
            return Settings::tr("an object");
    }
    return {};
}

// A settings file's value as if it had been typed: a number as its shortest
// text, an array of numbers as their texts joined by commas, "off" for no lag;
// none for a value of a type the setting does not take, with `refused` set.
std::optional<QString> JsonText(const SettingRow& row, const QJsonValue& v, QString& refused) {
    // The two kinds whose value is a list take a JSON array; a single number for them falls
    // through to the refusal at the end.
    const bool list = row.kind == SettingKind::Plant || row.kind == SettingKind::Lag;
    if (row.kind == SettingKind::Choice || row.kind == SettingKind::Text) {
        if (v.isString()) {
            return v.toString();  // checked as the command line's word or text is
        }
        // `refused` is set on each path that returns none, which lets the caller pass the line on
        // without composing one itself.
        refused = RefuseFound(row, JsonFound(v));
        return std::nullopt;
    }
    if (!list && v.isDouble()) {
        // Only the JSON type is checked at this point. For a Whole setting 2.5 becomes "2.5" and
        // is refused later by ReadValue, together with values out of range.
        return ExactDoubleText(v.toDouble());
    }
    // This is the one string a lag accepts. A string such as "1,2,3,4" is refused, although the
    // same text is valid on the command line, since a file gives the numbers as an array.
    if (row.kind == SettingKind::Lag && v.isString() && v.toString() == QLatin1String("off")) {
        return v.toString();
    }
    if (list && v.isArray()) {
        QStringList parts;
        for (const QJsonValue& e : v.toArray()) {
            // A number in quotes or a nested array inside the list stops the conversion, and the
            // line names the first such element.
            if (!e.isDouble()) {
                refused = RefuseFound(row, Settings::tr("an array holding %1").arg(JsonFound(e)));
                return std::nullopt;
            }
            parts << ExactDoubleText(e.toDouble());
        }
        // The count is left to ReadList: [1, 2] for the plant becomes "1,2" and is refused there.
        // An empty array for the lag becomes an empty text, which is refused as well and does not
        // mean "off".
        return parts.join(u',');
    }
    refused = RefuseFound(row, JsonFound(v));
    return std::nullopt;
}

// Keeps switches out of the names, descriptions and comparisons that deal in a value written as
// text. The JSON functions do not ask it and so carry switches as true or false.
bool HasValue(const SettingRow& row) {
    return row.kind != SettingKind::Switch;
}

}  // namespace

// A view of the static table: nothing is copied, and pointers to its rows stay valid for the whole
// run of the program.
std::span<const SettingRow> SettingsTable() {
    return kSettings;
}

// The match is exact, case included, and nullptr means that there is no such setting. The row
// belongs to the table and must not be deleted.
const SettingRow* FindSetting(const QString& name) {
    for (const SettingRow& row : kSettings) {
        if (name == QLatin1String(row.name)) {
            return &row;
        }
    }
    return nullptr;
}

QStringList SettingNames() {
    QStringList names;
    for (const SettingRow& row : kSettings) {
        if (HasValue(row)) {
            names << QLatin1String(row.name);
        }
    }
    return names;
}

QString SettingHelp(const QString& name) {
    const SettingRow* row = FindSetting(name);
    if (row == nullptr) {
        return {};
    }
    // The default is read from a freshly made RunSettings through the same row, so the help text
    // follows the defaults without a second list to keep up to date.
    const QString defaultText = ValueText(*row, row->read(RunSettings{}));
    return Settings::tr("%1; %2 (default %3)")
        .arg(Tr(row->help), FormAndNote(*row),
             defaultText.isEmpty() ? Settings::tr("empty") : defaultText);
}

// Returns an empty text on success and otherwise the line to show. The settings are written only
// after the name and the whole value have been accepted, so a refusal leaves them as they were.
QString ApplySetting(RunSettings& s, const QString& name, const QString& value) {
    const SettingRow* row = FindSetting(name);
    if (row == nullptr) {
        return Unknown(name);
    }
    const std::optional<SettingValue> v = ReadValue(*row, value);
    if (!v) {
        return Refuse(*row, value);
    }
    row->write(s, *v);
    return {};
}

// The positions in kLanguageNames are fixed by this function and the next: 0 is Russian and 1 is
// English. Reordering the names would need a change in both.
std::optional<Language> LanguageByName(const QString& name) {
    if (name == QLatin1String(kLanguageNames[0])) {
        return Language::Russian;
    }
    if (name == QLatin1String(kLanguageNames[1])) {
        return Language::English;
    }
    return std::nullopt;
}

QString LanguageName(Language language) {
    return QLatin1String(kLanguageNames[language == Language::Russian ? 0 : 1]);
}

QString Alternatives(std::span<const char* const> words) {
    QStringList all;
    for (const char* word : words) {
        all << QLatin1String(word);
    }
    // Handles lists too short for "or": one word comes back alone, and no words give an empty
    // text. It also keeps takeLast() below from being called on an empty list.
    if (all.size() < 2) {
        return all.join(QString());
    }
    const QString last = all.takeLast();
    // Three words a, b and c give "a, b or c"; the solver's two give "jordan or qr".
    return Settings::tr("%1 or %2").arg(all.join(QStringLiteral(", ")), last);
}

QString RefuseLanguage(const QString& found) {
    // The language is no row of the table, so RefuseFound cannot be used; the line is built here
    // in the same wording.
    return Settings::tr("--%1: %2, not %3")
        .arg(QStringLiteral("language"), Alternatives(kLanguageNames), found);
}

// Returns an empty text when the whole file was taken, otherwise the line for the first key
// refused. Keys are applied one after another, so those handled before a refusal have already
// changed `s`; a caller that wants all or nothing passes a copy and keeps it only on success.
QString ApplySettingsJson(RunSettings& s, const QByteArray& json, Language* language) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isNull() && !JsonNumbersValid(json)) {  // Qt's parser takes ".5" and "1."
        // The check needs the raw bytes, since the parsed document no longer shows how a number
        // was spelled. Setting the error and emptying the document sends this case through the
        // same exit as a parse failure.
        error.error = QJsonParseError::IllegalNumber;
        doc = QJsonDocument();
    }
    if (doc.isNull()) {
        return Settings::tr("the settings file is not a JSON object: %1").arg(error.errorString());
    }
    if (!doc.isObject()) {  // a document that is not an object is an array
        return Settings::tr("the settings file is not a JSON object but an array");
    }
    // The iterators collected below point into this object, so it needs a name and has to outlive
    // them. Being const, it hands out constant iterators.
    const QJsonObject object = doc.object();
    // The variant first, whatever the order of the keys: the file's other
    // settings change what it fixed, as they would after it on the command line.
    std::vector<QJsonObject::const_iterator> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("variant")) {
            // With the keys "noise" and "variant" the list becomes variant, noise. In the other
            // order ApplyVariant would replace the noise the file asked for.
            keys.insert(keys.begin(), it);
        } else {
            keys.push_back(it);
        }
    }
    for (const auto& it : keys) {
        if (it.key() == QLatin1String("language")) {
            const std::optional<Language> chosen =
                it.value().isString() ? LanguageByName(it.value().toString()) : std::nullopt;
            // A value that is not a string and a string that names no language both end here, and
            // JsonFound tells them apart in the refusal.
            if (!chosen) {
                return RefuseLanguage(JsonFound(it.value()));
            }
            // A caller may pass nullptr when it has no use for the language; the word in the file
            // has been checked all the same.
            if (language != nullptr) {
                *language = *chosen;
            }
            continue;
        }
        const SettingRow* row = FindSetting(it.key());
        if (row == nullptr) {
            return Unknown(it.key());
        }
        if (row->kind == SettingKind::Switch) {
            // A switch skips the way through text, so the string "true" is refused here even
            // though the command line's text form accepts that word.
            if (!it.value().isBool()) {
                return Settings::tr("%1: true or false").arg(it.key());
            }
            row->write(s, it.value().toBool());
            continue;
        }
        QString refused;
        const std::optional<QString> text = JsonText(*row, it.value(), refused);
        if (!text) {
            return refused;
        }
        // The text now goes through the same checks of form and range as a typed one. An empty
        // answer means it was stored, so the loop goes on to the next key.
        refused = ApplySetting(s, it.key(), *text);
        if (!refused.isEmpty()) {
            return refused;
        }
    }
    return {};
}

// Counting stops at cap + 1, which is how a caller learns that there are more than `cap` samples:
// with a cap of 10 the result 11 stands for 11 or more. The cap also ends the loop when a time
// step is so small that adding it no longer changes t.
long long CountRunSamples(const RunSettings& s, long long cap) {
    // The run's own time count, sample by sample.
    long long count = 0;
    // Time is added up step by step and rounded to double each time. Dividing the limit by the
    // step could differ by a sample where the rounding errors decide whether t is still within the
    // limit.
    double t = 0.0;
    if (s.method == SearchMethod::Perturbation) {  // one sample per time step
        while (t <= s.timeLimit && count <= cap) {
            ++count;
            t = Store(Ext(t) + s.timePerSample);
        }
        return count;
    }
    // The limit is tested only where a pass starts, so a started pass is counted in full. With a
    // limit of 1, a step of 0.5 and 4 samples per pass this gives 4, against 3 for the
    // perturbation method, which tests at each sample. The cap is tested inside the pass as well.
    while (t <= s.timeLimit && count <= cap) {
        for (int r = 0; r < s.samplesPerPass && count <= cap; ++r) {
            ++count;
            t = Store(Ext(t) + s.timePerSample);
        }
    }
    return count;
}

// Empty when the run is small enough. The comparison relies on the default cap of CountRunSamples
// being no lower than kMaxRunSamples, since a count that stopped earlier could not exceed it. The
// perturbation method has its own message because the samples per pass do not affect its length.
QString CheckRunSize(const RunSettings& s) {
    if (s.method == SearchMethod::Perturbation && CountRunSamples(s) > kMaxRunSamples) {
        return Settings::tr(
                   "the run would take more than %1 samples; shorten --time-limit or lengthen "
                   "--time-step")
            .arg(kMaxRunSamples);
    }
    if (CountRunSamples(s) > kMaxRunSamples) {
        return Settings::tr(
                   "the run would take more than %1 samples; shorten --time-limit, or lengthen "
                   "--time-step or shorten --samples")
            .arg(kMaxRunSamples);
    }
    return {};
}

QString CheckRunSizeShown(const RunSettings& s) {
    auto caption = [](const char* name) {
        // The result of FindSetting is used without a check for nullptr, so the names passed to
        // this helper have to match rows of the table; renaming one of those rows means changing
        // the name here too.
        return SettingCaption(*FindSetting(QLatin1String(name)));
    };
    if (s.method == SearchMethod::Perturbation && CountRunSamples(s) > kMaxRunSamples) {
        return Settings::tr(
                   "the run would take more than %1 samples; shorten «%2» or lengthen «%3»")
            .arg(kMaxRunSamples)
            .arg(caption("time-limit"), caption("time-step"));
    }
    if (CountRunSamples(s) > kMaxRunSamples) {
        // The number goes in first and the captions after it in a single call, so text inside one
        // caption is not taken for the marker of another.
        return Settings::tr(
                   "the run would take more than %1 samples; shorten «%2», or lengthen «%3» or "
                   "shorten «%4»")
            .arg(kMaxRunSamples)
            .arg(caption("time-limit"), caption("time-step"), caption("samples"));
    }
    return {};
}

// The pairs keep the order of the table, in which the variant stands first. Given back to
// ApplySetting in this order, the settings after it restore what differs from the variant.
std::vector<std::pair<QString, QString>> DescribeSettings(const RunSettings& s) {
    std::vector<std::pair<QString, QString>> described;
    for (const SettingRow* row : ReportedSettingRows(s)) {
        if (HasValue(*row)) {
            described.emplace_back(QLatin1String(row->name), ValueText(*row, row->read(s)));
        }
    }
    return described;
}

// QJsonObject keeps its keys sorted by name, so the order of the table is lost here;
// ApplySettingsJson makes up for it by taking the variant first.
QJsonObject SettingsToJson(const RunSettings& s) {
    QJsonObject o;
    for (const SettingRow& row : kSettings) {
        o[QLatin1String(row.name)] = JsonValue(row, row.read(s));
    }
    return o;
}

QJsonObject ReportedSettingsToJson(const RunSettings& s) {
    QJsonObject o;
    for (const SettingRow* row : ReportedSettingRows(s)) {
        o[QLatin1String(row->name)] = JsonValue(*row, row->read(s));
    }
    return o;
}

// Picks what a reader needs to repeat the run: the settings its method uses, plus others whose
// value is not the default. A perturbation run lists "probe", a setting of the fit method, only if
// it was changed.
std::vector<const SettingRow*> ReportedSettingRows(const RunSettings& s) {
    const RunSettings defaults;
    const SettingUse ownUse =
        s.method == SearchMethod::Fit ? SettingUse::Fit : SettingUse::Perturbation;
    std::vector<const SettingRow*> rows;
    for (const SettingRow& row : kSettings) {
        // The messages switch starts as the window or the command line has
        // it: no change of a setting to be listed with the other method.
        const bool changed = row.kind != SettingKind::Switch &&
                             ValueText(row, row.read(s)) != ValueText(row, row.read(defaults));
        // Rows marked listedWhenChanged, such as "solver" and "integration", are left out here
        // even if the method uses them, so they appear only through `changed`.
        const bool own =
            !row.listedWhenChanged && (row.use == SettingUse::Every || row.use == ownUse);
        if (own || changed) {
            rows.push_back(&row);
        }
    }
    return rows;
}

QStringList SettingChoiceWords(const SettingRow& row) {
    QStringList words;
    for (const ChoiceWord& w : row.choices) {
        words << QLatin1String(w.word);
    }
    return words;
}

// Gives three names for the plant, four for the lag and an empty list for the other kinds, in the
// order of the numbers in the setting's list.
QStringList SettingParts(SettingKind kind) {
    QStringList parts;
    for (const char* part : FormOf(kind).parts) {
        if (part != nullptr) {
            parts << QLatin1String(part);
        }
    }
    return parts;
}

QString SettingValueWord(SettingKind kind) {
    const char* word = FormOf(kind).word;
    // An empty text tells the caller that the kind has no single word for its value, as with the
    // lists, the switch and the choice.
    return word != nullptr ? QString::fromLatin1(word) : QString();
}

QString SettingJsonForm(SettingKind kind) {
    return QString::fromLatin1(FormOf(kind).jsonForm);
}

QString SettingCaption(const SettingRow& row) {
    const QString caption = SettingCaptions::tr(row.caption);
    if (row.unit == nullptr) {
        return caption;
    }
    // The unit follows the caption after a comma, as in "Темп показа, мс". Both are looked up in
    // the catalogue separately, so a unit shared by several rows is translated once.
    return QStringLiteral("%1, %2").arg(caption, SettingCaptions::tr(row.unit));
}

// Gives one text for each field of the window: one for a single number, three for the plant, four
// for a lag or none when it is off, and none for a switch or a choice.
QStringList SettingNumberTexts(const SettingRow& row, const RunSettings& s,
                               const NumberFormat& format) {
    const SettingValue value = row.read(s);
    QStringList texts;
    switch (row.kind) {
        case SettingKind::Real:
        case SettingKind::PositiveReal:
        case SettingKind::ExtendedReal:
        case SettingKind::Whole:
            texts << ValueText(row, value);
            break;
        case SettingKind::Plant:
        case SettingKind::Lag:
            for (double v : std::get<std::vector<double>>(value)) {
                texts << HeldDoubleText(v);
            }
            break;
        case SettingKind::Text:
            // Returned before the loop that swaps the decimal separator, as otherwise a point in a
            // name or a group would become a comma.
            return {std::get<QString>(value)};  // no number: shown as it stands
        case SettingKind::Switch:
        case SettingKind::Choice:
            break;
    }
    // The texts in C's form read back to the value held; with the user's
    // separator for the point they read back the same through ReadShownNumber().
    for (QString& text : texts) {
        // Only the decimal separator changes, so 0.5 becomes "0,5" in a format with a comma. No
        // thousands separator is put in, because ReadShownNumber refuses one.
        text.replace(u'.', format.decimal);
    }
    return texts;
}

QString SettingShownValue(const SettingRow& row, const RunSettings& s, const NumberFormat& format) {
    if (row.kind == SettingKind::Switch) {
        return std::get<bool>(row.read(s)) ? SettingCaptions::tr("да") : SettingCaptions::tr("нет");
    }
    if (row.kind == SettingKind::Choice) {
        const QString word = std::get<QString>(row.read(s));
        for (const ChoiceWord& w : row.choices) {
            if (word == QLatin1String(w.word)) {
                return SettingCaptions::tr(w.shown);
            }
        }
        return word;
    }
    const QStringList numbers = SettingNumberTexts(row, s, format);
    // For a lag no numbers means that it is off, which is put into words, so the user does not see
    // an empty value.
    if (row.kind == SettingKind::Lag && numbers.isEmpty()) {
        return SettingCaptions::tr("без инерционного звена");
    }
    // A semicolon separates the numbers because a comma may be their decimal separator: "-1,5; 2;
    // 0" can be read in one way only.
    return numbers.join(QStringLiteral("; "));
}

// `settings` is a copy that is changed and returned, so the caller's own object stays as it is.
// The rows marked as presentation, the student, the group, the pause and the pace, come from
// `kept`. Values pass from read to write without ReadValue, as they already are a setting's
// values.
RunSettings KeepPresentation(RunSettings settings, const RunSettings& kept) {
    for (const SettingRow& row : kSettings) {
        if (row.presentation) {
            row.write(settings, row.read(kept));
        }
    }
    return settings;
}

std::vector<const SettingRow*> ChangedSettingRows(const RunSettings& s) {
    // Comparing with the variant's own settings keeps the plant, the start x, the noise and the
    // seed it fixed from being listed as changes; they follow from the variant's row, which is
    // listed.
    RunSettings base = VariantBase(s.variant);
    base.variant = 0;  // the variant itself is a change
    return ChangedSettingRows(s, base);
}

std::vector<const SettingRow*> ChangedSettingRows(const RunSettings& s, const RunSettings& base) {
    std::vector<const SettingRow*> changed;
    for (const SettingRow& row : kSettings) {
        // Comparing the texts gives one test for all kinds, and a lag that is off equals another
        // that is off even if the constants behind them differ.
        if (HasValue(row) && ValueText(row, row.read(s)) != ValueText(row, row.read(base))) {
            changed.push_back(&row);
        }
    }
    return changed;
}

QString SettingHelpShown(const SettingRow& row, const NumberFormat& format) {
    // The default is shown in the user's number format and with the words of the window, where
    // SettingHelp gives the command line's form.
    const QString defaultText = SettingShownValue(row, RunSettings{}, format);
    return Settings::tr("%1; %2 (default %3)")
        .arg(Tr(row.help), ShownForm(row, format),
             defaultText.isEmpty() ? Settings::tr("empty") : defaultText);
}

// Checks one field of the window and returns its number in C's form with a point, ready for
// ApplySetting or for joining into a list. `part` is the position in the list of a plant or a lag.
// On a refusal nothing is returned and `refused` holds the line to show.
std::optional<QString> ReadShownNumber(const SettingRow& row, int part, const QString& text,
                                       const NumberFormat& format, QString& refused) {
    const QString trimmed = text.trimmed();
    // The refusal quotes the text before trimming, so the user sees the entry as typed.
    const QString shown = u'\'' + ShownText(text) + u'\'';
    // A thousands separator: the format's own, any space, or a comma where the
    // decimal separator is not one. A point is always a decimal separator.
    const bool grouped = std::any_of(trimmed.begin(), trimmed.end(), [&](QChar c) {
        // In a format with a decimal point, "1,5" is refused because it could be meant as 1.5 or
        // as a grouped number. In one with a decimal comma it is read as 1.5, and "1.234" is 1.234
        // even if that format groups by points.
        return c != u'.' && c != format.decimal && (c == format.group || c.isSpace() || c == u',');
    });
    if (grouped && row.kind == SettingKind::Whole) {
        // A whole number has no fraction to speak of.
        refused = Settings::tr("%1, written without a thousands separator, not %2")
                      .arg(PartForm(row, part, format), shown);
        return std::nullopt;
    }
    if (grouped) {
        refused = format.decimal == u'.'
                      ? Settings::tr(
                            "%1, written with '.' before the fraction and without a "
                            "thousands separator, not %2")
                            .arg(PartForm(row, part, format), shown)
                      : Settings::tr(
                            "%1, written with '%2' or '.' before the fraction and "
                            "without a thousands separator, not %3")
                            .arg(PartForm(row, part, format), QString(format.decimal), shown);
        return std::nullopt;
    }
    QString c = trimmed;
    // With a decimal comma, "1,2.3" turns into "1.2.3" and is then refused by ReadNumber, so
    // mixing both separators does not get through.
    c.replace(format.decimal, u'.');
    const std::optional<long double> v = ReadNumber(c);
    bool taken = v.has_value();
    if (taken && (row.kind == SettingKind::Plant || row.kind == SettingKind::Lag)) {
        // A single number of a list cannot be given to ApplySetting, which expects the complete
        // list. The conditions of ReadList, and the rule of ReadValue that D3 is not 0, are
        // therefore repeated here and have to be changed together with them.
        taken = InRange(row, *v) && !HeldAsZero(*v) &&
                !(row.kind == SettingKind::Lag && part == 0 && *v == 0);
    } else if (taken) {
        // A throwaway object takes the value, so the complete check of the row runs, such as whole
        // numbers only or above the minimum, without touching the user's settings.
        RunSettings scratch;
        taken = ApplySetting(scratch, QLatin1String(row.name), c).isEmpty();
    }
    if (!taken) {
        refused = Settings::tr("%1, not %2").arg(PartForm(row, part, format), shown);
        return std::nullopt;
    }
    return c;
}

void ApplyVariant(RunSettings& settings, int n) {
    // The number is recorded even when it is out of range, in which case nothing else changes.
    // Applying 0 therefore removes the variant's number but does not bring back the plant or the
    // noise from before it.
    settings.variant = n;
    if (n < 1 || n > kMaxVariant) {
        return;
    }
    // From here on the fields the variant fixes are overwritten without regard to what they held,
    // so a user's own changes to them have to be applied afterwards.
    const VariantSettings v = VariantOf(n);
    // The lag's constants stay as they were: off, they take no part.
    settings.plant.a = v.plant.a;
    settings.plant.b = v.plant.b;
    settings.plant.c = v.plant.c;
    settings.plant.lag = false;
    settings.plant.drift = v.plant.drift;
    settings.startX = v.startX;
    settings.noise = v.noise;
    settings.seed = v.seed;
}

// Starts from the defaults, so fields the variant does not fix have their default value. For 0 the
// result is the defaults alone.
RunSettings VariantBase(int n) {
    RunSettings base;
    ApplyVariant(base, n);
    return base;
}

bool IsLabWork(const RunSettings& settings) {
    // One of the three is enough: a run with only a name or a group entered counts as lab work
    // even without a variant.
    return settings.variant != 0 || !settings.student.isEmpty() || !settings.group.isEmpty();
}

std::vector<const SettingRow*> ChangedAfterVariant(const RunSettings& settings) {
    std::vector<const SettingRow*> changed;
    if (settings.variant == 0) {
        return changed;
    }
    // The base keeps the variant's number here, unlike in ChangedSettingRows with one argument, so
    // the variant's own row does not show up as a change.
    RunSettings base = VariantBase(settings.variant);
    // Measured against the lab's settings of the same variant, so the student
    // and the group (no numbers of the run) never count.
    base.student = settings.student;
    base.group = settings.group;
    for (const SettingRow* row : ChangedSettingRows(settings, base)) {
        // Settings that the chosen method does not use are dropped: a changed "gain" is not
        // reported for a fit run, because its row belongs to the perturbation method.
        if (ChangesRunNumbers(*row, settings.method)) {
            changed.push_back(row);
        }
    }
    return changed;
}

bool ChangesRunNumbers(const SettingRow& row, SearchMethod method) {
    // These are ruled out before the method is looked at. "pause-ms" is a setting of the fit
    // method, yet it only affects how the run is shown, so the answer for it is false.
    if (row.presentation || row.kind == SettingKind::Switch || row.use == SettingUse::Lab) {
        return false;
    }
    const SettingUse own = method == SearchMethod::Fit ? SettingUse::Fit : SettingUse::Perturbation;
    // What remains must apply to every run or to the method in use. "threshold" counts for a fit
    // run but not for a perturbation run, and "settle-tolerance", which belongs to the comparison,
    // counts for neither.
    return row.use == SettingUse::Every || row.use == own;
}
