#pragma once

// Sleeps the calling thread; no window events are handled meanwhile.
void Pause(int milliseconds);
