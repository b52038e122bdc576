// Kept for code that includes the old path; the declarations live in core/number_text.h.
#pragma once

#include "core/number_text.h"
