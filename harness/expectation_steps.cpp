// Expectations: what the latest step that was not an expectation did (its events, fault-log lines,
// result or error), and the state now (a property, a controller parameter, the host's Escape checking,
// a rig's keys). One that does not hold is a transcript record that names the step.
#include <hostctl/script_calls.h>
#include <hostsdk/hostsdk.h>

#include <algorithm>

#include "bridge_interface.h"
#include "controller_parameters.h"
#include "scenario_run.h"
#include "script_values.h"
#include "step_handlers.h"
#include "step_words.h"
#include "text.h"

namespace {

std::string eventsShown(const std::vector<ObservedEvent>& events) {
  if (events.empty()) return "no events";
  std::string shown;
  for (const ObservedEvent& event : events) {
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(event.code);
    for (const auto& [name, value] : event.properties) shown += " " + name + "=" + value;
    if (&event != &events.back()) shown += ",";
  }
  return shown;
}

void expectEvents(ScenarioRun& run, const Step& step) {
  std::vector<int> expected;
  for (size_t index = 1; index < step.words.size(); ++index) {
    expected.push_back(integerWord(step, step.words[index], "an event code"));
  }
  const std::vector<ObservedEvent>& events = run.observations().events;
  std::vector<int> codes;
  for (const ObservedEvent& event : events) codes.push_back(event.code);
  if (codes == expected) return;
  std::string shown;
  for (int code : expected) appendSeparated(shown, " ", std::to_string(code));
  run.expectationFailed(step, expected.empty() ? "no events" : "events " + shown, eventsShown(events));
}

void expectEvent(ScenarioRun& run, const Step& step) {
  const int code = integerWord(step, step.words[1], "an event code");
  const std::vector<ObservedEvent>& events = run.observations().events;
  const bool held = std::any_of(events.begin(), events.end(), [&](const ObservedEvent& event) {
    if (event.code != code) return false;
    for (size_t index = 2; index < step.words.size(); index += 2) {
      const auto found = std::find_if(event.properties.begin(), event.properties.end(),
                                      [&](const auto& property) { return property.first == step.words[index].text; });
      if (found == event.properties.end() || found->second != step.words[index + 1].source) return false;
    }
    return true;
  });
  if (!held) run.expectationFailed(step, "event " + wordsShown(step.words, 1), eventsShown(events));
}

void expectProperty(ScenarioRun& run, const Step& step) {
  const FPPropDef& property = requireProperty(run.bridge(), step, step.words[1].text);
  std::string found;
  try {
    found = displayValue(hostctl::getProperty(run.bridge(), property.internal_name.data()), run.names(),
                         propertyMeaning(property));
  } catch (const HostScriptException& error) {
    throw ScenarioError(step, "cannot read the property " + step.words[1].text + ": " + toUtf8(error.message()));
  }
  if (found != step.words[2].source) run.expectationFailed(step, step.words[2].source, found);
}

void expectParameter(ScenarioRun& run, const Step& step) {
  Control* controller = run.names().node(step, step.words[1].text)->GetTMController();
  if (!controller) throw ScenarioError(step, "the node " + step.words[1].text + " has no controller");
  if (!parameterEquals(step, *controller, step.words[2].text, step.words[3], run.names())) {
    run.expectationFailed(step, step.words[3].source, parameterValue(step, *controller, step.words[2].text));
  }
}

void expectLog(ScenarioRun& run, const Step& step) {
  const std::vector<std::string>& lines = run.observations().logLines;
  const std::string& text = step.words[1].text;
  if (std::none_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; })) {
    std::string found;
    for (const std::string& line : lines) appendSeparated(found, " | ", line);
    run.expectationFailed(step, "a log line with " + step.words[1].source, lines.empty() ? "no log lines" : found);
  }
}

void expectResult(ScenarioRun& run, const Step& step) {
  StepObservations& observed = run.observations();
  if (!observed.called) throw ScenarioError(step, "the step before made no script call");
  const std::string expected = wordsShown(step.words, 1);
  if (observed.error) {
    observed.errorExpected = true;
    run.expectationFailed(step, expected, "error: " + visibleText(*observed.error));
  } else if (observed.result != expected) {
    run.expectationFailed(step, expected, observed.result);
  }
}

void expectError(ScenarioRun& run, const Step& step) {
  StepObservations& observed = run.observations();
  if (!observed.called && !observed.error) throw ScenarioError(step, "the step before made no script call");
  const std::string expected = "error: " + visibleText(step.words[1].text);
  if (!observed.error) {
    run.expectationFailed(step, expected, observed.result);
  } else if (*observed.error != step.words[1].text) {
    run.expectationFailed(step, expected, "error: " + visibleText(*observed.error));
  }
  observed.errorExpected = true;
}

void expectEscape(ScenarioRun& run, const Step& step) {
  const std::string& word = step.words[1].text;
  const std::string found = escape_enabled != 0 ? "on" : "off";
  if (found != word) run.expectationFailed(step, "escape " + word, "escape " + found);
}

void expectKeys(ScenarioRun& run, const Step& step) {
  const int expected = integerWord(step, step.words[2], "COUNT");
  const int found = run.names().rig(step, step.words[1].text).keyCount();
  if (found != expected) run.expectationFailed(step, std::to_string(expected) + " keys", std::to_string(found) + " keys");
}

// The words every expectation reads before it looks at the run: codes, counts, on or off.
void checkEventsWords(const Step& step) {
  for (size_t index = 1; index < step.words.size(); ++index) integerWord(step, step.words[index], "an event code");
}

void checkEventWords(const Step& step) {
  if (step.words.size() % 2 != 0) throw ScenarioError(step, "usage: expect event CODE [PROPERTY VALUE]...");
  integerWord(step, step.words[1], "an event code");
}

void checkEscapeWords(const Step& step) {
  const std::string& word = step.words[1].text;
  if (word != "on" && word != "off") throw ScenarioError(step, "expected on or off, found " + step.words[1].source);
}

void checkKeysWords(const Step& step) { integerWord(step, step.words[2], "COUNT"); }

struct ExpectationKind {
  const char* name;
  size_t minWords;  // with the name
  size_t maxWords;
  const char* usage;
  void (*check)(const Step& step);  // null when the word count is all there is to check
  void (*run)(ScenarioRun& run, const Step& step);
};

constexpr size_t any = static_cast<size_t>(-1);

constexpr ExpectationKind expectationKinds[] = {
    {"events", 1, any, "events [CODE...]", checkEventsWords, expectEvents},
    {"event", 2, any, "event CODE [PROPERTY VALUE]...", checkEventWords, expectEvent},
    {"property", 3, 3, "property NAME VALUE", nullptr, expectProperty},
    {"param", 4, 4, "param NODE NAME VALUE", nullptr, expectParameter},
    {"log", 2, 2, "log \"TEXT\"", nullptr, expectLog},
    {"result", 2, any, "result SHOWN", nullptr, expectResult},
    {"error", 2, 2, "error \"TEXT\"", nullptr, expectError},
    {"escape", 2, 2, "escape on|off", checkEscapeWords, expectEscape},
    {"keys", 3, 3, "keys RIG COUNT", checkKeysWords, expectKeys},
};

const ExpectationKind& expectationKind(const Step& step) {
  for (const ExpectationKind& kind : expectationKinds) {
    if (step.words[0].text != kind.name || step.words[0].quoted) continue;
    if (step.words.size() < kind.minWords || step.words.size() > kind.maxWords) {
      throw ScenarioError(step, std::string("usage: expect ") + kind.usage);
    }
    if (kind.check) kind.check(step);
    return kind;
  }
  throw ScenarioError(step, "unknown expectation " + step.words[0].source +
                                " (events, event, property, param, log, result, error, escape, keys)");
}

}  // namespace

void checkExpectStep(const Step& step) { expectationKind(step); }

void runExpectStep(ScenarioRun& run, const Step& step) { expectationKind(step).run(run, step); }
