// Kept for code that includes the old path; the declarations live in widgets/chart.h.
#pragma once

#include "widgets/chart.h"
