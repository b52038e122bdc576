// Kept for code that includes the old path; the declarations live in widgets/string_grid.h.
#pragma once

#include "widgets/string_grid.h"
