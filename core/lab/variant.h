// The lab work's variants in one include: the rule (core/variant.h) and what
// the settings do with it (ApplyVariant(), VariantBase(), IsLabWork(),
// ChangedAfterVariant() in core/settings.h).
#pragma once

#include "core/settings.h"
#include "core/variant.h"
