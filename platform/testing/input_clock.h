// The time stamps of the test platform's input (SendInput's `time` field, the layer's input time): a clock
// the harness sets, never the time that passes while a scenario runs, so that a scenario gives the same
// transcript on a fast and a slow machine. Each step's input comes more than the double-click time after
// the input before it, and the input within one step a millisecond apart: two clicks of two steps are
// never a double click, a double-click step always is.
#pragma once

#include <windows.h>

class InputClock {
 public:
  // Starts at the platform's tick count, so that the stamps look like the system's own.
  InputClock();
  explicit InputClock(DWORD start) : next_(start) {}

  // A step begins: its first stamp is more than the double-click time after the last one given.
  void nextStep();
  // The stamp of the next input (never 0, which would ask the system for one).
  DWORD stamp();

 private:
  DWORD next_;
};

// The one clock of the process: stamps keep increasing across the scenarios of one run.
InputClock& inputClock();
