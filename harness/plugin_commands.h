// The commands that show the loaded plug-in: info, get and call.
#pragma once

#include <hostctl/plugin_loader.h>

#include <optional>
#include <string>

#include "transcript.h"

// The plug-in module in the running program's folder, where the build puts both.
std::wstring pluginBesideProgram();

// Loads the plug-in into `module` through the host's loader and initialises it; false when it cannot be
// loaded (the reason is on standard error and, with JSON lines, also on standard output as an error record).
bool loadPlugin(std::optional<hostctl::PluginModule>& module, const std::wstring& plugin, TranscriptFormat format);

// The module's version as LibVersion encodes it: release number in the upper 16 bits, interface number in
// bits 8 to 15, revision in the low 8 bits ("0x71484600: release 29000, interface 70, revision 0").
std::string pluginVersionText(unsigned long version);

// Prints the harness's own version and the plug-in's; returns 0, or 3 for a plug-in that cannot be loaded.
int runVersionCommand(const std::wstring& plugin);

// Loads the plug-in and runs `command` ("info", "get" or "call") with `name`, writing text or JSON lines;
// returns the exit status (0 success, 1 a failed script call, 3 a plug-in that cannot be loaded). Errors
// go to standard error, and with JSON lines also to standard output as an error record.
int runPluginCommand(const std::wstring& plugin, const std::string& command, const std::string& name,
                     TranscriptFormat format);
