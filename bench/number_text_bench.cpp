// Number text against glibc's own long double conversions on the same values:
// ns per call for writing the general and fixed texts and for reading.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

// Built once, on first use, from a fixed seed, so that the writers and the readers all work on the
// same numbers. The mantissa lies within 10 of zero and the exponent runs from -6 to 6, so
// magnitudes reach at most about 10^7.
const std::vector<long double>& Values() {
    static const std::vector<long double> values = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 6);
        std::vector<long double> v;
        for (int i = 0; i < 1024; ++i) {
            v.push_back(static_cast<long double>(mantissa(rng)) * std::pow(10.0L, exponent(rng)));
        }
        return v;
    }();
    return values;
}

// Made by NumberToText from Values(), so both readers are timed on exactly the form the writer
// produces.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (long double v : Values()) {
            t.push_back(NumberToText(v).toStdString());
        }
        return t;
    }();
    return texts;
}

void NumberToTextBench(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        // There are 1024 values, a power of two, so the mask wraps the index: 1023 stays 1023 and
        // 1024 becomes 0. DoNotOptimize keeps the compiler from dropping a result nobody reads.
        benchmark::DoNotOptimize(NumberToText(Values()[i++ & 1023]));
    }
}

void GlibcGeneral(benchmark::State& state) {
    char buf[64];
    size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.15Lg", Values()[i++ & 1023]);
        benchmark::DoNotOptimize(buf);
    }
}

void NumberToFixedTextBench(benchmark::State& state) {
    const int precision = static_cast<int>(state.range(0));
    const int decimals = static_cast<int>(state.range(1));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberToFixedText(Values()[i++ & 1023], precision, decimals));
    }
}

void GlibcFixed(benchmark::State& state) {
    // Only the decimals are used, since printf's fixed format has no counterpart to the precision;
    // range(0) is still registered so that the rows pair up with NumberToFixedText.
    const int decimals = static_cast<int>(state.range(1));
    // The longest text needs a sign, 8 integer digits, the point and 15 decimals, 25 characters
    // and the terminator, so nothing is cut off.
    char buf[128];
    size_t i = 0;
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.*Lf", decimals, Values()[i++ & 1023]);
        benchmark::DoNotOptimize(buf);
    }
}

void TextToNumberBench(benchmark::State& state) {
    // The QStrings are made before the timed loop, so that only the reading is measured.
    std::vector<QString> texts;
    for (const std::string& t : Texts()) {
        texts.push_back(QString::fromStdString(t));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToNumber(texts[i++ & 1023]));
    }
}

void GlibcStrtold(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(Texts()[i++ & 1023].c_str(), nullptr));
    }
}

BENCHMARK(NumberToTextBench)->Name("NumberToText");
BENCHMARK(GlibcGeneral)->Name("glibc printf %.15Lg");
// Each pair is precision, then decimals, read back as range(0) and range(1).
BENCHMARK(NumberToFixedTextBench)->Name("NumberToFixedText")->Args({8, 4})->Args({20, 15});
BENCHMARK(GlibcFixed)->Name("glibc printf %.*Lf")->Args({8, 4})->Args({20, 15});
BENCHMARK(TextToNumberBench)->Name("TextToNumber");
BENCHMARK(GlibcStrtold)->Name("glibc strtold");

}  // namespace

BENCHMARK_MAIN();
