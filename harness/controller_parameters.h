// The parameters of a controller's block "main" by name, as the script side reads and writes them.
#pragma once

#include <hostsdk/hostsdk.h>

#include <string>

#include "scenario.h"

class NamedObjects;

// Writes the parameter from the word: a matrix, a number, a "string" or node:NAME by the parameter's type;
// `argument` stands for the matrix the answered dispatch passed. ScenarioError for a name the block does
// not have or a value of the wrong kind.
void writeParameter(const Step& step, Control& controller, const std::string& name, const Word& value,
                    const NamedObjects& names, const Matrix3* argument);
// The parameter's value as the transcript shows it.
std::string parameterValue(const Step& step, Control& controller, const std::string& name);
// Whether the parameter has the value the word gives (matrices compared to a small tolerance).
bool parameterEquals(const Step& step, Control& controller, const std::string& name, const Word& value,
                     const NamedObjects& names);
