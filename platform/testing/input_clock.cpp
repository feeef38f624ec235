/*
 * Issues input times from a counter that moves only when asked.
 */
#include "input_clock.h"

InputClock::InputClock() : InputClock(GetTickCount()) {}

void InputClock::nextStep() { next_ += GetDoubleClickTime() + 1; }

DWORD InputClock::stamp() {
  // Past 0xFFFFFFFF the counter wraps to 0; the stamp is then 1.
  if (next_ == 0) ++next_;
  return next_++;
}

InputClock& inputClock() {
  static InputClock clock;
  return clock;
}
