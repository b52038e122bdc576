// The application title, the caption of the program's boxes.
#pragma once

#include <QString>

// The title rule: the program file's name without directory and without
// everything from its first dot on, letters after the first in lower case.
//   "C:\\PROG\\DEMO.EXE" -> "Demo", "run.me.exe" -> "run"
QString ApplicationTitle(const QString& programFilePath);

// The title that boxes show: the application's name once the application
// object has set it from the title rule, else the rule on the running program file.
QString CurrentApplicationTitle();
