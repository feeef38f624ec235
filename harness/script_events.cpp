#include "script_events.h"

#include <iterator>

namespace {

const ScriptEventKind events[] = {
    {1, "viewport press", {}},
    {2, "COM frame", {}},
    {3, "COM completion", {L"COMCanceled"}},
    {4, "button command", {}},
    {5, "shortcut", {L"NativeCommand"}},
    {6, "error notification", {L"PickError", L"ShortcutError"}},
    {7, "track bar shift-click", {}},
    {8, "armed shift-click", {}},
    {9, "world completion", {L"WorldCanceled"}},
    {10, "track edit", {}},
};

const char* const phases[] = {"set", "started", "completed"};
const char* const moments[] = {"before", "after"};

template <size_t count>
bool byName(const char* const (&names)[count], const std::string& word, int& number) {
  for (size_t index = 0; index < count; ++index) {
    if (word == names[index]) {
      number = static_cast<int>(index);
      return true;
    }
  }
  return false;
}

}  // namespace

const ScriptEventKind* scriptEvent(int code) {
  for (const ScriptEventKind& event : events) {
    if (event.code == code) return &event;
  }
  return nullptr;
}

std::string inputPhaseName(int phase) {
  return phase >= 0 && phase < static_cast<int>(std::size(phases)) ? phases[phase] : "phase " + std::to_string(phase);
}

bool inputPhaseByName(const std::string& word, int& phase) { return byName(phases, word, phase); }

std::string actionMomentName(int when) {
  return when >= 0 && when < static_cast<int>(std::size(moments)) ? moments[when] : "moment " + std::to_string(when);
}

bool actionMomentByName(const std::string& word, int& when) { return byName(moments, word, when); }
