#include "injected_faults.h"

#include <array>
#include <cstddef>

#include "text.h"

namespace {

constexpr std::array<const char*, static_cast<std::size_t>(InjectedFault::count)> names = {
    "TempPath",    "FileOpen",     "AddHandler",  "RegisterClass", "CreateWindow", "SetHook",
    "SetSubclass", "PostMessage",  "GetDC",       "CreateFont",    "DeleteObject", "EnumWindows",
    "SetWindowRgn", "SetWindowPos", "CreateRgn",  "CreateAccel",   "CopyAccel",
};

}  // namespace

std::optional<InjectedFault> faultNamed(const std::string& name) {
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (name == names[index]) return static_cast<InjectedFault>(index);
  }
  return std::nullopt;
}

std::string faultNames() {
  std::string list;
  for (const char* name : names) appendSeparated(list, ", ", name);
  return list;
}
