// How the harness shows script values: as the script listener would print them, and in transcripts
// with the scenario's names for windows and nodes instead of handle numbers.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

class NamedObjects;

// What the pointer-sized integers of a value stand for, and so how the transcript names them.
enum class HandleMeaning {
  none,         // numbers only: shown as they are
  windows,      // window handles, wherever they stand in the value: window:NAME
  nodes,        // nodes' animatable handles, wherever they stand in the value: handle:NAME
  poseCapture,  // a pose capture: its first element is the root node's animatable handle, the rest numbers
  unknown,      // anything a scenario passed around: a named window's handle or a node's animatable handle,
                // whichever has that number (the layers never give a window and an animatable the same one)
};

// Strings are written as a scenario writes them (quoted, with escapes).
std::string displayValue(Value* value);
// Pointer-sized integers that are a named window's handle show as window:NAME, those that are a node's
// animatable handle as handle:NAME, as far as `meaning` says they stand for one; arrays show their
// elements so. A number that names nothing of its kind shows as it is, so that a mix-up shows.
std::string displayValue(Value* value, const NamedObjects& names, HandleMeaning meaning);
