// WM_PARENTNOTIFY for a child window's creation and destruction: sent to the child's parent (its
// parent only, as Wine does) unless the child has WS_EX_NOPARENTNOTIFY. A send like any other: to a
// parent of another thread it waits until that thread answers.
#include "message_delivery.h"
#include "window_operations.h"

namespace win32::user {

void notifyParent(DesktopLock& lock, const Window& child, UINT event) {
  if ((child.style & (WS_CHILD | WS_POPUP)) != WS_CHILD || (child.exStyle & WS_EX_NOPARENTNOTIFY) != 0) {
    return;
  }
  const WPARAM wParam = MAKEWPARAM(event, static_cast<WORD>(child.id));
  sendMessage(lock, *child.parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child.handle));
}

} // namespace win32::user
