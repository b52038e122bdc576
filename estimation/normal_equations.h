// The normal equations Matr_M * (Q0, Q1, Q2) = Vect_B, built from the texts of
// the sample table: every cell is read back with TextToNumber and rounded to
// double on every call, so the fit sees the numbers exactly as the table shows them.
#pragma once

// Sum over rows 1..n of (column colA) * (column colB); 0.0 without reading for n <= 0.
// A cell that is not a number raises EConvertError naming its text.
double ColumnProductSum(int colA, int colB, int n);

// Matr_M[i, j] := sum of f_i * f_j over the data rows (columns i + 1 and j + 1).
void BuildMatrM();

// Vect_B[k] := sum of q * f_k over the data rows (columns 1 and k + 1).
void BuildVectB();
