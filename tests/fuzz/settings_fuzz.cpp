// Fuzz target for the settings as the command line and a settings file give
// them. The first byte picks the form: even, the rest is a settings file for
// ApplySettingsJson; odd, the rest is lines "name=value", each through
// ApplySetting as the option --name with that value (the bytes as an argument
// holds them). Whatever comes in:
//  - a refusal is one line of at most 200 characters;
//  - settings that were accepted lie within every range of the table;
//  - DescribeSettings() of them, applied again, gives the same settings.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/settings.h"
#include "core/shown_text.h"

namespace {

constexpr qsizetype kMaxLine = 200;

void CheckRefusal(const QString& refused) {
    if (refused.isEmpty()) {
        return;
    }
    if (refused.contains(u'\n') || refused.contains(u'\r') || refused.toUcs4().size() > kMaxLine) {
        std::abort();
    }
}

bool InRange(const SettingRow& row, double v) {
    return v >= row.min && v <= row.max;
}

// Every value of `s` within its row's range and form.
void CheckRanges(const RunSettings& s) {
    for (const SettingRow& row : SettingsTable()) {
        const SettingValue value = row.read(s);
        bool ok = true;
        switch (row.kind) {
            case SettingKind::Real:
            case SettingKind::ExtendedReal: {
                const long double v = std::get<long double>(value);
                ok = v >= row.min && v <= row.max;
                break;
            }
            case SettingKind::PositiveReal: {
                const long double v = std::get<long double>(value);
                ok = v > row.min && v <= row.max;
                break;
            }
            case SettingKind::Whole: {
                const long double v = std::get<long double>(value);
                ok = v >= row.min && v <= row.max && v == std::floor(v);
                break;
            }
            case SettingKind::Plant:
            case SettingKind::Lag: {
                const auto& list = std::get<std::vector<double>>(value);
                const size_t count = row.kind == SettingKind::Plant ? 3 : 4;
                ok = list.size() == count || (row.kind == SettingKind::Lag && list.empty());
                for (double v : list) {
                    ok = ok && InRange(row, v);
                }
                ok = ok && (row.kind == SettingKind::Plant || list.empty() || list.front() != 0.0);
                break;
            }
            case SettingKind::Switch:
                break;
            case SettingKind::Choice: {
                const QStringList words = SettingChoiceWords(row);
                ok = words.contains(std::get<QString>(value));
                break;
            }
            case SettingKind::Text: {
                const QString& text = std::get<QString>(value);
                ok = text.toUcs4().size() <= row.max && IsPlainText(text);
                break;
            }
        }
        if (!ok) {
            std::abort();
        }
    }
    if (s.samplesPerPass < kMinSamplesPerPass) {
        std::abort();
    }
}

// The description of `s`, applied to the defaults, gives `s` back. The switch
// is no option with a value, and the lag's constants are no setting while the
// lag is off: those are taken over as they are.
void CheckDescription(const RunSettings& s) {
    RunSettings again;
    again.messages = s.messages;
    if (!s.plant.lag) {
        again.plant.d3 = s.plant.d3;
        again.plant.d2 = s.plant.d2;
        again.plant.d1 = s.plant.d1;
        again.plant.d0 = s.plant.d0;
    }
    for (const auto& [name, value] : DescribeSettings(s)) {
        if (!ApplySetting(again, name, value).isEmpty()) {
            std::abort();
        }
    }
    if (!(again == s)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 1),
                              static_cast<qsizetype>(size - 1));
    RunSettings s;
    QString refused;
    if ((data[0] & 1) == 0) {
        refused = ApplySettingsJson(s, rest.toByteArray());
    } else {
        for (const QByteArrayView line : rest.toByteArray().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            const QString name = ArgumentText(eq < 0 ? line : line.first(eq));
            const QString value = eq < 0 ? QString() : ArgumentText(line.sliced(eq + 1));
            refused = ApplySetting(s, name, value);
            if (!refused.isEmpty()) {
                break;
            }
        }
    }
    CheckRefusal(refused);
    if (refused.isEmpty()) {
        CheckRanges(s);
        CheckDescription(s);
    }
    return 0;
}
