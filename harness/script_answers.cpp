#include "script_answers.h"

#include <hostctl/references.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <hostctl/script_calls.h>

#include <functional>
#include <new>

#include "controller_parameters.h"
#include "scenario_run.h"
#include "script_actions.h"
#include "script_arguments.h"
#include "script_events.h"
#include "script_values.h"
#include "step_kinds.h"
#include "text.h"

namespace {

struct AnswerKind {
  const char* name;
  size_t minWords;  // after the kind
  size_t maxWords;
};

constexpr AnswerKind answerKinds[] = {
    {"set", 2, 2},  {"get", 1, 1},   {"call", 1, 7}, {"primitive", 1, 7},
    {"write", 2, 2}, {"error", 1, 1}, {"pump", 0, 1}, {"return", 1, 1},
    {"input", 1, 12}, {"queue", 1, 12}, {"escape", 1, 1}, {"shutdown", 0, 0},
};

// The messages that `pump mouse` and `pump keys` dispatch.
struct PumpFilter {
  const char* name;
  UINT first;
  UINT last;
};
constexpr PumpFilter pumpFilters[] = {{"mouse", WM_MOUSEFIRST, WM_MOUSELAST}, {"keys", WM_KEYFIRST, WM_KEYLAST}};

const PumpFilter* pumpFilter(const std::string& word) {
  for (const PumpFilter& filter : pumpFilters) {
    if (word == filter.name) return &filter;
  }
  return nullptr;
}

// The step that an `input` or `queue` answer makes of its words: an input step of the scenario language.
Step inputStep(const Answer& answer) {
  Step step = answer.step;
  step.kind = answer.step.words[answer.first + 1].text;
  step.words.assign(answer.step.words.begin() + static_cast<std::ptrdiff_t>(answer.first) + 2, answer.step.words.end());
  return step;
}

// The words after an answer's kind that have a fixed set of values.
void checkAnswerWords(const Answer& answer, const std::string& kind) {
  const Step& step = answer.step;
  const size_t next = answer.first + 1;
  if (kind == "pump" && next < step.words.size() && !pumpFilter(step.words[next].text)) {
    throw ScenarioError(step, "pump takes mouse or keys, not " + step.words[next].source);
  }
  if (kind == "escape" && step.words[next].text != "on" && step.words[next].text != "off") {
    throw ScenarioError(step, "escape takes on or off, not " + step.words[next].source);
  }
  if (kind == "input" || kind == "queue") {
    const Step input = inputStep(answer);
    const StepKind* known = findStepKind(input.kind);
    if (!known || std::string(known->group) != inputStepGroup) {
      throw ScenarioError(step, kind + " takes an input step (key, press, drag, ...), not " + step.words[next].source);
    }
    checkSteps(Scenario{step.file, {input}, {}});
  }
}

// Indexed by the number of the ScriptGlobal value, so the order here has to follow that of the
// enumerators.
constexpr const wchar_t* globalNames[] = {L"vlxrnativebridgedispatch", L"velmolegacyinputdispatch",
                                          L"velmolegacyactiondispatch"};

}  // namespace

ScriptGlobal ScriptAnswers::global(const Step& step, const Word& word) {
  if (word.text == "event") return ScriptGlobal::event;
  if (word.text == "input") return ScriptGlobal::input;
  if (word.text == "action") return ScriptGlobal::action;
  throw ScenarioError(step, "expected event, input or action, found " + word.source);
}

void ScriptAnswers::check(const Answer& answer) {
  const Step& step = answer.step;
  if (answer.first >= step.words.size()) throw ScenarioError(step, "an answer is missing");
  const std::string& kind = step.words[answer.first].text;
  const size_t count = step.words.size() - answer.first - 1;
  for (const AnswerKind& known : answerKinds) {
    if (kind != known.name) continue;
    if (count < known.minWords || count > known.maxWords) {
      throw ScenarioError(step, "the answer " + kind + " takes " + std::to_string(known.minWords) +
                                    (known.maxWords != known.minWords ? " to " + std::to_string(known.maxWords) : "") +
                                    " words, not " + std::to_string(count));
    }
    checkAnswerWords(answer, kind);
    return;
  }
  throw ScenarioError(step, "unknown answer " + kind +
                                " (set, get, call, primitive, write, error, pump, return, input, queue, escape, shutdown)");
}

const wchar_t* ScriptAnswers::globalName(ScriptGlobal global) { return globalNames[static_cast<int>(global)]; }

void ScriptAnswers::install() {
  for (ScriptGlobal global : {ScriptGlobal::event, ScriptGlobal::input, ScriptGlobal::action}) restore(global);
}

void ScriptAnswers::restore(ScriptGlobal global) {
  // Drops the global's answers for every key. Answers of named functions are kept in a map of
  // their own and stay.
  std::erase_if(answers_, [global](const auto& entry) { return entry.first.first == global; });
  hostctl::setGlobal(globalName(global), recordingFunction(global));
}

void ScriptAnswers::add(ScriptGlobal global, int key, const Answer& answer) {
  check(answer);
  answers_[{global, key}].push_back(answer);
}

void ScriptAnswers::addToFunction(const std::string& name, const Answer& answer) {
  if (answer.first < answer.step.words.size()) {
    check(answer);
    functionAnswers_[name].push_back(answer);
  }
  if (functions_.count(name)) return;
  functions_[name] = run_.kept().keep(new hostctl::ScriptFunction(
      [this, name](Value** arguments, int count) {
        return guarded([&] { return answerFunction(name, arguments, count); });
      }));
}

Value* ScriptAnswers::function(const Step& step, const std::string& name) const {
  const auto found = functions_.find(name);
  if (found == functions_.end()) throw ScenarioError(step, "no function named " + name);
  return found->second;
}

Value* ScriptAnswers::guarded(const std::function<Value*()>& body) {
  // Failures of the scenario itself cannot pass through the plug-in, which contains whatever its script
  // raises: the run holds them until the step returns. Script errors go on as script's own would.
  try {
    run_.scriptCalled();
    return body();
  } catch (const HostScriptException&) {
    throw;
  } catch (const std::bad_alloc&) {
    // The host heap refused the answer's values (a `fail HostHeap`): script meets it as a script error.
    throw RuntimeError(L"out of memory");
  } catch (const ScenarioError& error) {
    run_.holdScenarioError(error);
  } catch (const std::exception& error) {
    run_.holdFailure(error.what());
  }
  throw RuntimeError(L"the scenario's answer failed");
}

Value* ScriptAnswers::recordingFunction(ScriptGlobal global) {
  hostctl::ScriptFunction::Body body;
  switch (global) {
    case ScriptGlobal::event:
      body = [this](Value** arguments, int count) {
        return guarded([&] { return answerEvent(count > 0 ? arguments[0]->to_int() : 0); });
      };
      break;
    case ScriptGlobal::input:
      body = [this](Value** arguments, int count) {
        if (count != 4) throw RuntimeError(L"velmolegacyinputdispatch takes four arguments");
        return guarded([&] { return answerInput(arguments); });
      };
      break;
    case ScriptGlobal::action:
      body = [this](Value** arguments, int count) {
        if (count != 2) throw RuntimeError(L"velmolegacyactiondispatch takes two arguments");
        return guarded([&] { return answerAction(arguments[0]->to_int(), arguments[1]->to_int()); });
      };
      break;
  }
  return run_.kept().keep(new hostctl::ScriptFunction(body));
}

Value* ScriptAnswers::answerEvent(int code) {
  const ScriptEventKind* kind = scriptEvent(code);
  ObservedEvent observed{code, {}};
  std::string text = "event " + std::to_string(code) + " (" + (kind ? kind->name : "unknown") + ")";
  std::vector<std::pair<std::string, std::string>> fields{{"code", std::to_string(code)},
                                                          {"name", kind ? kind->name : "unknown"}};
  if (kind) {
    for (const wchar_t* property : kind->properties) {
      const std::string name = toUtf8(property);
      const std::string value = displayValue(hostctl::getProperty(run_.bridge(), property));
      text += " " + name + "=" + value;
      fields.emplace_back(name, value);
      observed.properties.emplace_back(name, value);
    }
  }
  run_.observations().events.push_back(observed);
  run_.record("event", text, std::move(fields));
  ScenarioRun::Nesting nesting(run_);
  AnswerContext context;
  runAnswers(ScriptGlobal::event, code, context);
  return &ok;
}

Value* ScriptAnswers::answerInput(Value** arguments) {
  AnswerContext context;
  context.controller = arguments[0]->to_controller();
  const int phase = arguments[1]->to_int();
  context.matrix = arguments[2]->to_matrix3();
  const std::string moveRotateScale = std::to_string(arguments[3]->to_int());
  INode* node = run_.names().nodeOfController(context.controller);
  const std::string nodeName = node ? toUtf8(node->GetName()) : "(no node)";
  const std::string matrix = displayValue(arguments[2]);
  run_.record("input",
              "input " + inputPhaseName(phase) + " node=" + nodeName + " moveRotateScale=" + moveRotateScale +
                  " matrix=" + matrix,
              {{"phase", inputPhaseName(phase)}, {"node", nodeName}, {"moveRotateScale", moveRotateScale},
               {"matrix", matrix}});
  ScenarioRun::Nesting nesting(run_);
  runAnswers(ScriptGlobal::input, phase, context);
  return &ok;
}

Value* ScriptAnswers::answerAction(int when, int item) {
  run_.record("action", "action " + actionMomentName(when) + " " + std::to_string(item),
              {{"moment", actionMomentName(when)}, {"item", std::to_string(item)}});
  ScenarioRun::Nesting nesting(run_);
  AnswerContext context;
  runAnswers(ScriptGlobal::action, when, context);
  return &ok;
}

Value* ScriptAnswers::answerFunction(const std::string& name, Value** arguments, int count) {
  std::string shown;
  for (int index = 0; index < count; ++index) appendSeparated(shown, ", ", displayValue(arguments[index], run_.names(), HandleMeaning::unknown));
  const bool suspended = hostctl::refMessagesDisabled();
  run_.record("function",
              "function " + name + "(" + shown + ")" + (suspended ? " while reference messages are suspended" : ""),
              {{"function", name}, {"arguments", shown}, {"referenceMessages", suspended ? "suspended" : "flowing"}});
  ScenarioRun::Nesting nesting(run_);
  AnswerContext context;
  // A copy: an answer may declare more answers while they run.
  const std::vector<Answer> running = functionAnswers_[name];
  for (const Answer& answer : running) runAnswer(answer, context);
  return context.result ? context.result : &ok;
}

void ScriptAnswers::runAnswers(ScriptGlobal global, int key, AnswerContext& context) {
  // A copy: an answer may declare more answers for the same key while they run, and a nested call may
  // use a once answer; the map's own entries are marked as they are used.
  const std::vector<Answer> running = answers_[{global, key}];
  const int depth = run_.depth();
  RunObserver* observer = run_.observer();
  if (observer) observer->scriptCallEntered(run_, global, key, depth);
  try {
    for (size_t index = 0; index < running.size(); ++index) {
      const Answer& answer = running[index];
      if (answer.depth != 0 && answer.depth != depth) continue;
      if (answer.once) {
        Answer& kept = answers_[{global, key}][index];
        if (kept.used) continue;
        kept.used = true;
      }
      runAnswer(answer, context);
      if (observer) observer->answerDone(run_, answer.step.words[answer.first].text, depth);
    }
  } catch (...) {
    if (observer) observer->scriptCallReturned(run_, global, key, depth);
    throw;
  }
  if (observer) observer->scriptCallReturned(run_, global, key, depth);
}

void ScriptAnswers::runAnswer(const Answer& answer, AnswerContext& context) {
  const Step& step = answer.step;
  const size_t first = answer.first;
  const std::string& kind = step.words[first].text;
  if (kind == "set") {
    setBridgeProperty(run_, step, first + 1);
  } else if (kind == "get") {
    getBridgeProperty(run_, step, first + 1);
  } else if (kind == "call") {
    callBridgeFunction(run_, step, first + 1);
  } else if (kind == "primitive") {
    callPrimitive(run_, step, first + 1);
  } else if (kind == "write") {
    if (!context.controller) throw ScenarioError(step, "write answers only velmolegacyinputdispatch (on input)");
    const std::string& parameter = step.words[first + 1].text;
    writeParameter(step, *context.controller, parameter, step.words[first + 2], run_.names(), &context.matrix);
    run_.record("write", "write " + parameter + " " + step.words[first + 2].source,
                {{"parameter", parameter}, {"value", step.words[first + 2].source}});
  } else if (kind == "error") {
    run_.record("raise", "raise " + step.words[first + 1].source, {{"message", step.words[first + 1].text}});
    throw RuntimeError(fromUtf8(step.words[first + 1].text).c_str());
  } else if (kind == "pump") {
    if (const PumpFilter* filter = first + 1 < step.words.size() ? pumpFilter(step.words[first + 1].text) : nullptr) {
      run_.pump(filter->first, filter->last);
    } else {
      run_.pump();
    }
  } else if (kind == "input") {
    const Step input = inputStep(answer);
    findStepKind(input.kind)->run(run_, input);
  } else if (kind == "queue") {
    const Step input = inputStep(answer);
    ScenarioRun::Queueing queueing(run_);
    findStepKind(input.kind)->run(run_, input);
  } else if (kind == "escape") {
    escape_enabled = step.words[first + 1].text == "on" ? 1 : 0;
    run_.record("escape", "escape " + step.words[first + 1].text, {{"escape", step.words[first + 1].text}});
  } else if (kind == "shutdown") {
    run_.record("shutdown", "shutdown");
    run_.shutDownPlugin();
  } else {
    context.result = scriptArgument(run_, step, step.words[first + 1]);
  }
}
