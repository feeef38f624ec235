#include "step_checks.h"


#include "step_handlers.h"

namespace {

struct StepCheck {
  const char* kind;
  void (*check)(const Step& step);
};

constexpr StepCheck stepChecks[] = {
    {"mode", checkModeStep},       {"time", checkTimeStep},       {"accelerator", checkAcceleratorStep},
    {"accelerators", checkAcceleratorsStep}, {"ui", checkUiStep}, {"on", checkOnStep},
    {"function", checkFunctionStep}, {"global", checkGlobalStep}, {"key", checkKeyStep},
    {"keydown", checkKeyStep},     {"keyup", checkKeyStep},       {"repeat", checkRepeatStep},
    {"execute", checkExecuteStep}, {"cycle", checkCycleStep},     {"fail", checkFailStep},
    {"expect", checkExpectStep},   {"place", checkPlaceStep},     {"hit-area", checkHitAreaStep},
    {"click", checkMouseStep},     {"press", checkMouseStep},     {"release", checkMouseStep},
    {"doubleclick", checkPointStep}, {"move", checkPointStep},    {"drag", checkDragStep},
    {"resize", checkResizeStep},
};

}  // namespace

void checkStepWords(const Step& step) {
  for (const StepCheck& check : stepChecks) {
    if (step.kind == check.kind) return check.check(step);
  }
}
