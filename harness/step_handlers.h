// The code of each step kind (see step_kinds.cpp for the words each takes).
#pragma once

#include "scenario.h"

class ScenarioRun;

// scene_steps.cpp
void runNodeStep(ScenarioRun& run, const Step& step);
void runBipedStep(ScenarioRun& run, const Step& step);
void runPartStep(ScenarioRun& run, const Step& step);
void runSelectStep(ScenarioRun& run, const Step& step);
void runModeStep(ScenarioRun& run, const Step& step);
void runTimeStep(ScenarioRun& run, const Step& step);
void runPlaceStep(ScenarioRun& run, const Step& step);
void runHitAreaStep(ScenarioRun& run, const Step& step);
void runAcceleratorStep(ScenarioRun& run, const Step& step);
void runAcceleratorsStep(ScenarioRun& run, const Step& step);

// ui_steps.cpp
void runUiStep(ScenarioRun& run, const Step& step);
void runDialogStep(ScenarioRun& run, const Step& step);
void runControlStep(ScenarioRun& run, const Step& step);
void runWindowStep(ScenarioRun& run, const Step& step);
void runQtStep(ScenarioRun& run, const Step& step);
void runForeignStep(ScenarioRun& run, const Step& step);
void runResizeStep(ScenarioRun& run, const Step& step);
void runCloseStep(ScenarioRun& run, const Step& step);
void runFocusStep(ScenarioRun& run, const Step& step);

// script_steps.cpp
void runOnStep(ScenarioRun& run, const Step& step);
void runFunctionStep(ScenarioRun& run, const Step& step);
void runGlobalStep(ScenarioRun& run, const Step& step);
void runCallStep(ScenarioRun& run, const Step& step);
void runGetStep(ScenarioRun& run, const Step& step);
void runSetStep(ScenarioRun& run, const Step& step);
void runPrimitiveStep(ScenarioRun& run, const Step& step);
void runPumpStep(ScenarioRun& run, const Step& step);

// input_steps.cpp
void runKeyStep(ScenarioRun& run, const Step& step);
void runKeyDownStep(ScenarioRun& run, const Step& step);
void runKeyUpStep(ScenarioRun& run, const Step& step);
void runRepeatStep(ScenarioRun& run, const Step& step);
void runClickStep(ScenarioRun& run, const Step& step);
void runDoubleClickStep(ScenarioRun& run, const Step& step);
void runPressStep(ScenarioRun& run, const Step& step);
void runReleaseStep(ScenarioRun& run, const Step& step);
void runMoveStep(ScenarioRun& run, const Step& step);
void runDragStep(ScenarioRun& run, const Step& step);
void runExecuteStep(ScenarioRun& run, const Step& step);
void runTransformStep(ScenarioRun& run, const Step& step);
void runCycleStep(ScenarioRun& run, const Step& step);
void runFailStep(ScenarioRun& run, const Step& step);

// expectation_steps.cpp
void runExpectStep(ScenarioRun& run, const Step& step);

// The checks of the steps' words that need no run (see step_checks.h), in the files of their steps.
void checkModeStep(const Step& step);
void checkTimeStep(const Step& step);
void checkAcceleratorStep(const Step& step);
void checkAcceleratorsStep(const Step& step);
void checkUiStep(const Step& step);
void checkOnStep(const Step& step);
void checkFunctionStep(const Step& step);
void checkGlobalStep(const Step& step);
void checkKeyStep(const Step& step);
void checkRepeatStep(const Step& step);
void checkExecuteStep(const Step& step);
void checkCycleStep(const Step& step);
void checkMouseStep(const Step& step);     // click, press, release: WINDOW [X Y] [right] [with MODIFIERS]
void checkPointStep(const Step& step);     // doubleclick, move: WINDOW [X Y]
void checkDragStep(const Step& step);
void checkPlaceStep(const Step& step);
void checkHitAreaStep(const Step& step);
void checkResizeStep(const Step& step);
void checkFailStep(const Step& step);
void checkExpectStep(const Step& step);
