// The harness's --help text: the commands, the scenario format, the transcript and the exit codes.
#pragma once

#include <string>

std::string usageText();

// The one-line synopsis that the help text begins with.
std::string usageLine();
