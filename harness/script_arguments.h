// Typed arguments of script calls, as scenarios write them: integers, numbers, true and false,
// undefined, "strings", window:NAME, node:NAME, handles:LIST (node names separated by , or | written as
// their animatable handles), matrices (identity, translate:X,Y,Z, matrix:...), $SAVED values and
// fn:NAME scenario functions.
#pragma once

#include <hostsdk/hostsdk.h>

#include "scenario.h"

class ScenarioRun;

// The script value of the word, kept reachable for the rest of the run. A ScenarioError for a word of
// no such form or a name that does not exist.
Value* scriptArgument(ScenarioRun& run, const Step& step, const Word& word);
