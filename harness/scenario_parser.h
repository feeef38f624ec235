// Reading scenario files: lines into steps and words.
#pragma once

#include <string>

#include "scenario.h"

// Splits `text` into steps: one per line; a # that begins a line's first word, or stands alone as a
// word, starts a comment (outside quotes); blank lines are skipped;
// words are separated by blanks; "..." is a string with the escapes \" \\ \n and \t, and may follow a
// prefix in the same word (handles:"Bip001 Spine0,Bip001 Spine1"). Throws ScenarioError.
Scenario parseScenario(const std::string& file, const std::string& text);

// Reads and parses a file; a file that cannot be read is a ScenarioError at line 0.
Scenario loadScenario(const std::string& path);
