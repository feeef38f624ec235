// How the harness shows script values: as the script listener would print them, and in transcripts
// with the scenario's names for windows and nodes instead of handle numbers.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

class NamedObjects;

std::string displayValue(Value* value);
// Pointer-sized integers that are a named window's handle show as window:NAME, those that are a node's
// animatable handle as handle:NAME; arrays show their elements so.
std::string displayValue(Value* value, const NamedObjects& names);
