// Makes a failing session short: drops steps while it still fails the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Drops ever smaller runs of lines (halves, quarters, ... single lines) as long as `stillFails` holds for
// what is left, until no single line can go. `stillFails` must hold for `lines`.
std::vector<std::string> shrinkLines(std::vector<std::string> lines,
                                     const std::function<bool(const std::vector<std::string>&)>& stillFails);
