// Steps of the script side: its answers to the plug-in's calls, its own functions, and its calls of
// the bridge and the primitives.
#include <hostctl/script_globals.h>

#include "scenario_run.h"
#include "script_actions.h"
#include "script_arguments.h"
#include "script_events.h"
#include "step_handlers.h"
#include "step_words.h"

namespace {

// An event code that the bridge raises, a phase or a moment, by name or number.
int answerKey(const Step& step, ScriptGlobal global, const Word& word) {
  int key = 0;
  if (global == ScriptGlobal::input && inputPhaseByName(word.text, key)) return key;
  if (global == ScriptGlobal::action && actionMomentByName(word.text, key)) return key;
  key = integerWord(step, word, global == ScriptGlobal::event  ? "an event code"
                                : global == ScriptGlobal::input ? "a phase (set, started, completed)"
                                                                : "a moment (before, after)");
  if (global == ScriptGlobal::event && !scriptEvent(key)) {
    throw ScenarioError(step, "the bridge raises no script event " + word.source + " (1 to 10)");
  }
  return key;
}

// The answer of an on step, after its optional `depth N` and `once`.
Answer onAnswer(const Step& step) {
  Answer answer{step, 2};
  auto qualifier = [&](const char* word) {
    const bool found = answer.first < step.words.size() && !step.words[answer.first].quoted &&
                       step.words[answer.first].text == word;
    if (found) ++answer.first;
    return found;
  };
  if (qualifier("depth")) {
    if (answer.first >= step.words.size()) throw ScenarioError(step, "a depth is missing");
    answer.depth = integerWord(step, step.words[answer.first++], "a depth");
    if (answer.depth < 1) throw ScenarioError(step, "a depth is 1 or more");
  }
  answer.once = qualifier("once");
  return answer;
}

}  // namespace

void checkOnStep(const Step& step) {
  answerKey(step, ScriptAnswers::global(step, step.words[0]), step.words[1]);
  ScriptAnswers::check(onAnswer(step));
}

void checkFunctionStep(const Step& step) {
  if (step.words.size() > 1) ScriptAnswers::check(Answer{step, 1});
}

void checkGlobalStep(const Step& step) { ScriptAnswers::global(step, step.words[0]); }

void runOnStep(ScenarioRun& run, const Step& step) {
  const ScriptGlobal global = ScriptAnswers::global(step, step.words[0]);
  run.answers().add(global, answerKey(step, global, step.words[1]), onAnswer(step));
}

void runFunctionStep(ScenarioRun& run, const Step& step) {
  run.answers().addToFunction(step.words[0].text, Answer{step, 1});
}

void runGlobalStep(ScenarioRun& run, const Step& step) {
  const ScriptGlobal global = ScriptAnswers::global(step, step.words[0]);
  const Word& what = step.words[1];
  if (what.text == "remove" && !what.quoted) {
    hostctl::removeGlobal(ScriptAnswers::globalName(global));
  } else if (what.text == "restore" && !what.quoted) {
    run.answers().restore(global);
  } else {
    hostctl::setGlobal(ScriptAnswers::globalName(global), scriptArgument(run, step, what));
  }
}

void runCallStep(ScenarioRun& run, const Step& step) { callBridgeFunction(run, step, 0); }
void runGetStep(ScenarioRun& run, const Step& step) { getBridgeProperty(run, step, 0); }
void runSetStep(ScenarioRun& run, const Step& step) { setBridgeProperty(run, step, 0); }
void runPrimitiveStep(ScenarioRun& run, const Step& step) { callPrimitive(run, step, 0); }
void runPumpStep(ScenarioRun& run, const Step&) { run.pump(); }
