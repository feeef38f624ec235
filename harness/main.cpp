// vlxr-host: a small host application that loads the plug-in the way the host does, shows what the
// host would show of it, and runs scenarios against it.
#include <windows.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bridge_reference.h"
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

// What the command line asks for: a command to run, or the help text; `error` says what is wrong with
// a command line that asks for neither.
struct CommandLine {
  Options options;
  bool help = false;
  std::string error;
  bool version = false;  // --version: the harness's version and the plug-in's
};

// What is wrong with the arguments of a known command, or nothing.
std::optional<std::string> argumentError(const std::string& command, size_t count) {
  if ((command == "info" || command == "demo" || command == "reference") && count != 0)
    return "'" + command + "' takes no arguments";
  if (command == "get" && count != 1) return std::string("'get' takes one PROPERTY");
  if (command == "call" && count != 1) return std::string("'call' takes one FUNCTION");
  if (command == "run" && count == 0) return std::string("'run' takes one SCENARIO or more");
  return std::nullopt;
}

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine line;
  Options& options = line.options;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--plugin") {
      if (i + 1 == argc) return {options, false, "--plugin takes a FILE"};
      options.plugin = fromUtf8(argv[++i]);
    } else if (word == "--json") {
      options.format = TranscriptFormat::jsonLines;
    } else if (word == "--help" || word == "-h") {
      line.help = true;
      return line;
    } else if (word == "--version") {
      line.version = true;
    } else if (word.size() > 1 && word[0] == '-') {
      return {options, false, "unknown option '" + word + "'"};
    } else {
      words.push_back(word);
    }
  }
  if (options.plugin.empty()) options.plugin = pluginBesideProgram();
  if (!words.empty()) {
    options.command = words[0];
    options.arguments.assign(words.begin() + 1, words.end());
  }
  const std::string& command = options.command;
  if (command != "info" && command != "demo" && command != "get" && command != "call" && command != "run" &&
      command != "reference")
    return {options, false, "unknown command '" + command + "'"};
  if (const std::optional<std::string> error = argumentError(command, options.arguments.size()))
    line.error = *error;
  return line;
}

int runCommand(const Options& options) {
  if (options.command == "run") return runScenarioFiles(options.plugin, options.arguments, options.format);
  if (options.command == "demo") return runDemo(options.plugin, options.format);
  if (options.command == "reference") return runReferenceCommand(options.plugin, options.format);
  return runPluginCommand(options.plugin, options.command, options.arguments.empty() ? "" : options.arguments[0],
                          options.format);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end in LF alone, as on Linux, so that transcripts are the same bytes from either build.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const CommandLine line = parseCommandLine(argc, argv);
  if (line.help) {
    std::cout << usageText();
    return 0;
  }
  if (line.version && line.error.empty()) return runVersionCommand(line.options.plugin);
  if (!line.error.empty()) {
    std::cerr << "vlxr-host: " << messageText(line.error) << "\n" << usageLine() << "\n"
              << "Run 'vlxr-host --help' for the commands, the scenario format and the exit codes.\n";
    return 2;
  }
  try {
    return runCommand(line.options);
  } catch (const std::exception& error) {
    std::cerr << "vlxr-host: " << visibleText(error.what()) << "\n";
    return 1;
  }
}
