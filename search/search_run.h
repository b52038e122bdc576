// The search run behind the start button: passes of ten samples over the plant,
// each followed by the estimation, until the time count passes 5.0 or an error
// ends the run. Nothing here catches an error.
#pragma once

void RunSearch();
