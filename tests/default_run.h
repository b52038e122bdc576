// The default run as the program's tables show it, and an independent fit of
// its first pass, shared by the tests of the run on the core and in the window.
#pragma once

#include <QStringList>
#include <array>

namespace default_run {

inline const QStringList kFirstX = {"0.8", "1.1", "1.4", "1.7", "2",
                                    "2.3", "2.6", "2.9", "3.2", "3.5"};
inline const QStringList kFirstQ = {
    "1.75", "1.75", "1.96", "1.99", "1.84", "1.51", "1", "0.31", "-0.559999999999999", "-1.61"};
inline const QStringList kFirstXX = {"0.64", "1.21", "1.96", "2.89",  "4",
                                     "5.29", "6.76", "8.41", "10.24", "12.25"};
inline const QStringList kSecondQ = {"-2.84", "-4.25", "-4.25", "-4.25", "-4.25",
                                     "-4.25", "-4.25", "-4.25", "-4.25", "-4.25"};

// The least-squares fit of the first pass's samples as the table shows them,
// solved independently by Cramer's rule in extended precision.
inline std::array<long double, 3> ReferenceFit() {
    long double m[3][3] = {}, b[3] = {};
    for (int r = 0; r < 10; ++r) {
        const long double f[3] = {1.0L, kFirstX[r].toDouble(), kFirstXX[r].toDouble()};
        const long double q = kFirstQ[r].toDouble();
        for (int i = 0; i < 3; ++i) {
            b[i] += q * f[i];
            for (int j = 0; j < 3; ++j) {
                m[i][j] += f[i] * f[j];
            }
        }
    }
    auto det = [](long double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
               a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const long double d = det(m);
    std::array<long double, 3> coef{};
    for (int k = 0; k < 3; ++k) {
        long double mk[3][3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                mk[i][j] = j == k ? b[i] : m[i][j];
            }
        }
        coef[k] = det(mk) / d;
    }
    return coef;
}

}  // namespace default_run
