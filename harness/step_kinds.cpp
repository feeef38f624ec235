#include "step_kinds.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "step_checks.h"
#include "step_handlers.h"

namespace {

constexpr size_t any = std::numeric_limits<size_t>::max();

constexpr const char* scene = "Scene";
constexpr const char* userInterface = "Host user interface";
constexpr const char* scriptSide = "Script side";
constexpr const char* input = inputStepGroup;
constexpr const char* expectations = "Expectations";

// clang-format off
const StepKind stepKinds[] = {
    {"node", scene, 1, 4, "NAME [prs|driven|plain] [parent NODE]",
     "a node with the host's own controller (prs, the default), the plug-in's controller (driven) or none (plain)", runNodeStep},
    {"biped", scene, 1, 1, "RIG", "a Biped rig whose root node (its vertical track) is named RIG", runBipedStep},
    {"part", scene, 4, 4, "RIG NODE PART LINK",
     "a body node of the rig; PART is spine, left-leg, right-leg, left-arm, right-arm, head or a part number", runPartStep},
    {"select", scene, 0, any, "[NODE...]", "the host's selection (none without names)", runSelectStep},
    {"mode", scene, 1, 1, "none|select|pick|extended-pick|CLASS", "the host's command mode", runModeStep},
    {"time", scene, 1, 1, "TICKS", "the host's current time", runTimeStep},
    {"place", scene, 6, 6, "NODE VIEWPORT LEFT TOP RIGHT BOTTOM",
     "the node is drawn in the viewport there (client coordinates): a press there picks it", runPlaceStep},
    {"hit-area", scene, 5, 5, "VIEWPORT LEFT TOP RIGHT BOTTOM",
     "a press there acts on the selection as a whole", runHitAreaStep},
    {"accelerator", scene, 3, 3, "shortcuts|main|TABLE KEY COMMAND",
     "adds KEY (Ctrl+K, ...) for COMMAND to an action table's accelerators", runAcceleratorStep},
    {"accelerators", scene, 1, 1, "on|off", "whether the host's keyboard accelerators are enabled", runAcceleratorsStep},

    {"ui", userInterface, 1, 1, "default",
     "the default host user interface: main, viewpanel, viewport1-4, trackbar1-2, commandpanel, button (40800), "
     "presetedit, richedit, scintilla, listener, editor, the dialog tool with tool.label, tool.button, tool.edit and "
     "tool.qt, and the Qt window qt", runUiStep},
    {"dialog", userInterface, 1, 3, "NAME [\"TITLE\"] [hidden]", "opens a new top-level dialog of the script tool", runDialogStep},
    {"control", userInterface, 3, 3, "NAME CLASS PARENT", "a control of a standard, common or host class in PARENT", runControlStep},
    {"window", userInterface, 2, 4, "NAME CLASS [PARENT] [\"TITLE\"]", "a window of any class, top-level without PARENT", runWindowStep},
    {"qt", userInterface, 1, 2, "NAME [PARENT]", "a Qt window", runQtStep},
    {"foreign", userInterface, 2, 2, "NAME \"TITLE\"", "a top-level window of another process", runForeignStep},
    {"resize", userInterface, 3, 3, "WINDOW WIDTH HEIGHT", "gives the window a new size", runResizeStep},
    {"close", userInterface, 1, 1, "WINDOW", "destroys the window", runCloseStep},
    {"focus", userInterface, 1, 1, "WINDOW", "gives the window the keyboard focus", runFocusStep},

    {"on", scriptSide, 3, any, "event CODE|input PHASE|action MOMENT [depth N] [once] ANSWER...",
     "adds an answer of vlxrnativebridgedispatch to an event code, of velmolegacyinputdispatch to a phase (set, started, "
     "completed) or of velmolegacyactiondispatch to a moment (before, after); with depth N only for calls N deep, with "
     "once only for the first of them",
     runOnStep},
    {"function", scriptSide, 1, any, "NAME [ANSWER...]", "a script function of the scenario (an argument fn:NAME)", runFunctionStep},
    {"global", scriptSide, 2, 2, "event|input|action remove|restore|VALUE",
     "removes the global, makes it the recording function again (without answers), or sets it to a value", runGlobalStep},
    {"call", scriptSide, 1, any, "FUNCTION [ARGUMENT...] [as NAME]", "calls a bridge function from script", runCallStep},
    {"get", scriptSide, 1, 1, "PROPERTY", "reads a bridge property from script", runGetStep},
    {"set", scriptSide, 2, 2, "PROPERTY VALUE", "writes a bridge property from script", runSetStep},
    {"primitive", scriptSide, 1, any, "NAME [ARGUMENT...] [as NAME]",
     "calls VelmoGetLegacyInputClass or VelmoSilentRefresh", runPrimitiveStep},
    {"pump", scriptSide, 0, 0, "", "runs the message loop until it is idle", runPumpStep},

    {"key", input, 1, 1, "KEY", "presses and releases a key, with its modifiers (Ctrl+Shift+K)", runKeyStep},
    {"keydown", input, 1, 1, "KEY", "presses and holds a key", runKeyDownStep},
    {"keyup", input, 1, 1, "KEY", "releases a key", runKeyUpStep},
    {"repeat", input, 1, 2, "KEY [COUNT]", "auto-repeats a held key", runRepeatStep},
    {"click", input, 1, 6, "WINDOW [X Y] [right] [with MODIFIERS]", "a click (at the centre without X Y)", runClickStep},
    {"doubleclick", input, 1, 3, "WINDOW [X Y]", "a left double-click", runDoubleClickStep},
    {"press", input, 1, 6, "WINDOW [X Y] [right] [with MODIFIERS]", "presses a mouse button", runPressStep},
    {"release", input, 1, 6, "WINDOW [X Y] [right] [with MODIFIERS]", "releases a mouse button", runReleaseStep},
    {"move", input, 1, 3, "WINDOW [X Y]", "moves the mouse", runMoveStep},
    {"drag", input, 5, 9, "WINDOW X0 Y0 X1 Y1 [steps N] [with MODIFIERS]",
     "a left drag in N moves (default 3) and the release", runDragStep},
    {"execute", input, 1, 1, "ITEM", "the host executes an action item of that id", runExecuteStep},
    {"transform", input, 3, 5, "NODE move X Y Z|rotate x|y|z DEGREES|scale FACTOR|set MATRIX",
     "edits the node through the host's edit path", runTransformStep},
    {"cycle", input, 2, 2, "NODE start|end", "a mouse cycle on the node's controller starts or ends", runCycleStep},
    {"fail", input, 2, 2, "FAULT COUNT", "the next COUNT calls of a Win32 function fail (SetSubclass, PostMessage, ...)", runFailStep},

    {"expect", expectations, 1, any,
     "events [CODE...] | event CODE [PROPERTY VALUE]... | property NAME VALUE | param NODE NAME VALUE | log \"TEXT\" | "
     "result SHOWN | error \"TEXT\" | escape on|off | keys RIG COUNT",
     "checks what the latest other step did, or the state now", runExpectStep},
};
// clang-format on

}  // namespace

std::span<const StepKind> allStepKinds() { return stepKinds; }

const StepKind* findStepKind(const std::string& name) {
  for (const StepKind& kind : stepKinds) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

void checkSteps(const Scenario& scenario) {
  std::vector<ScenarioProblem> problems = scenario.problems;
  for (const Step& step : scenario.steps) {
    try {
      const StepKind* kind = findStepKind(step.kind);
      if (!kind) throw ScenarioError(step, "unknown step " + step.kind);
      const size_t count = step.words.size();
      if (count < kind->minWords || count > kind->maxWords) {
        throw ScenarioError(step, std::string("usage: ") + kind->name + " " + kind->usage);
      }
      checkStepWords(step);
    } catch (const ScenarioError& error) {
      problems.insert(problems.end(), error.problems().begin(), error.problems().end());
    }
  }
  if (problems.empty()) return;
  std::stable_sort(problems.begin(), problems.end(),
                   [](const ScenarioProblem& a, const ScenarioProblem& b) { return a.line < b.line; });
  throw ScenarioError(std::move(problems));
}

std::string stepKindSummary() {
  std::string summary;
  const char* group = nullptr;
  for (const StepKind& kind : stepKinds) {
    if (kind.group != group) {
      group = kind.group;
      summary += std::string(summary.empty() ? "" : "\n") + group + ":\n";
    }
    summary += "  " + std::string(kind.name) + (*kind.usage ? " " : "") + kind.usage + "\n      " + kind.meaning + "\n";
  }
  return summary;
}
