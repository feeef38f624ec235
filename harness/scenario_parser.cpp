#include "scenario_parser.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "text.h"

namespace {

std::string problemsText(const std::vector<ScenarioProblem>& problems) {
  std::string text;
  for (const ScenarioProblem& problem : problems) {
    appendSeparated(text, "\n", problem.place() + ": " + problem.message);
  }
  return text;
}

}  // namespace

std::string ScenarioProblem::place() const {
  std::string shown = file;
  if (line > 0) shown.append(1, ':').append(std::to_string(line));
  return shown;
}

ScenarioError::ScenarioError(const Step& step, const std::string& message)
    : ScenarioError(step.file, step.line, message) {}

ScenarioError::ScenarioError(const std::string& file, int line, const std::string& message)
    : ScenarioError(std::vector<ScenarioProblem>{{file, line, messageText(message)}}) {}

ScenarioError::ScenarioError(std::vector<ScenarioProblem> problems)
    : std::runtime_error(problemsText(problems)), problems_(std::move(problems)) {}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The escape that starts after the backslash at text[at]; `at` is left on its last character.
std::string escaped(const std::string& text, size_t& at, const std::string& file, int line) {
  const char c = text[at];
  switch (c) {
    case '"': return "\"";
    case '\\': return "\\";
    case 'n': return "\n";
    case 't': return "\t";
    case 'r': return "\r";
    default: break;
  }
  if (c == 'u' && at + 1 < text.size() && text[at + 1] == '{') {
    size_t end = at + 2;
    while (end < text.size() && end < at + 8 && isHexDigit(text[end])) ++end;  // at most six digits
    if (end > at + 2 && end < text.size() && text[end] == '}') {
      const auto code = static_cast<char32_t>(std::stoul(text.substr(at + 2, end - at - 2), nullptr, 16));
      if (code <= 0x10FFFF && (code < 0xD800 || code >= 0xE000)) {
        at = end;
        return utf8Of(code);
      }
    }
    throw ScenarioError(file, line, "expected \\u{HEX} with one to six digits of a code point in a string");
  }
  throw ScenarioError(file, line, std::string("unknown escape \\") + c + " in a string");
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
        if (text[at] == '\\' && at + 1 < text.size()) {
          ++at;
          word.text += escaped(text, at, file, line);
        } else {
          word.text += text[at];
        }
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

Scenario readScenario(const std::string& file, const std::string& text) {
  Scenario scenario{file, {}, {}};
  std::istringstream lines(text);
  std::string content;
  for (int line = 1; std::getline(lines, content); ++line) {
    size_t end = 0;
    std::vector<Word> words;
    try {
      words = splitLine(content, file, line, end);
    } catch (const ScenarioError& error) {
      scenario.problems.insert(scenario.problems.end(), error.problems().begin(), error.problems().end());
      continue;
    }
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

Scenario parseScenario(const std::string& file, const std::string& text) {
  Scenario scenario = readScenario(file, text);
  if (!scenario.problems.empty()) throw ScenarioError(scenario.problems);
  return scenario;
}

Scenario loadScenario(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) throw ScenarioError(path, 0, "is a directory");
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!in) throw ScenarioError(path, 0, std::strerror(errno));
  std::string text;
  char buffer[65536];
  for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) text.append(buffer, count);
  if (std::ferror(in.get())) throw ScenarioError(path, 0, std::strerror(errno));
  constexpr const char* byteOrderMark = "\xEF\xBB\xBF";
  if (text.rfind(byteOrderMark, 0) == 0) text.erase(0, 3);
  Scenario scenario = readScenario(path, text);
  if (scenario.steps.empty() && scenario.problems.empty()) throw ScenarioError(path, 0, "no steps");
  return scenario;
}
