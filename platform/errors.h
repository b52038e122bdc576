// Kept for code that includes the old path; the declarations live in core/errors.h.
#pragma once

#include "core/errors.h"
