// What the script side does to the bridge, shared by the steps and the answers: calls of its functions
// by name with typed arguments, reads and writes of its properties, and calls of the two primitives,
// each recorded with its result or error.
#pragma once

#include <cstddef>

#include "scenario.h"

class ScenarioRun;

// words[first] is the function, then its arguments, optionally ending with `as NAME` to save the result.
void callBridgeFunction(ScenarioRun& run, const Step& step, size_t first);
// words[first] is the property.
void getBridgeProperty(ScenarioRun& run, const Step& step, size_t first);
// words[first] is the property, words[first + 1] its new value.
void setBridgeProperty(ScenarioRun& run, const Step& step, size_t first);
// words[first] is the primitive's name, then its arguments.
void callPrimitive(ScenarioRun& run, const Step& step, size_t first);
