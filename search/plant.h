// Kept for code that includes the old path; the declarations live in core/plant.h.
#pragma once

#include "core/plant.h"
