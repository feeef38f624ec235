#include "scenario_commands.h"

#include <algorithm>
#include <iostream>

#include "demo_scenario.h"
#include "scenario_parser.h"
#include "scenario_run.h"

namespace {

// Parses lazily, so that a file's errors come after the transcripts of the files before it.
template <class LoadScenario>
int runAll(const std::wstring& plugin, size_t count, LoadScenario load, TranscriptFormat format) {
  Transcript transcript(std::cout, format);
  int status = 0;
  for (size_t index = 0; index < count; ++index) {
    RunResult result = RunResult::scenarioError;
    try {
      result = runScenario(load(index), plugin, transcript, std::cerr);
    } catch (const ScenarioError& error) {
      std::cerr << error.what() << "\n";
    }
    std::cout.flush();
    if (result == RunResult::pluginNotLoaded) return static_cast<int>(result);
    status = std::max(status, static_cast<int>(result));
  }
  return status;
}

}  // namespace

int runScenarioFiles(const std::wstring& plugin, const std::vector<std::string>& files, TranscriptFormat format) {
  return runAll(plugin, files.size(), [&](size_t index) { return loadScenario(files[index]); }, format);
}

int runDemo(const std::wstring& plugin, TranscriptFormat format) {
  return runAll(plugin, 1, [](size_t) { return parseScenario("demo", demoScenarioText()); }, format);
}
