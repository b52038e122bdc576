// The 3 x 3 matrices and 3-vectors of the fit, indexed from 1 as the fit's
// formulas read: m(row, column), v(k).
#pragma once

// 3 x 3 doubles indexed [row, column] from 1, stored row by row.
struct Matrix3 {
    double e[3][3] = {};
    double& operator()(int row, int col) { return e[row - 1][col - 1]; }
    double operator()(int row, int col) const { return e[row - 1][col - 1]; }
};

struct Vector3 {
    double e[3] = {};
    double& operator()(int k) { return e[k - 1]; }
    double operator()(int k) const { return e[k - 1]; }
};
