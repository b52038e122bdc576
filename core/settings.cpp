#include "core/settings.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>

#include "core/errors.h"
#include "core/extended.h"
#include "core/number_text.h"

namespace {

constexpr double kRealLimit = 1e6;
constexpr int kMaxSamplesPerPass = 10000;
constexpr int kMaxPauseMs = 10000;
// Values are read and written with '.' whatever the user's locale.
const NumberFormat kPoint;

QString Tr(const char* text) {
    return QCoreApplication::translate("Settings", text);
}

enum class Kind { Real, ExtendedReal, PositiveReal, Count, Millis, Plant, Lag };

struct Option {
    const char* name;
    Kind kind;
    const char* meaning;
    double RunSettings::*real = nullptr;  // where a Real goes
};

const Option kOptions[] = {
    {"start-x", Kind::Real, QT_TRANSLATE_NOOP("Settings", "x at the start of the run"),
     &RunSettings::startX},
    {"probe", Kind::Real, QT_TRANSLATE_NOOP("Settings", "added to the first pass's step"),
     &RunSettings::probe},
    {"threshold", Kind::ExtendedReal,
     QT_TRANSLATE_NOOP("Settings",
                       "forward threshold: x moves toward x* only when x* - x is not below it")},
    {"fraction", Kind::Real,
     QT_TRANSLATE_NOOP("Settings", "sample fraction: x grows by fraction * step per sample"),
     &RunSettings::fraction},
    {"time-step", Kind::PositiveReal,
     QT_TRANSLATE_NOOP("Settings", "time per sample, also the plant's integration step")},
    {"time-limit", Kind::Real,
     QT_TRANSLATE_NOOP("Settings", "a pass starts only while t is not above it"),
     &RunSettings::timeLimit},
    {"samples", Kind::Count, QT_TRANSLATE_NOOP("Settings", "samples per pass (rows of the table)")},
    {"pause-ms", Kind::Millis,
     QT_TRANSLATE_NOOP("Settings", "pause after each pass, in milliseconds")},
    {"plant", Kind::Plant,
     QT_TRANSLATE_NOOP("Settings", "static characteristic u = A*x^2 + B*x + C")},
    {"lag", Kind::Lag,
     QT_TRANSLATE_NOOP("Settings",
                       "lag D3*q''' + D2*q'' + D1*q' + D0*q = u, D3 not 0; or off for q = u")},
};

const Option* Find(const QString& name) {
    for (const Option& o : kOptions) {
        if (name == QLatin1String(o.name)) {
            return &o;
        }
    }
    return nullptr;
}

QString Form(Kind kind) {
    const QString limit = NumberToText(kRealLimit, kPoint);
    switch (kind) {
        case Kind::Real:
        case Kind::ExtendedReal:
            return Tr("a number from %1 to %2").arg(u'-' + limit, limit);
        case Kind::PositiveReal:
            return Tr("a number above 0, up to %1").arg(limit);
        case Kind::Count:
            return Tr("a whole number from 1 to %1").arg(kMaxSamplesPerPass);
        case Kind::Millis:
            return Tr("a whole number from 0 to %1").arg(kMaxPauseMs);
        case Kind::Plant:
            return Tr("three numbers A,B,C, each from %1 to %2").arg(u'-' + limit, limit);
        case Kind::Lag:
            return Tr("four numbers D3,D2,D1,D0, each from %1 to %2, D3 not 0, or off")
                .arg(u'-' + limit, limit);
    }
    return {};
}

QString Refuse(const Option& o, const QString& value) {
    return QStringLiteral("--%1: %2, not '%3'").arg(QLatin1String(o.name), Form(o.kind), value);
}

// A finite number within the limit, read with '.'; false otherwise.
bool ReadReal(const QString& text, long double& out) {
    try {
        out = TextToNumber(text, kPoint);
    } catch (const EConvertError&) {
        return false;
    }
    return std::isfinite(out) && std::fabs(out) <= kRealLimit;
}

bool ReadWhole(const QString& text, int lo, int hi, int& out) {
    long double v = 0;
    if (!ReadReal(text, v) || v != std::floor(v) || v < lo || v > hi) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadList(const QString& text, int count, std::vector<double>& out) {
    const QStringList parts = text.split(u',');
    if (parts.size() != count) {
        return false;
    }
    out.clear();
    for (const QString& part : parts) {
        long double v = 0;
        if (!ReadReal(part, v)) {
            return false;
        }
        out.push_back(Store(Ext(v)));
    }
    return true;
}

QString List(std::initializer_list<double> values) {
    QStringList texts;
    for (double v : values) {
        texts << NumberToText(v, kPoint);
    }
    return texts.join(u',');
}

}  // namespace

QStringList SettingNames() {
    QStringList names;
    for (const Option& o : kOptions) {
        names << QLatin1String(o.name);
    }
    return names;
}

QString SettingHelp(const QString& name) {
    const Option* o = Find(name);
    if (o == nullptr) {
        return {};
    }
    QString defaultValue;
    for (const auto& [option, value] : DescribeSettings(RunSettings{})) {
        if (option == name) {
            defaultValue = value;
        }
    }
    return QStringLiteral("%1; %2 (default %3)").arg(Tr(o->meaning), Form(o->kind), defaultValue);
}

QString ApplySetting(RunSettings& s, const QString& name, const QString& value) {
    const Option* o = Find(name);
    if (o == nullptr) {
        return Tr("unknown setting '%1'").arg(name);
    }
    long double v = 0;
    int whole = 0;
    std::vector<double> list;
    switch (o->kind) {
        case Kind::Real:
            if (!ReadReal(value, v)) {
                return Refuse(*o, value);
            }
            s.*(o->real) = Store(Ext(v));
            return {};
        case Kind::ExtendedReal:
            if (!ReadReal(value, v)) {
                return Refuse(*o, value);
            }
            s.threshold = v;  // the one setting held at extended precision
            return {};
        case Kind::PositiveReal:
            if (!ReadReal(value, v) || !(Store(Ext(v)) > 0.0)) {
                return Refuse(*o, value);
            }
            s.timePerSample = Store(Ext(v));
            return {};
        case Kind::Count:
            if (!ReadWhole(value, 1, kMaxSamplesPerPass, whole)) {
                return Refuse(*o, value);
            }
            s.samplesPerPass = whole;
            return {};
        case Kind::Millis:
            if (!ReadWhole(value, 0, kMaxPauseMs, whole)) {
                return Refuse(*o, value);
            }
            s.pauseMs = whole;
            return {};
        case Kind::Plant:
            if (!ReadList(value, 3, list)) {
                return Refuse(*o, value);
            }
            s.plant.a = list[0];
            s.plant.b = list[1];
            s.plant.c = list[2];
            return {};
        case Kind::Lag:
            if (value.trimmed() == QLatin1String("off")) {
                s.plant.lag = false;
                return {};
            }
            if (!ReadList(value, 4, list) || list[0] == 0.0) {
                return Refuse(*o, value);
            }
            s.plant.lag = true;
            s.plant.d3 = list[0];
            s.plant.d2 = list[1];
            s.plant.d1 = list[2];
            s.plant.d0 = list[3];
            return {};
    }
    return {};
}

QString ApplySettingsJson(RunSettings& s, const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject()) {
        return Tr("the settings file is not a JSON object: %1").arg(error.errorString());
    }
    const QJsonObject object = doc.object();
    // A number goes through its shortest text, as if it had been typed.
    auto text = [](const QJsonValue& v) {
        if (v.isDouble()) {
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        }
        if (v.isString()) {
            return v.toString();
        }
        if (v.isArray()) {
            QStringList parts;
            for (const QJsonValue& e : v.toArray()) {
                parts << (e.isDouble()
                              ? QString::number(e.toDouble(), 'g', QLocale::FloatingPointShortest)
                              : QStringLiteral("?"));
            }
            return parts.join(u',');
        }
        return QStringLiteral("?");
    };
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == QLatin1String("messages")) {
            if (!it.value().isBool()) {
                return Tr("messages: true or false");
            }
            s.messages = it.value().toBool();
            continue;
        }
        const QString refused = ApplySetting(s, it.key(), text(it.value()));
        if (!refused.isEmpty()) {
            return refused;
        }
    }
    return {};
}

long long CountRunSamples(const RunSettings& s, long long cap) {
    // The run's own time count, sample by sample.
    long long count = 0;
    double t = 0.0;
    while (t <= s.timeLimit && count <= cap) {
        for (int r = 0; r < s.samplesPerPass && count <= cap; ++r) {
            ++count;
            t = Store(Ext(t) + s.timePerSample);
        }
    }
    return count;
}

QString CheckRunSize(const RunSettings& s) {
    if (CountRunSamples(s) > kMaxRunSamples) {
        return Tr("the run would take more than %1 samples; shorten --time-limit, or lengthen "
                  "--time-step or shorten --samples")
            .arg(kMaxRunSamples);
    }
    return {};
}

std::vector<std::pair<QString, QString>> DescribeSettings(const RunSettings& s) {
    return {
        {QStringLiteral("start-x"), NumberToText(s.startX, kPoint)},
        {QStringLiteral("probe"), NumberToText(s.probe, kPoint)},
        {QStringLiteral("threshold"), NumberToText(s.threshold, kPoint)},
        {QStringLiteral("fraction"), NumberToText(s.fraction, kPoint)},
        {QStringLiteral("time-step"), NumberToText(s.timePerSample, kPoint)},
        {QStringLiteral("time-limit"), NumberToText(s.timeLimit, kPoint)},
        {QStringLiteral("samples"), QString::number(s.samplesPerPass)},
        {QStringLiteral("pause-ms"), QString::number(s.pauseMs)},
        {QStringLiteral("plant"), List({s.plant.a, s.plant.b, s.plant.c})},
        {QStringLiteral("lag"), s.plant.lag ? List({s.plant.d3, s.plant.d2, s.plant.d1, s.plant.d0})
                                            : QStringLiteral("off")},
    };
}

QJsonObject SettingsToJson(const RunSettings& s) {
    QJsonObject o;
    o[QStringLiteral("start-x")] = s.startX;
    o[QStringLiteral("probe")] = s.probe;
    o[QStringLiteral("threshold")] = static_cast<double>(s.threshold);
    o[QStringLiteral("fraction")] = s.fraction;
    o[QStringLiteral("time-step")] = s.timePerSample;
    o[QStringLiteral("time-limit")] = s.timeLimit;
    o[QStringLiteral("samples")] = s.samplesPerPass;
    o[QStringLiteral("pause-ms")] = s.pauseMs;
    o[QStringLiteral("plant")] = QJsonArray{s.plant.a, s.plant.b, s.plant.c};
    if (s.plant.lag) {
        o[QStringLiteral("lag")] = QJsonArray{s.plant.d3, s.plant.d2, s.plant.d1, s.plant.d0};
    } else {
        o[QStringLiteral("lag")] = QStringLiteral("off");
    }
    o[QStringLiteral("messages")] = s.messages;
    return o;
}

QStringList ChangedSettings(const RunSettings& s) {
    const auto now = DescribeSettings(s);
    const auto defaults = DescribeSettings(RunSettings{});
    QStringList changed;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].second != defaults[i].second) {
            changed << QStringLiteral("--%1 %2").arg(now[i].first, now[i].second);
        }
    }
    return changed;
}
