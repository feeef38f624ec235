// How the harness shows script values: as the script listener would print them.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

std::string displayValue(Value* value);
