// GetWindowLongPtrW/SetWindowLongPtrW, their 32-bit forms and CallWindowProcW. Setting GWL_STYLE or
// GWL_EXSTYLE sends WM_STYLECHANGING (whose handler may change the new style; a top-level window
// keeps WS_CLIPSIBLINGS whatever it is given) and WM_STYLECHANGED;
// non-negative indexes address the class's window extra bytes. The 32-bit forms refuse the indexes
// that hold pointers, as on 64-bit Windows.
#include <cstring>
#include <optional>

#include "callback_escapes.h"
#include "message_delivery.h"

namespace win32::user {

namespace {

bool holdsPointer(int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

// The extra bytes an index addresses, or null (with ERROR_INVALID_INDEX).
BYTE* extraBytesAt(Window& window, int index, std::size_t width) {
  if (index < 0 || static_cast<std::size_t>(index) + width > window.extraBytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return window.extraBytes.data() + index;
}

LONG_PTR narrowed(LONG_PTR value, std::size_t width) {
  return width == sizeof(LONG) ? static_cast<LONG>(value) : value;
}

std::optional<LONG_PTR> readLong(Window& window, int index, std::size_t width) {
  if (width == sizeof(LONG) && holdsPointer(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return std::nullopt;
  }
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(window.procedure);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(window.instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(isChildWindow(window) ? window.parent->handle : window.owner);
    case GWLP_ID:
      return narrowed(window.id, width);
    case GWL_STYLE:
      return static_cast<LONG>(window.style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(window.exStyle);
    case GWLP_USERDATA:
      return narrowed(window.userData, width);
    default:
      if (const BYTE* bytes = extraBytesAt(window, index, width)) {
        LONG_PTR value = 0;
        std::memcpy(&value, bytes, width);
        return narrowed(value, width);
      }
      return std::nullopt;
  }
}

LONG_PTR setStyle(DesktopLock& lock, HWND handle, int index, DWORD style) {
  Desktop& desk = desktop();
  Window* window = desk.windows.find(handle);
  DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
  STYLESTRUCT change{field, style};
  sendMessage(lock, *window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  if ((window = desk.windows.find(handle)) == nullptr) {
    return 0;
  }
  if (index == GWL_STYLE && window->parent == &desk.windows.desktop()) {
    change.styleNew |= WS_CLIPSIBLINGS; // a top-level window keeps it
  }
  (index == GWL_STYLE ? window->style : window->exStyle) = change.styleNew;
  sendMessage(lock, *window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  return static_cast<LONG>(change.styleOld);
}

// Stores a value and returns the previous one.
LONG_PTR exchange(LONG_PTR& field, LONG_PTR value, std::size_t width) {
  const LONG_PTR previous = narrowed(field, width);
  field = narrowed(value, width);
  return previous;
}

LONG_PTR writeLong(DesktopLock& lock, HWND handle, int index, LONG_PTR value, std::size_t width) {
  Desktop& desk = desktop();
  Window* window = findWindowOrFail(desk, handle);
  if (window == nullptr) {
    return 0;
  }
  if (width == sizeof(LONG) && holdsPointer(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: {
      if (window->otherProcess) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
      }
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      const auto previous = reinterpret_cast<LONG_PTR>(window->procedure);
      window->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    }
    case GWLP_HINSTANCE: {
      const auto previous = reinterpret_cast<LONG_PTR>(window->instance);
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    }
    case GWLP_HWNDPARENT: {
      if (isChildWindow(*window)) {
        return reinterpret_cast<LONG_PTR>(window->parent->handle);
      }
      const auto previous = reinterpret_cast<LONG_PTR>(window->owner);
      window->owner = reinterpret_cast<HWND>(value);
      return previous;
    }
    case GWLP_ID:
      return exchange(window->id, value, width);
    case GWLP_USERDATA:
      return exchange(window->userData, value, width);
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return setStyle(lock, handle, index, static_cast<DWORD>(value));
    default:
      if (BYTE* bytes = extraBytesAt(*window, index, width)) {
        LONG_PTR previous = 0;
        std::memcpy(&previous, bytes, width);
        std::memcpy(bytes, &value, width);
        return narrowed(previous, width);
      }
      return 0;
  }
}

LONG_PTR getWindowLong(HWND handle, int index, std::size_t width) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* window = findWindowOrFail(desk, handle);
  return window != nullptr ? readLong(*window, index, width).value_or(0) : 0;
}

LONG_PTR setWindowLong(HWND handle, int index, LONG_PTR value, std::size_t width) {
  DesktopLock lock = lockDesktop();
  return writeLong(lock, handle, index, value, width);
}

} // namespace

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
  return getWindowLong(hWnd, nIndex, sizeof(LONG_PTR));
}

WIN32_LAYER_API LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return setWindowLong(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

WIN32_LAYER_API LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
  return static_cast<LONG>(getWindowLong(hWnd, nIndex, sizeof(LONG)));
}

WIN32_LAYER_API LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  return static_cast<LONG>(setWindowLong(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}

WIN32_LAYER_API LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                                               LPARAM lParam) {
  return lpPrevWndFunc != nullptr ? win32::callApplication([&] { return lpPrevWndFunc(hWnd, Msg, wParam, lParam); })
                                  : 0;
}

} // extern "C"
