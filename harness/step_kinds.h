// The kinds of step a scenario may use: their names, how many words each takes, what the words are,
// and the code that runs them.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "scenario.h"

class ScenarioRun;

// The group of the input steps (key, press, drag, ...), which script answers may also run.
inline constexpr const char* inputStepGroup = "User input";

struct StepKind {
  const char* name;
  const char* group;  // scene, user interface, script side, input, expectations
  size_t minWords;    // after the name
  size_t maxWords;
  const char* usage;  // the words after the name
  const char* meaning;
  void (*run)(ScenarioRun& run, const Step& step);
};

// Every kind, in the order of the format summary.
std::span<const StepKind> allStepKinds();
// The kind of that name, or null.
const StepKind* findStepKind(const std::string& name);
// Every step's kind is known, has an acceptable number of words and words that its kind can read (names
// aside, which only the run knows); a ScenarioError lists every problem of the file, its unreadable lines
// included, by line.
void checkSteps(const Scenario& scenario);
// The format summary: every step kind with its words, grouped, for --help and the README.
std::string stepKindSummary();
