// Inversion of Matr_M into Obrat_M by Jordan elimination: pivots on the
// diagonal in the order 1, 2, 3, no pivot search, all nine elements updated by
// the rectangle rule at each step. A zero pivot raises EZeroDivide at the
// step's first element (EInvalidOp when that element's numerator is zero too);
// Obrat_M is written only when all three steps have succeeded.
#pragma once

#include "estimation/matrices.h"

// While CheckBox1 is checked, also shows the determinant of Matr_M with a verdict.
void InvertMatrM();

// The determinant by the rule of Sarrus, evaluated in extended, rounded once.
double Det3(Matrix3 m);
