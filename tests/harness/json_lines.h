// A strict reader of one JSON text that must be an object, for checking the harness's JSON lines.
#pragma once

#include <map>
#include <optional>
#include <string>

// The object's members: strings with their escapes resolved, numbers and the literals as written;
// nested objects and arrays are checked and kept as their source text. Nothing for a line that is not
// exactly one valid JSON object.
std::optional<std::map<std::string, std::string>> parseJsonObject(const std::string& line);
