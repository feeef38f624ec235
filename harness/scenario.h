// A scenario file as the runner sees it: its steps, one per line, each split into words.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// One word of a step. A double-quoted string is one word (quoted), whatever it holds.
struct Word {
  std::string text;    // with quotes removed and escapes resolved
  std::string source;  // as written
  bool quoted = false; // the whole word is one quoted string
};

struct Step {
  std::string file;
  int line = 0;
  std::string source;       // the line as written, without the comment and surrounding blanks
  std::string kind;         // the first word
  std::vector<Word> words;  // the words after the kind
};

struct Scenario {
  std::string file;
  std::vector<Step> steps;
};

// A mistake in a scenario file; what() is FILE:LINE: message. The runner stops the scenario with exit 2.
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(const Step& step, const std::string& message);
  ScenarioError(const std::string& file, int line, const std::string& message);
};
