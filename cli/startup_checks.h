// A check made at the very start of main(), before anything opens a file: the
// standard streams. (Whether there is a display is the window module's check.)
#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. A
// program started with stderr closed would otherwise hand descriptor 2 to the
// first file it opens (the X connection, say) and write its warnings into it.
// Returns the descriptors that were closed, bit 1 << fd each.
int OpenClosedStandardStreams();
