// The harness's scenario parser on any text: it either gives steps or a scenario error, never anything
// else; each step's source, parsed again, gives the same step; and the word readers the steps use
// (numbers, matrices, keys) accept or refuse each word the same way; and each word's text, written as the
// transcript writes strings, reads back as that text (made valid UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"
#include "scenario_parser.h"
#include "step_kinds.h"
#include "step_words.h"
#include "text.h"

namespace {

bool sameWords(const Step& a, const Step& b) {
  if (a.kind != b.kind || a.words.size() != b.words.size()) return false;
  for (size_t index = 0; index < a.words.size(); ++index) {
    const Word& x = a.words[index];
    const Word& y = b.words[index];
    if (x.text != y.text || x.source != y.source || x.quoted != y.quoted) return false;
  }
  return true;
}

template <class Read>
void readWord(Read read) {
  try {
    read();
  } catch (const ScenarioError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scenario scenario;
  try {
    scenario = parseScenario("fuzz", text);
  } catch (const ScenarioError&) {
    return 0;
  }
  readWord([&] { checkSteps(scenario); });
  for (const Step& step : scenario.steps) {
    const Scenario again = parseScenario("fuzz", step.source);
    require(again.steps.size() == 1 && sameWords(step, again.steps[0]), "a step's source to parse as the same step");
    for (const Word& word : step.words) {
      const Scenario written = parseScenario("fuzz", "x " + scenarioString(word.text));
      require(written.steps.size() == 1 && written.steps[0].words.size() == 1 &&
                  written.steps[0].words[0].text == validUtf8(word.text),
              "a string as the transcript writes it to read back as its text");
      Matrix3 matrix(1);
      parseMatrix(word.text, matrix);
      readWord([&] { integerWord(step, word, "a number"); });
      readWord([&] { numberWord(step, word, "a number"); });
      readWord([&] { keyWord(step, word); });
      readWord([&] { modifiersWord(step, word); });
    }
  }
  return 0;
}
