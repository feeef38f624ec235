#include "reentrancy_space.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

using Lines = std::vector<std::string>;

// The scene and the bound bridge every combination starts from: the default user interface, gated
// shortcut keys, a selected node with the plug-in's controller (a viewport press on it starts a gesture
// escape), a Biped rig for pose capture and spine batches.
const Lines prelude = {
    "ui default",
    "accelerator shortcuts K 40015",
    "accelerator shortcuts M 40141",
    "accelerator shortcuts J 40142",
    "accelerator shortcuts Ctrl+K 40138",
    "node Legacy001 driven",
    "node Locked",
    "place Locked viewport1 0 0 40 40",
    "select Legacy001",
    "biped Bip001",
    "part Bip001 Spine0 spine 0",
    "function spin return 7",
    "call Start window:main",
    "set NativeShortcuts true",
    "focus viewport1",
};

struct StartingState {
  const char* name;
  Lines lines;
  Lines beforeTrigger = {};  // right before the trigger's first input step
};

// Answers of a state's setup are gone again before the combination's own.
const StartingState states[] = {
    {"idle", {}},
    {"a gated key held (taken)", {"on event 5 set NativeAccepted true", "keydown K", "global event restore"}},
    {"a COM drag armed",
     {"on event 1 set COMArmed true", "press viewport2 10 100", "move viewport2 20 100", "global event restore"}},
    {"a world copy armed", {"on event 7 set WorldArmed true", "press trackbar1 100 20 with Shift", "global event restore"}},
    {"a gesture escape running", {"press viewport3 50 50"}},
    {"pick locks in force", {"call SetPickLocks \"tool\" handles:Locked"}},
    {"a font scope open", {"call FontStart", "call FontBeginScope"}},
    // Its first refusal fails a stage of the trigger's processing, the second the failure's text.
    {"the host heap refusing twice", {}, {"fail HostHeap 2"}},
};

const char* const clientLines[] = {"call StartClient window:main \"a\"", "call StartClient window:main \"b\""};

// What a trigger's handler is: the global and the key of its answers.
struct Trigger {
  const char* name;
  Lines before;   // top-level steps that make the trigger possible (run once, before any answer)
  Lines input;    // the trigger as steps; from an answer, input steps are run with `input`
  const char* handler;  // "event CODE", "input PHASE" or "action MOMENT"
  Lines flags;    // the answers that set or clear what that event's script may set
  Lines after;    // top-level steps that end what the trigger began
};

const Lines comDrag = {"on event 1 set COMArmed true", "press viewport2 10 100", "global event restore"};
const Lines shortcutFlags = {"set NativeAccepted true", "set NativeAccepted false"};
const Lines pressFlags = {"set COMArmed true", "set COMArmed false"};
const Lines shiftFlags = {"set WorldArmed true", "set WorldArmed false", "set CopyBlocked true",
                          "set CopyBlocked false"};

const Trigger triggers[] = {
    {"the gated key M", {}, {"key M"}, "event 5", shortcutFlags, {}},
    {"the gated key Ctrl+K", {}, {"key Ctrl+K"}, "event 5", shortcutFlags, {}},
    {"a repeat of the held gated key J", {"keydown J"}, {"repeat J"}, "event 5", shortcutFlags,
     {"keyup J"}},
    {"a viewport press", {}, {"press viewport1 50 50"}, "event 1", pressFlags, {"release viewport1 50 50"}},
    // The notification is dispatched first: its handler's pump takes the press one script frame deeper.
    {"a viewport press queued behind a posted notification", {}, {"call Post", "press viewport1 50 50"}, "event 6",
     {}, {"release viewport1 50 50"}},
    {"a move of an armed drag", comDrag, {"move viewport2 30 100"}, "event 2", {}, {}},
    {"the release of an armed drag", comDrag, {"release viewport2 40 100"}, "event 2", {}, {}},
    {"Escape during an armed drag", comDrag, {"key Escape"}, "event 3", {}, {}},
    {"a Shift+press on a track bar", {}, {"press trackbar2 100 20 with Shift"}, "event 7", shiftFlags,
     {"release trackbar2 100 20"}},
    {"a plain click on a track bar", {}, {"click trackbar2 300 20"}, "event 10", {}, {}},
    {"a plain drag on a track bar", {}, {"drag trackbar2 100 20 200 20"}, "event 10", {}, {}},
    {"the button command", {}, {"click button"}, "event 4", {}, {}},
    {"an action notification", {}, {"execute 40123"}, "action before", {}, {}},
    {"a posted dispatch notification", {}, {"call Post", "pump"}, "event 6", {}, {}},
    {"a controller dispatch", {}, {"transform Legacy001 move 1 0 0"}, "input set", {}, {}},
};

struct Action {
  std::string name;
  Lines answers;
};

// Every handler's actions; the trigger's flags come after these (each alone, then with a pump of everything
// or of the mouse only, as a handler answers and lets the interface go on), LibShutdown last (two deep
// only). Input injected from the handler is queued before these run, so a pump among them takes it.
const Action commonActions[] = {
    {"nothing", {}},
    {"pump everything", {"pump"}},
    {"pump only mouse messages", {"pump mouse"}},
    {"pump only keys", {"pump keys"}},
    {"dispose", {"call Dispose"}},
    {"Start again", {"call Start window:main"}},
    {"Start as another client", {"call StartClient window:main \"c\""}},
    {"dispose another client", {"call DisposeClient \"a\""}},
    {"Post", {"call Post"}},
    {"Escape checking on, then pump everything", {"escape on", "pump"}},
    {"a script error", {"error \"handler failed\""}},
    {"FontApply", {"call FontApply window:tool"}},
    {"CapturePose", {"call CapturePose handles:Bip001 handles:Spine0 10 false"}},
    {"BatchSpineUpdates", {"call BatchSpineUpdates node:Bip001 fn:spin 30"}},
    {"the host heap refuses twice", {"input fail HostHeap 2"}},
};
const Action shutdownAction = {"LibShutdown", {"shutdown"}};

struct FlagPump {
  const char* name;
  const char* answer;  // none for the flag alone
};
const FlagPump flagPumps[] = {{"", nullptr}, {", then pump everything", "pump"}, {", then pump only mouse messages", "pump mouse"}};

constexpr std::size_t commonCount = std::size(commonActions);

// The actions of a handler of `trigger`: the common ones, the trigger's flags, and LibShutdown two deep.
std::size_t actionCount(const Trigger& trigger, int depth) {
  return commonCount + trigger.flags.size() * std::size(flagPumps) + (depth == 2 ? 1 : 0);
}

Action action(const Trigger& trigger, std::size_t index) {
  if (index < commonCount) return commonActions[index];
  const std::size_t flagged = index - commonCount;
  if (flagged < trigger.flags.size() * std::size(flagPumps)) {
    const std::string& flag = trigger.flags[flagged / std::size(flagPumps)];
    const FlagPump& pump = flagPumps[flagged % std::size(flagPumps)];
    Action result{flag + pump.name, {flag}};
    if (pump.answer) result.answers.push_back(pump.answer);
    return result;
  }
  return shutdownAction;
}

struct Choice {
  std::size_t trigger;
  std::size_t action;
};

// Every (trigger, action) of a handler `depth` deep, in order.
std::vector<Choice> choices(int depth) {
  std::vector<Choice> all;
  for (std::size_t trigger = 0; trigger < std::size(triggers); ++trigger) {
    for (std::size_t index = 0; index < actionCount(triggers[trigger], depth); ++index) all.push_back({trigger, index});
  }
  return all;
}

const std::vector<Choice> outerChoices = choices(1);
const std::vector<Choice> innerChoices = choices(2);

// A trigger's steps as answers of a handler, as input that comes while it runs: input steps are queued,
// script calls made, and the trigger's own pump left to the handler's action.
Lines queued(const Lines& steps) {
  Lines answers;
  for (const std::string& step : steps) {
    if (step == "pump") continue;
    answers.push_back(step.rfind("call ", 0) == 0 ? step : "queue " + step);
  }
  return answers;
}

// A trigger's steps as answers run by a handler: input steps run (and pump) from the answer, script calls
// and pumps as they are.
Lines injected(const Lines& steps) {
  Lines answers;
  for (const std::string& step : steps) {
    answers.push_back(step == "pump" || step.rfind("call ", 0) == 0 ? step : "input " + step);
  }
  return answers;
}

void append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }

void appendOnce(Lines& lines, const Lines& more) {
  // A prerequisite shared by two triggers (or by the state) is made once.
  for (std::size_t at = 0; at + more.size() <= lines.size(); ++at) {
    if (!more.empty() && std::equal(more.begin(), more.end(), lines.begin() + static_cast<std::ptrdiff_t>(at))) return;
  }
  append(lines, more);
}

bool throughHostCall(const std::string& step) { return step.rfind("execute ", 0) == 0 || step.rfind("transform ", 0) == 0; }

// Answers of `handler` at `depth` that run `answers`, for the first such call only: the handler of the
// trigger's event, not of those that its own actions raise again at the same depth later.
void addAnswers(Lines& lines, const char* handler, int depth, const Lines& answers) {
  for (const std::string& answer : answers) {
    lines.push_back(std::string("on ") + handler + " depth " + std::to_string(depth) + " once " + answer);
  }
}

}  // namespace

namespace {

std::size_t stateCount() { return std::size(states); }
// The nested part of a number: 0 for none, then 1 + the inner choice, queued and injected.
std::uint64_t nestedChoices() { return 1 + 2 * innerChoices.size(); }

std::uint64_t choiceIndex(const std::vector<Choice>& all, std::size_t trigger, std::size_t action) {
  for (std::size_t index = 0; index < all.size(); ++index) {
    if (all[index].trigger == trigger && all[index].action == action) return index;
  }
  return 0;
}

std::uint64_t combinationNumber(const Combination& c) {
  const std::uint64_t nested =
      c.innerTrigger ? 1 + 2 * choiceIndex(innerChoices, *c.innerTrigger, c.innerAction) + (c.injected ? 1 : 0) : 0;
  return ((c.state * 3 + c.clients) * outerChoices.size() + choiceIndex(outerChoices, c.trigger, c.action)) *
             nestedChoices() +
         nested;
}

}  // namespace

std::uint64_t combinationCount() { return stateCount() * 3 * outerChoices.size() * nestedChoices(); }

Combination combination(std::uint64_t number) {
  Combination result;
  const std::uint64_t nested = number % nestedChoices();
  number /= nestedChoices();
  const Choice& outer = outerChoices[number % outerChoices.size()];
  number /= outerChoices.size();
  result.trigger = outer.trigger;
  result.action = outer.action;
  result.clients = number % 3;
  result.state = number / 3;
  if (nested > 0) {
    result.innerTrigger = innerChoices[(nested - 1) / 2].trigger;
    result.innerAction = innerChoices[(nested - 1) / 2].action;
    result.injected = (nested - 1) % 2 == 1;
  }
  return result;
}


namespace {

template <class Named, std::size_t count>
std::size_t indexNamed(const Named (&table)[count], const std::string& name) {
  for (std::size_t index = 0; index < count; ++index) {
    if (name == table[index].name) return index;
  }
  throw std::logic_error("nothing named " + name);
}

std::size_t actionNamed(std::size_t trigger, const std::string& name) {
  for (std::size_t index = 0; index < actionCount(triggers[trigger], 2); ++index) {
    if (action(triggers[trigger], index).name == name) return index;
  }
  throw std::logic_error("no action named " + name);
}

// A combination by the names of its choices; `inner` empty for one deep.
Combination named(const std::string& state, std::size_t clients, const std::string& trigger, const std::string& act,
                  const std::string& inner = {}, const std::string& innerAct = {}) {
  Combination result{indexNamed(states, state), clients, indexNamed(triggers, trigger), 0, std::nullopt, 0};
  result.action = actionNamed(result.trigger, act);
  if (!inner.empty()) {
    result.innerTrigger = indexNamed(triggers, inner);
    result.innerAction = actionNamed(*result.innerTrigger, innerAct);
  }
  return result;
}

// Combinations that found faults of the plug-in, kept in the slice so that none comes back.
std::vector<Combination> foundFaults() {
  return {
      // A nested shortcut event's reset or teardown, and the outer offer writing its answer back.
      named("idle", 0, "the gated key M", "set NativeAccepted true, then pump everything", "the gated key Ctrl+K",
            "dispose"),
      // A stage failure whose text the host heap refuses.
      named("the host heap refusing twice", 0, "the gated key M", "nothing"),
      // A world copy released inside its own Shift+press event.
      named("idle", 0, "a Shift+press on a track bar", "set WorldArmed true, then pump only mouse messages",
            "a plain drag on a track bar", "nothing"),
      // Escape checking turned on by the outer event, the drag taken two script calls deep.
      named("idle", 0, "the button command", "Escape checking on, then pump everything",
            "a viewport press queued behind a posted notification", "pump everything"),
      // A world copy ended by a failing script event, then released.
      named("a world copy armed", 0, "the gated key M", "a script error"),
  };
}

}  // namespace

std::vector<std::uint64_t> slice(unsigned part, unsigned parts) {
  // One deep: every trigger with every action; two deep: every inner trigger with every inner action,
  // queued and injected.
  // The other choices turn with them, so that every state and client count comes round too.
  std::vector<std::uint64_t> all;
  const std::size_t states = stateCount();
  for (std::size_t i = 0; i < outerChoices.size(); ++i) {
    const Choice& outer = outerChoices[i];
    all.push_back(combinationNumber({i % states, (i / states) % 3, outer.trigger, outer.action, std::nullopt, 0}));
  }
  for (std::size_t i = 0; i < 2 * innerChoices.size(); ++i) {
    const Choice& inner = innerChoices[i / 2];
    const Choice& outer = outerChoices[(i * 7) % outerChoices.size()];
    all.push_back(combinationNumber({(i + 3) % states, (i / states + 1) % 3, outer.trigger, outer.action,
                                     inner.trigger, inner.action, i % 2 == 1}));
  }
  for (const Combination& found : foundFaults()) all.push_back(combinationNumber(found));
  std::vector<std::uint64_t> mine;
  for (std::size_t index = part; index < all.size(); index += parts) mine.push_back(all[index]);
  return mine;
}

std::vector<std::string> combinationLines(const Combination& c) {
  const Trigger& outer = triggers[c.trigger];
  Lines lines = prelude;
  for (std::size_t client = 0; client < c.clients; ++client) lines.push_back(clientLines[client]);
  append(lines, states[c.state].lines);
  appendOnce(lines, outer.before);
  if (c.innerTrigger) appendOnce(lines, triggers[*c.innerTrigger].before);

  if (c.innerTrigger && !c.injected) addAnswers(lines, outer.handler, 1, queued(triggers[*c.innerTrigger].input));
  addAnswers(lines, outer.handler, 1, action(outer, c.action).answers);
  if (c.innerTrigger) {
    const Trigger& inner = triggers[*c.innerTrigger];
    if (c.injected) addAnswers(lines, outer.handler, 1, injected(inner.input));
    addAnswers(lines, inner.handler, 2, action(inner, c.innerAction).answers);
  }
  for (const std::string& step : outer.input) {
    if (step.rfind("call ", 0) != 0) {
      // Input through the message loop only: the host's own edit and action paths would meet the heap's
      // refusals before the plug-in does.
      if (!throughHostCall(step)) append(lines, states[c.state].beforeTrigger);
      append(lines, {step});
      // The rest of the trigger comes after the state is in force.
      const auto rest = std::find(outer.input.begin(), outer.input.end(), step) + 1;
      lines.insert(lines.end(), rest, outer.input.end());
      break;
    }
    lines.push_back(step);
  }
  // The rest runs without answers: held input released, and a plain click and a shortcut key on the
  // state that the combination left.
  lines.push_back("global event restore");
  lines.push_back("global input restore");
  lines.push_back("global action restore");
  if (c.innerTrigger) append(lines, triggers[*c.innerTrigger].after);
  append(lines, outer.after);
  append(lines, {"release viewport2 40 100", "release viewport3 50 50", "release trackbar1 100 20",
                 "click trackbar1 200 20", "repeat J", "keyup J", "repeat K", "keyup K", "key M", "pump"});
  return lines;
}

std::string describe(const Combination& c) {
  const Trigger& outer = triggers[c.trigger];
  std::string text = std::string("starting state: ") + states[c.state].name + ", " + std::to_string(c.clients) +
                     " other clients; trigger: " + outer.name + "; its handler";
  if (!c.innerTrigger) return text + ": " + action(outer, c.action).name;
  const Trigger& inner = triggers[*c.innerTrigger];
  const std::string innerHandler = "; the handler of that: " + action(inner, c.innerAction).name;
  if (c.injected) return text + ": " + action(outer, c.action).name + ", then runs " + inner.name + innerHandler;
  return text + ", with " + inner.name + " coming meanwhile: " + action(outer, c.action).name + innerHandler;
}
