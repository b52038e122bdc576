// The sample table StringGrid1: row 0 holds the headers, column 0 the row
// numbers, column 2 the constant "1"; columns 1, 3 and 4 of rows 1..10 hold
// q, x and x*x of a pass as number text.
#pragma once

// Writes the header row and the row numbers 1..10, unless cell (0, 0) already reads "№".
void InitSampleTable();

// Writes "1" into column 2 of every data row (row count less one).
void FillUnitColumn();
