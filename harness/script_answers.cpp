#include "script_answers.h"

#include <hostctl/references.h>
#include <hostctl/script_function.h>
#include <hostctl/script_globals.h>
#include <hostctl/script_calls.h>

#include <functional>

#include "controller_parameters.h"
#include "scenario_run.h"
#include "script_actions.h"
#include "script_arguments.h"
#include "script_events.h"
#include "script_values.h"
#include "text.h"

namespace {

struct AnswerKind {
  const char* name;
  size_t minWords;  // after the kind
  size_t maxWords;
};

constexpr AnswerKind answerKinds[] = {
    {"set", 2, 2},  {"get", 1, 1},   {"call", 1, 7}, {"primitive", 1, 7},
    {"write", 2, 2}, {"error", 1, 1}, {"pump", 0, 0}, {"return", 1, 1},
};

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
    return;
  }
  throw ScenarioError(step, "unknown answer " + kind + " (set, get, call, primitive, write, error, pump, return)");
}

const wchar_t* ScriptAnswers::globalName(ScriptGlobal global) { return globalNames[static_cast<int>(global)]; }

void ScriptAnswers::install() {
  for (ScriptGlobal global : {ScriptGlobal::event, ScriptGlobal::input, ScriptGlobal::action}) restore(global);
}

void ScriptAnswers::restore(ScriptGlobal global) {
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
  runAnswers(answers_[{ScriptGlobal::event, code}], context);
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
  runAnswers(answers_[{ScriptGlobal::input, phase}], context);
  return &ok;
}

Value* ScriptAnswers::answerAction(int when, int item) {
  run_.record("action", "action " + actionMomentName(when) + " " + std::to_string(item),
              {{"moment", actionMomentName(when)}, {"item", std::to_string(item)}});
  ScenarioRun::Nesting nesting(run_);
  AnswerContext context;
  runAnswers(answers_[{ScriptGlobal::action, when}], context);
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
  runAnswers(functionAnswers_[name], context);
  return context.result ? context.result : &ok;
}

void ScriptAnswers::runAnswers(const std::vector<Answer>& answers, AnswerContext& context) {
  // A copy: an answer may declare more answers for the same key while they run.
  const std::vector<Answer> running = answers;
  for (const Answer& answer : running) runAnswer(answer, context);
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
    run_.pump();
  } else {
    context.result = scriptArgument(run_, step, step.words[first + 1]);
  }
}
