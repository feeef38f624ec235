// WM_PARENTNOTIFY for a child window's creation and destruction: sent to the child's parent (its
// parent only, as Wine does), unless the child has WS_EX_NOPARENTNOTIFY or its parent is a system
// window. A send like any other: to a parent of another thread it waits until that thread answers.
#include "message_delivery.h"
#include "window_operations.h"

namespace win32::user {

void notifyParent(DesktopLock& lock, HWND child, UINT event) {
  Desktop& desk = desktop();
  const Window* window = desk.windows.find(child);
  if (window == nullptr || (window->style & (WS_CHILD | WS_POPUP)) != WS_CHILD ||
      (window->exStyle & WS_EX_NOPARENTNOTIFY) != 0 || window->parent == nullptr ||
      desk.windows.isSystem(*window->parent)) {
    return;
  }
  const WPARAM wParam = MAKEWPARAM(event, static_cast<WORD>(window->id));
  sendMessage(lock, *window->parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child));
}

} // namespace win32::user
