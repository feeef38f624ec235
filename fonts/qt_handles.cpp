// FontQtHandles: the Qt windows at and below the windows that apply passes started at, for the script
// side, which gives them its font itself.
#include <hostsdk/hostsdk.h>

#include <set>

#include "biped/value_scope.h"
#include "bridge/bridge_operations.h"
#include "fonts/descendant_walk.h"
#include "fonts/font_classes.h"
#include "fonts/font_failure.h"
#include "fonts/font_manager.h"
#include "fonts/window_identity.h"

namespace {

enum Local { resultLocal, localCount };

bool isQtWindow(HWND window) { return isQtWindowClass(windowClassName(window).view()); }

void addQtWindows(HWND root, std::set<HWND>& handles) {
  if (isQtWindow(root)) handles.insert(root);
  auto add = [&handles](HWND window) {
    if (isOwnProcessWindow(window) && isQtWindow(window)) handles.insert(window);
  };
  if (!walkDescendants(root, add)) throw FontFailure(windowEnumerationFailedText);
}

// Roots that are gone, or whose handle now names another process's window, leave fontRoots. The Qt mark
// is cleared only once the result exists, so that a failure leaves it for the next call.
Value* collectQtHandles(FontManager& fonts) {
  ValueScope scope(localCount);
  std::set<HWND> handles;
  for (auto root = fonts.fontRoots.begin(); root != fonts.fontRoots.end();) {
    if (!isOwnProcessWindow(*root)) {
      root = fonts.fontRoots.erase(root);
      continue;
    }
    addQtWindows(*root, handles);
    ++root;
  }
  Array* result = scope.keep(resultLocal, new Array(0));
  for (HWND handle : handles) result->append(IntegerPtr::intern(reinterpret_cast<INT_PTR>(handle)));
  fonts.fontQtDirty = false;
  return scope.result(result);
}

}  // namespace

Value* fontQtHandles(FontManager& fonts) {
  try {
    return collectQtHandles(fonts);
  } catch (...) {
    throw RuntimeError(L"Native font Qt enumeration failed");
  }
}
