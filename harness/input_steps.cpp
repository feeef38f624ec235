// Steps of the user's input: keys and mouse through the platform's input and the message loop, action
// items and node edits as the host makes them, and injected failures.
#include <hostctl/class_directory.h>
#include <hostctl/heap_faults.h>
#include <hostsdk/hostsdk.h>

#include <optional>

#include "injected_faults.h"
#include "platform_support.h"
#include "scenario_run.h"
#include "step_handlers.h"
#include "step_words.h"

namespace {

// An action item of the host's user interface, executed as the host executes it.
class ScenarioActionItem : public ActionItem {
 public:
  explicit ScenarioActionItem(int id) : id_(id) {}
  int GetId() override { return id_; }
  BOOL ExecuteAction() override { return TRUE; }

 private:
  int id_;
};

// Where and how a mouse step acts: WINDOW [X Y] [right] [with MODIFIERS].
struct MouseTarget {
  POINT point{};
  MouseButton button = MouseButton::left;
  KeyChord modifiers;  // only its modifiers
};

POINT clientPoint(HWND window, POINT point) {
  ClientToScreen(window, &point);
  return point;
}

POINT clientCentre(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return clientPoint(window, POINT{(client.right - client.left) / 2, (client.bottom - client.top) / 2});
}

// The coordinate `index` steps of `steps` from `from` to `to` (in 64 bits: screen points span more
// than an int's half range).
LONG between(LONG from, LONG to, int index, int steps) {
  return static_cast<LONG>(from + (static_cast<long long>(to) - from) * index / steps);
}

// The mouse step's words after the window; the point is in client coordinates, nullopt for the centre.
struct MouseWords {
  std::optional<POINT> point;
  MouseButton button = MouseButton::left;
  KeyChord modifiers;
};

MouseWords mouseWords(const Step& step, bool buttons) {
  MouseWords words;
  size_t index = 1;
  if (step.words.size() >= 3 && !step.words[1].quoted && step.words[1].text != "right" &&
      step.words[1].text != "with") {
    words.point = POINT{coordinateWord(step, step.words[1], "X"), coordinateWord(step, step.words[2], "Y")};
    index = 3;
  }
  for (; index < step.words.size(); ++index) {
    const std::string& word = step.words[index].text;
    if (buttons && word == "right") {
      words.button = MouseButton::right;
    } else if (buttons && word == "with" && index + 1 < step.words.size()) {
      words.modifiers = modifiersWord(step, step.words[++index]);
    } else {
      throw ScenarioError(step, "unexpected " + step.words[index].source);
    }
  }
  return words;
}

MouseTarget mouseTarget(ScenarioRun& run, const Step& step, bool buttons) {
  const MouseWords words = mouseWords(step, buttons);
  const HWND window = run.names().window(step, step.words[0].text);
  return {words.point ? clientPoint(window, *words.point) : clientCentre(window), words.button, words.modifiers};
}

// A drag's words: WINDOW X0 Y0 X1 Y1 [steps N] [with MODIFIERS], the points in client coordinates. A drag
// of more moves than maxDragSteps would run for hours, as no user drags.
constexpr int maxDragSteps = 100000;
struct DragWords {
  POINT from{};
  POINT to{};
  int steps = 3;
  KeyChord modifiers;
};

DragWords dragWords(const Step& step) {
  DragWords drag;
  drag.from = POINT{coordinateWord(step, step.words[1], "X0"), coordinateWord(step, step.words[2], "Y0")};
  drag.to = POINT{coordinateWord(step, step.words[3], "X1"), coordinateWord(step, step.words[4], "Y1")};
  for (size_t index = 5; index < step.words.size(); ++index) {
    const std::string& word = step.words[index].text;
    if (word == "steps" && index + 1 < step.words.size()) {
      drag.steps = boundedIntegerWord(step, step.words[++index], "N", 1, maxDragSteps);
    } else if (word == "with" && index + 1 < step.words.size()) {
      drag.modifiers = modifiersWord(step, step.words[++index]);
    } else {
      throw ScenarioError(step, "unexpected " + step.words[index].source);
    }
  }
  return drag;
}

void holdModifiers(ScenarioRun& run, const KeyChord& chord) {
  for (BYTE key : chord.modifiers) {
    keyDown(key);
    run.pumpInput();
  }
}

void dropModifiers(ScenarioRun& run, const KeyChord& chord) {
  for (auto key = chord.modifiers.rbegin(); key != chord.modifiers.rend(); ++key) {
    keyUp(*key);
    run.pumpInput();
  }
}

void pressKey(ScenarioRun& run, const KeyChord& chord) {
  holdModifiers(run, chord);
  keyDown(chord.key);
  run.pumpInput();
}

void releaseKey(ScenarioRun& run, const KeyChord& chord) {
  keyUp(chord.key);
  run.pumpInput();
  dropModifiers(run, chord);
}

using MouseInput = void (*)(ScenarioRun& run, MouseButton button, POINT point);

void press(ScenarioRun&, MouseButton button, POINT point) { mouseDown(button, point); }
void release(ScenarioRun&, MouseButton button, POINT point) { mouseUp(button, point); }

// A press and its release, with no message loop run between the release and what follows it.
void click(ScenarioRun& run, MouseButton button, POINT point) {
  mouseDown(button, point);
  run.pumpInput();
  mouseUp(button, point);
}

// The mouse input at the target, with the target's modifiers held around it.
void withModifiers(ScenarioRun& run, MouseInput input, const MouseTarget& target) {
  holdModifiers(run, target.modifiers);
  input(run, target.button, target.point);
  run.pumpInput();
  dropModifiers(run, target.modifiers);
}

Control& controllerOf(ScenarioRun& run, const Step& step) {
  Control* controller = run.names().node(step, step.words[0].text)->GetTMController();
  if (!controller) throw ScenarioError(step, "the node " + step.words[0].text + " has no controller");
  return *controller;
}

TimeValue currentTime() { return GetCOREInterface() ? GetCOREInterface()->GetTime() : 0; }

struct RepeatWords {
  BYTE key = 0;
  int count = 1;
};

RepeatWords repeatWords(const Step& step) {
  const KeyChord chord = keyWord(step, step.words[0]);
  if (!chord.modifiers.empty()) throw ScenarioError(step, "repeat takes a key without modifiers");
  const int count = step.words.size() > 1 ? integerWord(step, step.words[1], "COUNT") : 1;
  if (count < 1 || count > 0xFFFF) throw ScenarioError(step, "COUNT must be from 1 to 65535");
  return {chord.key, count};
}

// The fault and its count; nullopt for the host's own (CreateInstance, HostHeap).
std::optional<InjectedFault> failWords(const Step& step, int& count) {
  count = integerWord(step, step.words[1], "COUNT");
  if (count < 0) throw ScenarioError(step, "COUNT must not be negative");
  if (step.words[0].text == "CreateInstance" || step.words[0].text == "HostHeap") return std::nullopt;
  const std::optional<InjectedFault> fault = faultNamed(step.words[0].text);
  if (!fault) {
    throw ScenarioError(step, "unknown fault " + step.words[0].source + " (CreateInstance, HostHeap, " + faultNames() + ")");
  }
  return fault;
}

bool cycleStarts(const Step& step) {
  const std::string& what = step.words[1].text;
  if (what != "start" && what != "end") throw ScenarioError(step, "expected start or end, found " + step.words[1].source);
  return what == "start";
}

}  // namespace

void checkKeyStep(const Step& step) { keyWord(step, step.words[0]); }
void checkRepeatStep(const Step& step) { repeatWords(step); }
void checkExecuteStep(const Step& step) { integerWord(step, step.words[0], "ITEM"); }
void checkCycleStep(const Step& step) { cycleStarts(step); }
void checkMouseStep(const Step& step) { mouseWords(step, true); }
void checkPointStep(const Step& step) { mouseWords(step, false); }
void checkDragStep(const Step& step) { dragWords(step); }

void checkFailStep(const Step& step) {
  int count = 0;
  failWords(step, count);
}

void runKeyStep(ScenarioRun& run, const Step& step) {
  const KeyChord chord = keyWord(step, step.words[0]);
  pressKey(run, chord);
  releaseKey(run, chord);
}

void runKeyDownStep(ScenarioRun& run, const Step& step) { pressKey(run, keyWord(step, step.words[0])); }

void runKeyUpStep(ScenarioRun& run, const Step& step) { releaseKey(run, keyWord(step, step.words[0])); }

void runRepeatStep(ScenarioRun& run, const Step& step) {
  const RepeatWords repeat = repeatWords(step);
  // The platform makes the repeats in as many messages as it makes them, with the loop run after each.
  for (int left = repeat.count; left > 0;) {
    left -= keyRepeat(repeat.key, static_cast<WORD>(left));
    run.pumpInput();
  }
}

void runClickStep(ScenarioRun& run, const Step& step) { withModifiers(run, click, mouseTarget(run, step, true)); }

void runDoubleClickStep(ScenarioRun& run, const Step& step) {
  // Without buttons and modifiers in the step, the target is the left button alone.
  const MouseTarget target = mouseTarget(run, step, false);
  withModifiers(run, click, target);
  withModifiers(run, click, target);
}

void runPressStep(ScenarioRun& run, const Step& step) { withModifiers(run, press, mouseTarget(run, step, true)); }

void runReleaseStep(ScenarioRun& run, const Step& step) { withModifiers(run, release, mouseTarget(run, step, true)); }

void runMoveStep(ScenarioRun& run, const Step& step) {
  mouseMove(mouseTarget(run, step, false).point);
  run.pumpInput();
}

void runDragStep(ScenarioRun& run, const Step& step) {
  const DragWords drag = dragWords(step);
  const HWND window = run.names().window(step, step.words[0].text);
  const POINT from = clientPoint(window, drag.from);
  const POINT to = clientPoint(window, drag.to);
  const int steps = drag.steps;
  const KeyChord& modifiers = drag.modifiers;
  holdModifiers(run, modifiers);
  mouseDown(MouseButton::left, from);
  run.pumpInput();
  for (int index = 1; index <= steps; ++index) {
    mouseMove(POINT{between(from.x, to.x, index, steps), between(from.y, to.y, index, steps)});
    run.pumpInput();
  }
  mouseUp(MouseButton::left, to);
  run.pumpInput();
  dropModifiers(run, modifiers);
}

void runExecuteStep(ScenarioRun& run, const Step& step) {
  ScenarioActionItem(integerWord(step, step.words[0], "ITEM")).Execute();
  run.pumpInput();
}

void runTransformStep(ScenarioRun& run, const Step& step) {
  INode* node = run.names().node(step, step.words[0].text);
  const std::string& edit = step.words[1].text;
  const size_t count = step.words.size() - 2;
  const TimeValue time = currentTime();
  const Matrix3 axes(1);
  if (edit == "move" && count == 3) {
    node->Move(time, axes,
               Point3(numberWord(step, step.words[2], "X"), numberWord(step, step.words[3], "Y"),
                      numberWord(step, step.words[4], "Z")));
  } else if (edit == "rotate" && count == 2) {
    const std::string& axis = step.words[2].text;
    if (axis != "x" && axis != "y" && axis != "z") throw ScenarioError(step, "expected the axis x, y or z");
    const Point3 direction(axis == "x" ? 1.0f : 0.0f, axis == "y" ? 1.0f : 0.0f, axis == "z" ? 1.0f : 0.0f);
    const float radians = numberWord(step, step.words[3], "DEGREES") * 3.14159265f / 180.0f;
    node->Rotate(time, axes, AngAxis(direction, radians));
  } else if (edit == "scale" && count == 1) {
    const float factor = numberWord(step, step.words[2], "FACTOR");
    node->Scale(time, axes, Point3(factor, factor, factor));
  } else if (edit == "set" && count == 1) {
    Matrix3 matrix = matrixWord(step, step.words[2]);
    node->SetNodeTM(time, matrix);
  } else {
    throw ScenarioError(step, "usage: transform NODE move X Y Z|rotate x|y|z DEGREES|scale FACTOR|set MATRIX");
  }
  run.pumpInput();
}

void runCycleStep(ScenarioRun& run, const Step& step) {
  const bool starts = cycleStarts(step);
  Control& controller = controllerOf(run, step);
  if (starts) {
    controller.MouseCycleStarted(currentTime());
  } else {
    controller.MouseCycleCompleted(currentTime());
  }
}

void runFailStep(ScenarioRun&, const Step& step) {
  int count = 0;
  const std::optional<InjectedFault> fault = failWords(step, count);
  if (!fault) {
    if (step.words[0].text == "HostHeap") {
      hostctl::failNextAllocations(count);
    } else {
      hostctl::failNextCreateInstance(count);
    }
    return;
  }
  failNextCalls(*fault, static_cast<unsigned>(count));
}
