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

// One mistake in a scenario file: line 0 for the file as a whole.
struct ScenarioProblem {
  std::string file;
  int line = 0;
  std::string message;  // readable: invisible characters escaped, long words cut

  // FILE:LINE, or FILE for the file as a whole.
  std::string place() const;
};

struct Scenario {
  std::string file;
  std::vector<Step> steps;
  std::vector<ScenarioProblem> problems;  // lines that could not be read into steps
};

// Mistakes in a scenario file, one or more; what() has a line FILE:LINE: message for each (FILE: message
// for the file as a whole). The runner stops the scenario with exit 2.
class ScenarioError : public std::runtime_error {
 public:
  ScenarioError(const Step& step, const std::string& message);
  ScenarioError(const std::string& file, int line, const std::string& message);
  explicit ScenarioError(std::vector<ScenarioProblem> problems);

  const std::vector<ScenarioProblem>& problems() const { return problems_; }

 private:
  std::vector<ScenarioProblem> problems_;
};
