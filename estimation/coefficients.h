// The fitted coefficients (Q0, Q1, Q2) = Obrat_M * Vect_B and the optimum
// estimate x* = -Q1 / (2 Q2), the vertex of the fitted parabola.
#pragma once

// Row k of Obrat_M times Vect_B: k = 1 gives Q0, 2 gives Q1, 3 gives Q2.
double CoefficientQ(int k);

// Q2 = 0 raises EZeroDivide (EInvalidOp when Q1 is 0 as well).
double EstimateXStar();

// Shows Q0, Q1, Q2 and x* in the edit boxes beside their labels. Q0 takes no
// part in the search; should it not be representable, its box shows nothing
// rather than stopping the run.
void ShowFittedModel(double xStar);
