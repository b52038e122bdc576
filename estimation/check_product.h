// The check product Matr_M x Obrat_M, shown in StringGrid2 (precision 8,
// 4 decimals). Column c, row r of the table shows product element (c + 1, r + 1):
// the table shows the product transposed.
#pragma once

// Element (i, j) of Matr_M x Obrat_M over k = 1..n.
double ProductElement(int i, int j, int n);

void ShowCheckProduct();
