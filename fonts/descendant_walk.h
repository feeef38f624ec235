// The walk over a window's descendants that the apply pass and the Qt search share: EnumChildWindows
// lists children and their children in turn, and at most the first 2000 it lists are visited.
#pragma once

#include <windows.h>

inline constexpr int descendantLimit = 2000;

using VisitWindow = void (*)(void* context, HWND window);

// Calls visit for each descendant listed, up to the limit. A failure of visit ends the walk and is
// not let out of the enumeration callback: the walk then returns false.
bool walkDescendants(HWND root, VisitWindow visit, void* context);

template <class Visit>
bool walkDescendants(HWND root, Visit& visit) {
  return walkDescendants(
      root, [](void* context, HWND window) { (*static_cast<Visit*>(context))(window); }, &visit);
}
