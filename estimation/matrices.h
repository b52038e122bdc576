// The estimation's state: the normal matrix Matr_M, its inverse Obrat_M and
// the right-hand side Vect_B. Indexed from 1, [row, column]; zero at start,
// never reset, rewritten by every pass before it is read.
#pragma once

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

extern Matrix3 Matr_M;
extern Matrix3 Obrat_M;
extern Vector3 Vect_B;
