// The window tree as the API shows it: IsWindow, IsChild, GetParent, GetAncestor, GetWindow,
// GetDesktopWindow, GetDlgCtrlID, GetDlgItem and GetWindowThreadProcessId. GetParent gives a child's
// parent and a pop-up's owner; message-only windows are children of a hidden root window, which
// only GetAncestor(GA_PARENT) and the parent of a WS_CHILD message-only window reveal. IsWindow and
// GetWindowThreadProcessId read the handle table without the desktop lock.
#include <algorithm>

#include "desktop.h"

using namespace win32::user;

namespace {

HWND parentOf(const Desktop& desk, const Window& window) {
  if (isChildWindow(window)) {
    return window.parent->handle;
  }
  return (window.style & WS_POPUP) != 0 && !desk.windows.isSystem(window) ? window.owner : nullptr;
}

HWND sibling(const Window& window, UINT command) {
  if (window.parent == nullptr) {
    return nullptr;
  }
  const std::vector<Window*>& siblings = window.parent->children;
  const auto position = std::find(siblings.begin(), siblings.end(), &window);
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.front()->handle;
    case GW_HWNDLAST:
      return siblings.back()->handle;
    case GW_HWNDNEXT:
      return position + 1 != siblings.end() ? (*(position + 1))->handle : nullptr;
    default:  // GW_HWNDPREV
      return position != siblings.begin() ? (*(position - 1))->handle : nullptr;
  }
}

} // namespace

extern "C" {

WIN32_LAYER_API BOOL WINAPI IsWindow(HWND hWnd) {
  return desktop().windows.identity(hWnd).alive ? TRUE : FALSE;
}

WIN32_LAYER_API BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = desk.windows.find(hWnd);
  // The chain of parents counts only as far as it consists of child windows.
  while (window != nullptr && isChildWindow(*window)) {
    window = window->parent;
    if (window->handle == hWndParent) {
      return TRUE;
    }
  }
  return FALSE;
}

WIN32_LAYER_API HWND WINAPI GetParent(HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  return window != nullptr ? parentOf(desk, *window) : nullptr;
}

WIN32_LAYER_API HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hwnd);
  if (window == nullptr || desk.windows.isSystem(*window)) {
    return nullptr;
  }
  switch (gaFlags) {
    case GA_PARENT:
      return window->parent->handle;
    case GA_ROOT:
      return desk.windows.topLevelOf(*window).handle;
    case GA_ROOTOWNER: {
      const Window* root = &desk.windows.topLevelOf(*window);
      while (const Window* above = desk.windows.find(parentOf(desk, *root))) {
        root = above;
      }
      return root->handle;
    }
    default:
      return nullptr;
  }
}

WIN32_LAYER_API HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return nullptr;
  }
  switch (uCmd) {
    case GW_CHILD:
      return window->children.empty() ? nullptr : window->children.front()->handle;
    case GW_OWNER:
      return window->owner;
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
      return sibling(*window, uCmd);
    default:
      SetLastError(ERROR_INVALID_GW_COMMAND);
      return nullptr;
  }
}

WIN32_LAYER_API HWND WINAPI GetDesktopWindow() {
  const DesktopLock lock = lockDesktop();
  return desktop().windows.desktop().handle;
}

WIN32_LAYER_API int WINAPI GetDlgCtrlID(HWND hWnd) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  return window != nullptr ? static_cast<int>(window->id) : 0;
}

WIN32_LAYER_API HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* parent = findWindowOrFail(desk, hDlg);
  if (parent == nullptr) {
    return nullptr;
  }
  for (const Window* child : parent->children) {
    if (static_cast<int>(child->id) == nIDDlgItem) {
      return child->handle;
    }
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

WIN32_LAYER_API DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
  const WindowHandles::Identity identity = desktop().windows.identity(hWnd);
  if (!identity.alive) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const DWORD processId = identity.otherProcess ? otherProcessId() : GetCurrentProcessId();
  if (lpdwProcessId != nullptr) {
    *lpdwProcessId = processId;
  }
  // The system windows' thread is the other process's main thread, whose id is the process id.
  return identity.threadId != 0 ? identity.threadId : processId;
}

} // extern "C"
