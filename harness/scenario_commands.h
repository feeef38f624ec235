// The commands that run scenarios: run FILE... and demo.
#pragma once

#include <string>
#include <vector>

#include "transcript.h"

// Runs each file in a fresh host, one after another, writing the transcript to standard output (with
// several files a header per file and a closing summary) and scenario errors to standard error (and as
// records in a JSON transcript). Returns the exit status: the highest of the files' results (0 every
// expectation held, 1 one failed, 2 a scenario file error); 3 at once for a plug-in that cannot be loaded.
int runScenarioFiles(const std::wstring& plugin, const std::vector<std::string>& files, TranscriptFormat format);
// Runs the built-in tour scenario.
int runDemo(const std::wstring& plugin, TranscriptFormat format);
