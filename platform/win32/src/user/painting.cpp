// Update regions and painting: InvalidateRect, ValidateRect, UpdateWindow, BeginPaint, EndPaint and
// GetUpdateRect. A hidden window has no update region: invalidating it succeeds and changes
// nothing, and showing a window invalidates all of it.
#include "painting.h"

#include "device_contexts.h"
#include "message_delivery.h"
#include "window_geometry.h"

namespace win32::user {

namespace {

void validate(Window& window, const RECT* rect) {
  if (rect == nullptr) {
    window.update = Region{};
  } else {
    window.update.subtract(*rect);
  }
  if (window.update.empty()) {
    window.eraseBackground = false;
  }
}

void invalidateAll(Desktop& desk) {
  for (Window* window : desk.windows.descendants(desk.windows.desktop())) {
    invalidate(desk, *window, nullptr, true);
  }
}

// Sends WM_ERASEBKGND with a device context; true if the procedure erased (answered non-zero).
bool eraseBackground(DesktopLock& lock, HWND handle, HDC dc) {
  return sendMessage(lock, handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
}

} // namespace

void invalidate(Desktop& desk, Window& window, const RECT* rect, bool erase) {
  if (!desk.windows.isVisible(window)) {
    return;
  }
  const RECT client = clientArea(window);
  const RECT area = rect == nullptr ? client : intersection(*rect, client);
  if (isEmpty(area)) {
    return;
  }
  window.update.add(area);
  window.eraseBackground = window.eraseBackground || erase;
  if (const auto queue = desk.queues.find(window.threadId)) {
    queue->notify();
  }
}

void invalidateShownTree(Desktop& desk, Window& window) {
  invalidate(desk, window, nullptr, true);
  for (Window* below : desk.windows.descendants(window)) {
    invalidate(desk, *below, nullptr, true);
  }
}

void clearUpdateTree(Window& window) {
  validate(window, nullptr);
  for (Window* child : window.children) {
    clearUpdateTree(*child);
  }
}

bool needsPaint(const Desktop& desk, const Window& window) {
  return !window.update.empty() && desk.windows.isVisible(window);
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (hWnd == nullptr) {
    invalidateAll(desk);
    return TRUE;
  }
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  invalidate(desk, *window, lpRect, bErase != FALSE);
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (hWnd == nullptr) {
    // Documented: validating "all windows" invalidates and redraws them all.
    invalidateAll(desk);
    return TRUE;
  }
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  validate(*window, lpRect);
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI UpdateWindow(HWND hWnd) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  if (needsPaint(desk, *window)) {
    sendMessage(lock, *window, WM_PAINT, 0, 0);
  }
  return TRUE;
}

WIN32_LAYER_API HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr || lpPaint == nullptr) {
    return nullptr;
  }
  const HDC dc = createDeviceContext(desk, hWnd);
  const RECT paintArea = window->update.box();
  const bool erase = window->eraseBackground;
  validate(*window, nullptr);
  const bool stillToErase = erase && !eraseBackground(lock, hWnd, dc);
  *lpPaint = PAINTSTRUCT{dc, stillToErase ? TRUE : FALSE, paintArea, FALSE, FALSE, {}};
  return dc;
}

WIN32_LAYER_API BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (lpPaint != nullptr) {
    releaseDeviceContext(desk, hWnd, lpPaint->hdc);
  }
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  if (bErase != FALSE && window->eraseBackground && needsPaint(desk, *window)) {
    const HDC dc = createDeviceContext(desk, hWnd);
    const bool erased = eraseBackground(lock, hWnd, dc);
    releaseDeviceContext(desk, hWnd, dc);
    window = desk.windows.find(hWnd);
    if (window == nullptr) {
      return FALSE;
    }
    window->eraseBackground = window->eraseBackground && !erased;
  }
  const bool pending = needsPaint(desk, *window);
  if (lpRect != nullptr) {
    *lpRect = pending ? window->update.box() : RECT{0, 0, 0, 0};
  }
  return pending ? TRUE : FALSE;
}

} // extern "C"
