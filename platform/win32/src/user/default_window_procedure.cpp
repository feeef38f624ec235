// DefWindowProcW: what a window does with a message its procedure passes on. It keeps the title
// (from WM_NCCREATE, WM_SETTEXT), computes the client area (WM_NCCALCSIZE), validates on WM_PAINT,
// erases with the class brush, destroys on WM_CLOSE, releases the capture on WM_CANCELMODE and turns
// WM_WINDOWPOSCHANGED into WM_MOVE and WM_SIZE. It stores no font; everything else answers 0.
#include "desktop.h"
#include "window_frame.h"
#include "window_geometry.h"
#include "window_text.h"

namespace win32::user {

namespace {

void setText(HWND handle, LPCWSTR text) {
  const DesktopLock lock = lockDesktop();
  if (Window* window = desktop().windows.find(handle)) {
    window->text = text != nullptr && !IS_INTRESOURCE(text) ? text : L"";
  }
}

LRESULT readText(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const DesktopLock lock = lockDesktop();
  const Window* window = desktop().windows.find(handle);
  if (window == nullptr) {
    return 0;
  }
  if (message == WM_GETTEXTLENGTH) {
    return static_cast<LRESULT>(window->text.size());
  }
  return copyWindowText(window->text, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
}

void calculateClientArea(HWND handle, RECT& rect) {
  const DesktopLock lock = lockDesktop();
  if (const Window* window = desktop().windows.find(handle)) {
    rect = clientFromWindowRect(rect, window->style, window->exStyle);
  }
}

bool hasBackgroundBrush(HWND handle) {
  const DesktopLock lock = lockDesktop();
  const Window* window = desktop().windows.find(handle);
  return window != nullptr && window->windowClass->background != nullptr;
}

void reportPositionChange(HWND handle, const WINDOWPOS& position) {
  RECT client{};
  {
    Desktop& desk = desktop();
    const DesktopLock lock = lockDesktop();
    const Window* window = desk.windows.find(handle);
    if (window == nullptr) {
      return;
    }
    client = window->clientRect;
  }
  if ((position.flags & clientPositionUnchanged) == 0) {
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(client.left), static_cast<WORD>(client.top)));
  }
  if ((position.flags & clientSizeUnchanged) == 0) {
    SendMessageW(
        handle, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top)));
  }
}

} // namespace

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      setText(hWnd, create != nullptr ? create->lpszName : nullptr);
      return TRUE;
    }
    case WM_NCCALCSIZE:
      if (wParam == FALSE && lParam != 0) {
        calculateClientArea(hWnd, *reinterpret_cast<RECT*>(lParam));
      }
      return 0;
    case WM_SETTEXT:
      setText(hWnd, reinterpret_cast<LPCWSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return readText(hWnd, Msg, wParam, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(hWnd, &paint);
      EndPaint(hWnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return hasBackgroundBrush(hWnd) ? 1 : 0;
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hWnd) {
        ReleaseCapture();
      }
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (lParam != 0) {
        reportPositionChange(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
      }
      return 0;
    default:
      return 0;
  }
}

} // extern "C"
