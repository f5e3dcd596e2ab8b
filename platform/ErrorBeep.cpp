/*
 * Sounds the system beep and counts each call.
 */
#include "platform/ErrorBeep.h"

#include <QApplication>

namespace {
int beepCount = 0;
}

void PlayErrorBeep() {
    ++beepCount;
    QApplication::beep();
}

int ErrorBeepCount() {
    return beepCount;
}
