// The run's settings as the command line and a settings file give them: each
// constant of the plant and of the run under its option name, read with '.' as
// the decimal separator through the program's own number text, and checked.
//
//   RunSettings s;
//   ApplySetting(s, "plant", "-1,2,0.5")   -> "" (u = -x^2 + 2x + 0.5)
//   ApplySetting(s, "samples", "0")        -> "--samples: a whole number from 1 to 10000, not '0'"
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/search_run.h"

// A run may take at most this many samples in all.
inline constexpr long long kMaxRunSamples = 100000;

// The option names, in the order the help and the reports list them.
QStringList SettingNames();

// The help of one option: its meaning, value form, range and default.
QString SettingHelp(const QString& name);

// Sets option `name` from `value`; returns an empty text, or one line that names
// the option, the accepted form and range, and the value given.
QString ApplySetting(RunSettings& settings, const QString& name, const QString& value);

// Applies a settings file: a JSON object whose keys are option names and whose
// values are numbers, texts, or arrays of numbers for "plant" and "lag" ("off"
// for no lag). Returns an empty text or one line saying what is wrong.
QString ApplySettingsJson(RunSettings& settings, const QByteArray& json);

// The number of samples the run would take, counting no further than `cap` + 1.
long long CountRunSamples(const RunSettings& settings, long long cap = kMaxRunSamples);

// Empty when the run is within kMaxRunSamples, else the line that refuses it.
QString CheckRunSize(const RunSettings& settings);

// (option name, value) for every setting, values as the command line writes them.
std::vector<std::pair<QString, QString>> DescribeSettings(const RunSettings& settings);

// Every setting by its option name, numbers as JSON numbers.
QJsonObject SettingsToJson(const RunSettings& settings);

// The settings that differ from the defaults, "--name value" each; empty for the defaults.
QStringList ChangedSettings(const RunSettings& settings);
