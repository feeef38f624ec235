#include "scenario_parser.h"

#include <fstream>
#include <iterator>
#include <sstream>

ScenarioError::ScenarioError(const Step& step, const std::string& message)
    : ScenarioError(step.file, step.line, message) {}

ScenarioError::ScenarioError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char escaped(char c, const std::string& file, int line) {
  switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case 'n': return '\n';
    case 't': return '\t';
    default: throw ScenarioError(file, line, std::string("unknown escape \\") + c + " in a string");
  }
}

// The words of one line, up to its comment; `end` is where the last word ends.
std::vector<Word> splitLine(const std::string& text, const std::string& file, int line, size_t& end) {
  std::vector<Word> words;
  size_t at = 0;
  end = 0;
  while (true) {
    while (at < text.size() && isBlank(text[at])) ++at;
    // A comment: the first word begins with #, or a # stands alone as a word ("#(1, 2)" is a value).
    if (at == text.size() || (text[at] == '#' && (words.empty() || at + 1 == text.size() || isBlank(text[at + 1])))) {
      break;
    }
    Word word;
    const size_t start = at;
    bool quotedParts = false;
    bool plainParts = false;
    while (at < text.size() && !isBlank(text[at])) {
      if (text[at] != '"') {
        word.text += text[at++];
        plainParts = true;
        continue;
      }
      quotedParts = true;
      for (++at;; ++at) {
        if (at == text.size()) throw ScenarioError(file, line, "a string without its closing quote");
        if (text[at] == '"') break;
        word.text += text[at] == '\\' && at + 1 < text.size() ? escaped(text[++at], file, line) : text[at];
      }
      ++at;
    }
    word.source = text.substr(start, at - start);
    word.quoted = quotedParts && !plainParts;
    words.push_back(std::move(word));
    end = at;
  }
  return words;
}

}  // namespace

Scenario parseScenario(const std::string& file, const std::string& text) {
  Scenario scenario{file, {}};
  std::istringstream lines(text);
  std::string content;
  for (int line = 1; std::getline(lines, content); ++line) {
    size_t end = 0;
    std::vector<Word> words = splitLine(content, file, line, end);
    if (words.empty()) continue;
    Step step;
    step.file = file;
    step.line = line;
    const size_t start = content.find_first_not_of(" \t");
    step.source = content.substr(start, end - start);
    step.kind = words.front().text;
    step.words.assign(words.begin() + 1, words.end());
    scenario.steps.push_back(std::move(step));
  }
  return scenario;
}

Scenario loadScenario(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path, 0, "cannot read the scenario file");
  return parseScenario(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
