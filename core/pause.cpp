/*
 * Blocks the calling thread through QThread::msleep, whose argument is unsigned: `milliseconds`
 * must not be negative.
 */
#include "core/pause.h"

#include <QThread>

void Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
