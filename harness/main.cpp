// vlxr-host: a small host application that loads the plug-in the way the host does, shows what the
// host would show of it, and runs scenarios against it.
#include <windows.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "plugin_commands.h"
#include "scenario_commands.h"
#include "text.h"
#include "usage.h"

namespace {

struct Options {
  std::wstring plugin;
  TranscriptFormat format = TranscriptFormat::text;
  std::string command = "info";
  std::vector<std::string> arguments;
};

std::wstring defaultPluginPath() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length < MAX_PATH ? length : 0);
  const size_t slash = path.find_last_of(L"/\\");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"VelmoLegacyInput2027.dlc";
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
      options.plugin = fromUtf8(argv[++i]);
    } else if (std::strcmp(argv[i], "--json") == 0) {
      options.format = TranscriptFormat::jsonLines;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      return std::nullopt;
    } else {
      words.emplace_back(argv[i]);
    }
  }
  if (options.plugin.empty()) options.plugin = defaultPluginPath();
  if (!words.empty()) {
    options.command = words[0];
    options.arguments.assign(words.begin() + 1, words.end());
  }
  const size_t count = options.arguments.size();
  const std::string& command = options.command;
  if (((command == "info" || command == "demo") && count == 0) ||
      ((command == "get" || command == "call") && count == 1) || (command == "run" && count > 0)) {
    return options;
  }
  return std::nullopt;
}

int runCommand(const Options& options) {
  if (options.command == "run") return runScenarioFiles(options.plugin, options.arguments, options.format);
  if (options.command == "demo") return runDemo(options.plugin, options.format);
  return runPluginCommand(options.plugin, options.command, options.arguments.empty() ? "" : options.arguments[0]);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << usageText();
    return 2;
  }
  try {
    return runCommand(*options);
  } catch (const std::exception& error) {
    std::cerr << "vlxr-host: " << error.what() << "\n";
    return 1;
  }
}
