// What a step's words must be, checked from the file's text alone before the scenario runs: the words
// that the step reads the same way whatever the run has made (numbers, keys, answers, expectation kinds).
// Names of windows, nodes and bridge members are left to the run.
#pragma once

#include "scenario.h"

// Throws a ScenarioError for the first word of the step that its kind cannot read.
void checkStepWords(const Step& step);
