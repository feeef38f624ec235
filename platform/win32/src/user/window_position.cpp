// SetWindowPos, MoveWindow and the coordinate queries. SetWindowPos sends WM_WINDOWPOSCHANGING
// (whose handler may change the WINDOWPOS), applies the z-order, position and size, recomputes the
// client area with WM_NCCALCSIZE when the size or frame changes, shows or hides the window, and
// sends WM_WINDOWPOSCHANGED, from which DefWindowProcW sends WM_MOVE and WM_SIZE. A window whose
// client area changes size is repainted in full unless SWP_NOREDRAW is given.
#include <algorithm>

#include "coordinates.h"
#include "fault_injection.h"
#include "message_delivery.h"
#include "painting.h"
#include "window_geometry.h"
#include "window_operations.h"

namespace win32::user {

namespace {

bool isSpecialInsertAfter(HWND after) {
  return after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
}

void applyZOrder(Desktop& desk, Window& window, HWND after) {
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    if (after == HWND_TOPMOST) {
      window.exStyle |= WS_EX_TOPMOST;
    } else {
      window.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    }
    desk.windows.reorder(window, WindowTree::ZOrder::Top);
  } else if (after == HWND_TOP) {
    desk.windows.reorder(window, WindowTree::ZOrder::Top);
  } else if (after == HWND_BOTTOM) {
    desk.windows.reorder(window, WindowTree::ZOrder::Bottom);
  } else if (Window* sibling = desk.windows.find(after); sibling != nullptr && sibling->parent == window.parent) {
    desk.windows.reorder(window, WindowTree::ZOrder::After, sibling);
  }
}

RECT requestedRect(const Window& window, const WINDOWPOS& position) {
  const RECT& old = window.windowRect;
  const LONG left = (position.flags & SWP_NOMOVE) != 0 ? old.left : position.x;
  const LONG top = (position.flags & SWP_NOMOVE) != 0 ? old.top : position.y;
  const LONG width = (position.flags & SWP_NOSIZE) != 0 ? spanLength(old.left, old.right) : std::max(position.cx, 0);
  const LONG height = (position.flags & SWP_NOSIZE) != 0 ? spanLength(old.top, old.bottom) : std::max(position.cy, 0);
  return RECT{left, top, spanEnd(left, width), spanEnd(top, height)};
}

// SetWindowPos takes positions from -32768 to 32767 and sizes from 0 to 32767, and clamps others to
// them before WM_WINDOWPOSCHANGING (as Wine does: Windows documents no range).
WINDOWPOS clampedRequest(WINDOWPOS position) {
  position.x = std::clamp(position.x, -32768, 32767);
  position.y = std::clamp(position.y, -32768, 32767);
  position.cx = std::clamp(position.cx, 0, 32767);
  position.cy = std::clamp(position.cy, 0, 32767);
  return position;
}

bool sameSize(const RECT& a, const RECT& b) {
  return spanLength(a.left, a.right) == spanLength(b.left, b.right) &&
         spanLength(a.top, a.bottom) == spanLength(b.top, b.bottom);
}

// Fills `out` from the window under the desktop lock: FALSE (with the lookup's last error) for a handle
// that names no window, or a null `out`.
template <class Out, class Fill>
BOOL answerForWindow(HWND handle, Out* out, Fill fill) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, handle);
  if (window == nullptr || out == nullptr) {
    return FALSE;
  }
  fill(desk, *window, *out);
  return TRUE;
}

} // namespace

bool setWindowPos(DesktopLock& lock, HWND handle, WINDOWPOS position) {
  Desktop& desk = desktop();
  if ((position.flags & SWP_NOSENDCHANGING) == 0) {
    sendMessage(lock, handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  }
  Window* window = findWindowOrFail(desk, handle);
  if (window == nullptr) {
    return false;
  }
  if ((position.flags & SWP_NOZORDER) == 0) {
    applyZOrder(desk, *window, position.hwndInsertAfter);
  }
  const RECT oldClient = window->clientRect;
  const RECT newRect = requestedRect(*window, position);
  const bool resized = !sameSize(newRect, window->windowRect);
  const POINT moved =
      pointFrom(POINT{window->windowRect.left, window->windowRect.top}, POINT{newRect.left, newRect.top});
  window->windowRect = newRect;
  if (resized || (position.flags & SWP_FRAMECHANGED) != 0) {
    RECT client = newRect;
    sendMessage(lock, *window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if ((window = findWindowOrFail(desk, handle)) == nullptr) {
      return false;
    }
    window->clientRect = client;
  } else {
    window->clientRect = offsetRect(oldClient, moved);
  }
  const RECT newClient = window->clientRect;
  const bool clientResized = !sameSize(newClient, oldClient);
  window->update.intersect(clientArea(*window));
  if ((position.flags & SWP_SHOWWINDOW) != 0 && (window->style & WS_VISIBLE) == 0) {
    window->style |= WS_VISIBLE;
    invalidateShownTree(desk, *window);
  } else if ((position.flags & SWP_HIDEWINDOW) != 0 && (window->style & WS_VISIBLE) != 0) {
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    clearUpdateTree(*window);
  }
  if (clientResized && (position.flags & SWP_NOREDRAW) == 0) {
    invalidate(desk, *window, nullptr, true);
  }
  position.x = newRect.left;
  position.y = newRect.top;
  position.cx = spanLength(newRect.left, newRect.right);
  position.cy = spanLength(newRect.top, newRect.bottom);
  if (!clientResized) {
    position.flags |= clientSizeUnchanged;
  }
  if (newClient.left == oldClient.left && newClient.top == oldClient.top) {
    position.flags |= clientPositionUnchanged;
  }
  sendMessage(lock, *window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  if ((position.flags & SWP_NOACTIVATE) == 0) {
    activateWindow(lock, handle);
  }
  return true;
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  if (win32::injectedFailure(win32ctl::Fault::SetWindowPos)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  if (findWindowOrFail(desk, hWnd) == nullptr) {
    return FALSE;
  }
  if ((uFlags & SWP_NOZORDER) == 0 && !isSpecialInsertAfter(hWndInsertAfter) &&
      findWindowOrFail(desk, hWndInsertAfter) == nullptr) {
    return FALSE;
  }
  const WINDOWPOS request = clampedRequest(WINDOWPOS{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags});
  return setWindowPos(lock, hWnd, request) ? TRUE : FALSE;
}

WIN32_LAYER_API BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint != FALSE ? 0 : SWP_NOREDRAW);
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, flags);
}

WIN32_LAYER_API BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
  return answerForWindow(hWnd, lpRect, [](Desktop& desk, const Window& window, RECT& rect) {
    rect = screenWindowRect(desk, window);
  });
}

WIN32_LAYER_API BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
  return answerForWindow(hWnd, lpRect, [](Desktop&, const Window& window, RECT& rect) { rect = clientArea(window); });
}

WIN32_LAYER_API BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  return answerForWindow(hWnd, lpPoint, [](Desktop& desk, const Window& window, POINT& point) {
    const POINT origin = clientOrigin(desk, window);
    point = pointFrom(origin, point);
  });
}

WIN32_LAYER_API BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  return answerForWindow(hWnd, lpPoint, [](Desktop& desk, const Window& window, POINT& point) {
    point = offsetPoint(point, clientOrigin(desk, window));
  });
}

WIN32_LAYER_API HWND WINAPI WindowFromPoint(POINT Point) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* window = windowAtPoint(desk, Point);
  return window != nullptr ? window->handle : nullptr;
}

WIN32_LAYER_API HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  const Window* parent = findWindowOrFail(desk, hWndParent);
  if (parent == nullptr) {
    return nullptr;
  }
  if (!containsPoint(clientArea(*parent), Point)) {
    return nullptr;
  }
  // Hidden and disabled children count here, as Windows documents.
  for (const Window* child : parent->children) {
    if (containsPoint(child->windowRect, Point)) {
      return child->handle;
    }
  }
  return hWndParent;
}

} // extern "C"
