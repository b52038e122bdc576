// Kept for code that includes the old path; the declarations live in widgets/application.h.
#pragma once

#include "widgets/application.h"
