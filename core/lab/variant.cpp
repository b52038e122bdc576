#include "core/lab/variant.h"

#include "core/settings.h"

VariantSettings VariantOf(int n) {
    const int a = n - 1;
    VariantSettings v;
    v.number = n;
    v.maximum = a % 2 == 0;
    // Halves, quarters and eighths: every product below is exact.
    v.xOpt = 0.5 * (a % 13) - 3.0;
    v.uOpt = (a % 11) - 5.0;
    const double curvature = 0.5 * (1 + a % 7);
    v.plant.a = v.maximum ? -curvature : curvature;
    v.plant.b = -2.0 * v.plant.a * v.xOpt;
    v.plant.c = v.uOpt + v.plant.a * v.xOpt * v.xOpt;
    v.plant.lag = false;
    v.plant.drift = 0.0;
    v.startX = v.xOpt - 1.0 - 0.25 * (a % 5);
    v.noise = 0.0625;
    v.seed = static_cast<std::uint64_t>(n);
    return v;
}

void ApplyVariant(RunSettings& settings, int n) {
    settings.variant = n;
    if (n < 1 || n > kMaxVariant) {
        return;
    }
    const VariantSettings v = VariantOf(n);
    // The lag's constants stay as they were: off, they take no part.
    settings.plant.a = v.plant.a;
    settings.plant.b = v.plant.b;
    settings.plant.c = v.plant.c;
    settings.plant.lag = false;
    settings.plant.drift = v.plant.drift;
    settings.startX = v.startX;
    settings.noise = v.noise;
    settings.seed = v.seed;
}

RunSettings VariantBase(int n) {
    RunSettings base;
    ApplyVariant(base, n);
    return base;
}

bool IsLabWork(const RunSettings& settings) {
    return settings.variant != 0 || !settings.student.isEmpty() || !settings.group.isEmpty();
}

std::vector<const SettingRow*> ChangedAfterVariant(const RunSettings& settings) {
    std::vector<const SettingRow*> changed;
    if (settings.variant == 0) {
        return changed;
    }
    RunSettings base = VariantBase(settings.variant);
    // Measured against the lab's settings of the same variant, so the student
    // and the group (no numbers of the run) never count.
    base.student = settings.student;
    base.group = settings.group;
    for (const SettingRow* row : ChangedSettingRows(settings, base)) {
        if (!row->presentation && row->use != SettingUse::Lab) {
            changed.push_back(row);
        }
    }
    return changed;
}
