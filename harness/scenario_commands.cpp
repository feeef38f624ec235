#include "scenario_commands.h"

#include <algorithm>
#include <iostream>

#include "demo_scenario.h"
#include "scenario_parser.h"
#include "scenario_run.h"
#include "text.h"

namespace {

// Parses lazily, so that a file's errors come after the transcripts of the files before it. With several
// files, each transcript begins with a header naming its file, and a summary closes them.
template <class LoadScenario>
int runAll(const std::wstring& plugin, const std::vector<std::string>& files, LoadScenario load,
           TranscriptFormat format) {
  Transcript transcript(std::cout, format);
  const bool several = files.size() > 1;
  int status = 0;
  size_t passed = 0;
  for (size_t index = 0; index < files.size(); ++index) {
    const std::string& file = files[index];
    if (several) transcript.write(TranscriptRecord{"scenario", "scenario: " + visibleText(file), file, 0, 0, {}});
    RunResult result = RunResult::scenarioError;
    try {
      result = runScenario(load(index), plugin, transcript, std::cerr);
    } catch (const ScenarioError& error) {
      reportScenarioError(error, transcript, std::cerr);
      recordNotRun(transcript, file);
    }
    std::cout.flush();
    if (result == RunResult::pluginNotLoaded) return static_cast<int>(result);
    status = std::max(status, static_cast<int>(result));
    if (result == RunResult::passed) ++passed;
  }
  if (several) {
    const std::string summary = std::to_string(files.size()) + " files: " + std::to_string(passed) + " passed, " +
                                std::to_string(files.size() - passed) + " failed";
    transcript.write(TranscriptRecord{"summary", summary, "", 0, 0,
                                      {{"files", std::to_string(files.size())}, {"passed", std::to_string(passed)},
                                       {"failed", std::to_string(files.size() - passed)}}});
  }
  return status;
}

}  // namespace

int runScenarioFiles(const std::wstring& plugin, const std::vector<std::string>& files, TranscriptFormat format) {
  return runAll(plugin, files, [&](size_t index) { return loadScenario(files[index]); }, format);
}

int runDemo(const std::wstring& plugin, TranscriptFormat format) {
  return runAll(plugin, {"demo"}, [](size_t) { return parseScenario("demo", demoScenarioText()); }, format);
}
