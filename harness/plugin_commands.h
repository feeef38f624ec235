// The commands that show the loaded plug-in: info, get and call.
#pragma once

#include <string>

#include "transcript.h"

// The plug-in module in the running program's folder, where the build puts both.
std::wstring pluginBesideProgram();

// Loads the plug-in and runs `command` ("info", "get" or "call") with `name`, writing text or JSON lines;
// returns the exit status (0 success, 1 a failed script call, 3 a plug-in that cannot be loaded). Errors
// go to standard error, and with JSON lines also to standard output as an error record.
int runPluginCommand(const std::wstring& plugin, const std::string& command, const std::string& name,
                     TranscriptFormat format);
