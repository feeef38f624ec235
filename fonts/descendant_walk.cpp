#include "fonts/descendant_walk.h"

namespace {

struct Walk {
  VisitWindow visit;
  void* context;
  int visited;
  bool failed;
};

BOOL CALLBACK visitDescendant(HWND window, LPARAM parameter) {
  Walk& walk = *reinterpret_cast<Walk*>(parameter);
  if (++walk.visited > descendantLimit) return FALSE;
  try {
    walk.visit(walk.context, window);
    return TRUE;
  } catch (...) {
    walk.failed = true;
    return FALSE;
  }
}

}  // namespace

// What EnumChildWindows returns says nothing: it is FALSE for a window without children and for a
// walk that the limit ended.
bool walkDescendants(HWND root, VisitWindow visit, void* context) {
  Walk walk{visit, context, 0, false};
  EnumChildWindows(root, visitDescendant, reinterpret_cast<LPARAM>(&walk));
  return !walk.failed;
}
