// The walk over a window's descendants that the apply pass and the Qt search share: EnumChildWindows
// lists children and their children in turn, and at most the first 2000 it lists are visited.
#pragma once

#include <windows.h>

inline constexpr int descendantLimit = 2000;

namespace descendant_walk {

template <class Visit>
struct Walk {
  Visit& visit;
  int visited = 0;
  bool failed = false;
};

// The enumeration callback of one kind of visit, which calls it directly.
template <class Visit>
BOOL CALLBACK visitListed(HWND window, LPARAM parameter) {
  Walk<Visit>& walk = *reinterpret_cast<Walk<Visit>*>(parameter);
  if (++walk.visited > descendantLimit) return FALSE;
  try {
    walk.visit(window);
    return TRUE;
  } catch (...) {
    walk.failed = true;
    return FALSE;
  }
}

}  // namespace descendant_walk

// Calls visit for each descendant listed, up to the limit. A failure of visit ends the walk and is not
// let out of the enumeration callback: the walk then returns false. What EnumChildWindows returns says
// nothing: it is FALSE for a window without children and for a walk that the limit ended.
template <class Visit>
bool walkDescendants(HWND root, Visit& visit) {
  descendant_walk::Walk<Visit> walk{visit};
  EnumChildWindows(root, descendant_walk::visitListed<Visit>, reinterpret_cast<LPARAM>(&walk));
  return !walk.failed;
}
