// The script side of a scenario: the global script functions "vlxrnativebridgedispatch",
// "velmolegacyinputdispatch" and "velmolegacyactiondispatch", and the scenario's own functions, each
// recording its calls in the transcript and answering with the actions the scenario declared for the
// event code, the input phase or the action's moment (set, call, get, primitive, write, error, pump,
// return, input, escape, shutdown).
#pragma once

#include <hostsdk/hostsdk.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scenario.h"

class ScenarioRun;

// The three globals by the short names that scenarios use for them.
enum class ScriptGlobal { event, input, action };

// An action: the words of `step` from `first` on, run only by calls at `depth` (any depth when 0), and
// only by the first such call when `once` is set.
struct Answer {
  Step step;
  size_t first = 0;
  int depth = 0;
  bool once = false;
  bool used = false;  // a once answer that has run
};

// What an answer may use of the call it answers.
struct AnswerContext {
  Control* controller = nullptr;  // of an input dispatch
  Matrix3 matrix{};               // the matrix argument of an input dispatch
  Value* result = nullptr;        // what a scenario function returns (set by `return`)
};

class ScriptAnswers {
 public:
  explicit ScriptAnswers(ScenarioRun& run) : run_(run) {}

  // Defines the three globals as the recording functions.
  void install();
  // The global by its short name, or a ScenarioError.
  static ScriptGlobal global(const Step& step, const Word& word);
  static const wchar_t* globalName(ScriptGlobal global);
  // The global is the recording function again, without answers.
  void restore(ScriptGlobal global);

  // Checks an answer's kind and how many words it takes; a ScenarioError names what is wrong.
  static void check(const Answer& answer);
  // Checks the action's words (its kind and how many words it takes) and adds it for the key.
  void add(ScriptGlobal global, int key, const Answer& answer);
  void addToFunction(const std::string& name, const Answer& answer);
  // The scenario function of that name, or a ScenarioError.
  Value* function(const Step& step, const std::string& name) const;

 private:
  // Runs the body of one of the scenario's script functions, counted against the step's budget.
  Value* guarded(const std::function<Value*()>& body);
  Value* recordingFunction(ScriptGlobal global);
  Value* answerEvent(int code);
  Value* answerInput(Value** arguments);
  Value* answerAction(int when, int item);
  Value* answerFunction(const std::string& name, Value** arguments, int count);
  void runAnswers(ScriptGlobal global, int key, AnswerContext& context);
  void runAnswer(const Answer& answer, AnswerContext& context);

  ScenarioRun& run_;
  std::map<std::pair<ScriptGlobal, int>, std::vector<Answer>> answers_;
  std::map<std::string, std::vector<Answer>> functionAnswers_;
  std::map<std::string, Value*> functions_;  // kept by the run
};
