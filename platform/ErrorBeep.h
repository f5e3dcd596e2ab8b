#pragma once

// The error beep of a refused key: the system's default beep.
void PlayErrorBeep();

// How many error beeps the program has given; tests count beeps with it
// instead of listening for them.
int ErrorBeepCount();
