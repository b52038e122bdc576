// The run that converges (--threshold -1000000 --fraction 0.03
// --probe 1 --samples 20 --time-limit 60): seven passes close in on the top and
// reach the time limit; from the third on Matr_M is badly conditioned.
#pragma once

#include "core/settings.h"

inline RunSettings ConvergingRun() {
    RunSettings s;
    s.threshold = -1000000;
    s.fraction = 0.03;
    s.probe = 1;
    s.samplesPerPass = 20;
    s.timeLimit = 60;
    return s;
}
