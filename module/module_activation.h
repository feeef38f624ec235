// The module's own activation context, from its manifest (common controls version 6), active for a
// scope: window-class registration, window creation and the common-controls calls run inside it, as
// the isolation-aware wrappers of the Windows SDK would run them.
#pragma once

#include <windows.h>

class ModuleActivation {
 public:
  ModuleActivation();
  ~ModuleActivation();
  ModuleActivation(const ModuleActivation&) = delete;
  ModuleActivation& operator=(const ModuleActivation&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};
