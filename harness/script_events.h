// What the script side is told: the bridge's script events with the properties each event's script
// may use, the controller's dispatch phases and the moments of action reports.
#pragma once

#include <string>
#include <vector>

struct ScriptEventKind {
  int code;
  const char* name;
  std::vector<const wchar_t*> properties;  // read when the event is raised, shown in its record
};

// The event of that code, or null.
const ScriptEventKind* scriptEvent(int code);

// "set", "started", "completed" for phases 0 to 2; "phase N" for another number.
std::string inputPhaseName(int phase);
// A phase by its name (set, started, completed); false for another word.
bool inputPhaseByName(const std::string& word, int& phase);

// "before" for 0, "after" for 1; "moment N" for another number.
std::string actionMomentName(int when);
// A moment by its name (before, after); false for another word.
bool actionMomentByName(const std::string& word, int& when);
