// The Win32 calls that a scenario's `fail` step can make fail, by the names the step gives them.
#pragma once

#include <optional>
#include <string>

#include "injected_fault.h"

std::optional<InjectedFault> faultNamed(const std::string& name);
// Every name, for messages.
std::string faultNames();
