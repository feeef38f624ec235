// Reading scenario files: lines into steps and words.
#pragma once

#include <string>

#include "scenario.h"

// Splits `text` into steps: one per line; a # that begins a line's first word, or stands alone as a
// word, starts a comment (outside quotes); blank lines are skipped;
// words are separated by blanks; "..." is a string with the escapes \" \\ \n \t \r and \u{HEX}, and may
// follow a prefix in the same word (handles:"Bip001 Spine0,Bip001 Spine1"). A line that cannot be read
// is a problem of the scenario, and the lines after it are still read.
Scenario readScenario(const std::string& file, const std::string& text);
// As readScenario, but a ScenarioError lists the lines that cannot be read.
Scenario parseScenario(const std::string& file, const std::string& text);

// Reads a file (a UTF-8 byte-order mark at its start is skipped) into a scenario with its problems. A
// ScenarioError names the file when it cannot be read (with the system's reason), is a directory, or
// holds no steps.
Scenario loadScenario(const std::string& path);
