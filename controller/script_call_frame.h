// The scoped frame around every call from native code into a global script function.
#pragma once

#include <hostsdk/hostsdk.h>

#include <array>

#include "controller/macro_recorder_suspension.h"

// While the frame is open the script engine neither checks for the user's interrupt nor honours Escape,
// no signal is pending, and the macro recorder is held off. Closing gives back the three flags (a signal
// raised during the call is kept, one pending before is not lost) and the calling thread's evaluation
// context exactly as opening found it, which also unlinks every value-locals frame pushed meanwhile.
// Frames nest; each restores what it found.
class ScriptCallFrame {
 public:
  explicit ScriptCallFrame(HostScript_TLS& thread);
  ~ScriptCallFrame();
  ScriptCallFrame(const ScriptCallFrame&) = delete;
  ScriptCallFrame& operator=(const ScriptCallFrame&) = delete;

  // Holds the host's Escape checking of script at 0 on the calling thread: at once, and whenever a frame
  // closes, at any depth, until released. Returns the value that stood outside every frame open on the
  // thread (what the outermost one would give back when it closes; the value now when none is open).
  static int holdEscapeOff();
  // Ends the hold: `value` is to stand once every frame open on the calling thread has closed (at once
  // when none is open), and each frame that closes gives back again what it found.
  static void releaseEscape(int value);

 private:
  static constexpr int savedValueCount = 8;

  MacroRecorderSuspension macroRecorder_;  // first in, last out
  int savedInterruptCheck_;
  int savedEscapeEnabled_;
  int savedSignals_;
  HostScript_TLS& thread_;
  HostScript_TLS saved_{};
  // The saved fields that are script values, reachable for the collector while the call may replace
  // them in the thread state.
  std::array<Value*, savedValueCount> savedValues_{};
  ValueLocalsFrame savedValuesFrame_{};
};
