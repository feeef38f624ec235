// CreateWindowExW. The window is linked into the tree first, so that its procedure can use its
// handle from the first message on: WM_GETMINMAXINFO for overlapped and sizable windows (whose size
// it limits), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, then WM_SIZE and WM_MOVE for pop-up and child
// windows, WM_PARENTNOTIFY to a child's parent, and finally the window is shown if WS_VISIBLE was
// asked for. WM_NCCREATE answering FALSE or WM_CREATE answering -1 ends the creation with WM_NCDESTROY
// alone (no WM_DESTROY), as Wine does.
#include <algorithm>
#include <new>
#include <stdexcept>

#include "activation_journal.h"
#include "coordinates.h"
#include "fault_injection.h"
#include "message_delivery.h"
#include "window_frame.h"
#include "window_operations.h"

namespace win32::user {

namespace {

struct Placement {
  Window* parent = nullptr;
  HWND owner = nullptr;
  HWND reportedParent = nullptr;  // CREATESTRUCTW's hwndParent
};

bool isOverlapped(DWORD style) {
  return (style & (WS_POPUP | WS_CHILD)) == 0;
}

// A window that is not a child clips its siblings, and an overlapped one gains a caption.
DWORD styleAsCreated(DWORD style) {
  if ((style & WS_CHILD) == 0) {
    style |= isOverlapped(style) ? WS_CLIPSIBLINGS | WS_CAPTION : WS_CLIPSIBLINGS;
  }
  return style & ~static_cast<DWORD>(WS_VISIBLE);
}

// Where the window goes in the tree, or nothing (with the last error set).
std::optional<Placement> placeWindow(Desktop& desk, HWND parentHandle, DWORD style) {
  if (parentHandle == HWND_MESSAGE) {
    Window& root = desk.windows.messageRoot();
    return Placement{&root, nullptr, root.handle};
  }
  if (parentHandle == nullptr) {
    if ((style & WS_CHILD) != 0) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return std::nullopt;
    }
    return Placement{&desk.windows.desktop(), nullptr, nullptr};
  }
  Window* parent = findWindowOrFail(desk, parentHandle);
  if (parent == nullptr) {
    return std::nullopt;
  }
  if (parent->destroying) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return std::nullopt;
  }
  if ((style & WS_CHILD) != 0) {
    return Placement{parent, nullptr, parentHandle};
  }
  if (desk.windows.isSystem(*parent)) {
    return Placement{parent, nullptr, nullptr};
  }
  // A top-level window given a "parent" is owned by that window's top-level window.
  Window& owner = desk.windows.topLevelOf(*parent);
  Window& root = desk.windows.isMessageOnly(owner) ? desk.windows.messageRoot() : desk.windows.desktop();
  return Placement{&root, owner.handle, owner.handle};
}

DWORD adjustedExStyle(DWORD style, DWORD exStyle) {
  if ((exStyle & WS_EX_DLGMODALFRAME) != 0 ||
      ((exStyle & WS_EX_STATICEDGE) == 0 && (style & (WS_DLGFRAME | WS_THICKFRAME)) != 0) || isOverlapped(style)) {
    return exStyle | WS_EX_WINDOWEDGE;
  }
  return exStyle & ~static_cast<DWORD>(WS_EX_WINDOWEDGE);
}

RECT initialRect(DWORD style, int x, int y, int width, int height) {
  if (isOverlapped(style)) {
    if (x == CW_USEDEFAULT) {
      x = 0;
      y = 0;
    }
    if (width == CW_USEDEFAULT) {
      width = screenSize.cx * 3 / 4;
      height = screenSize.cy * 3 / 4;
    }
  } else {
    x = x == CW_USEDEFAULT ? 0 : x;
    y = y == CW_USEDEFAULT ? 0 : y;
    width = width == CW_USEDEFAULT ? 0 : width;
    height = height == CW_USEDEFAULT ? 0 : height;
  }
  return RECT{x, y, spanEnd(x, std::max(width, 0)), spanEnd(y, std::max(height, 0))};
}

// Asks the procedure for the size limits and applies them to the initial size.
void applySizeLimits(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  Window* window = desk.windows.find(handle);
  MINMAXINFO limits = defaultMinMaxInfo(window->style, window->exStyle);
  sendMessage(lock, *window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  window = desk.windows.find(handle);
  if (window == nullptr) {
    return;
  }
  RECT& rect = window->windowRect;
  const LONG width =
      std::max(std::min(spanLength(rect.left, rect.right), limits.ptMaxTrackSize.x), limits.ptMinTrackSize.x);
  const LONG height =
      std::max(std::min(spanLength(rect.top, rect.bottom), limits.ptMaxTrackSize.y), limits.ptMinTrackSize.y);
  rect.right = spanEnd(rect.left, width);
  rect.bottom = spanEnd(rect.top, height);
}

LPARAM packPoint(LONG x, LONG y) {
  return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// WM_NCCREATE to WM_MOVE; false if the window did not survive them.
bool runCreationMessages(DesktopLock& lock, HWND handle, CREATESTRUCTW& create) {
  Desktop& desk = desktop();
  if (sendMessage(lock, handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
    abandonCreation(lock, handle);
    return false;
  }
  Window* window = desk.windows.find(handle);
  if (window == nullptr) {
    return false;
  }
  RECT client = window->windowRect;
  sendMessage(lock, *window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if ((window = desk.windows.find(handle)) == nullptr) {
    return false;
  }
  window->clientRect = client;
  if (sendMessage(lock, *window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    abandonCreation(lock, handle);
    return false;
  }
  if ((window = desk.windows.find(handle)) == nullptr) {
    return false;
  }
  if (!isOverlapped(window->style)) {
    const RECT clientRect = window->clientRect;
    sendMessage(lock, *window, WM_SIZE, SIZE_RESTORED,
                packPoint(clientRect.right - clientRect.left, clientRect.bottom - clientRect.top));
    if ((window = desk.windows.find(handle)) == nullptr) {
      return false;
    }
    sendMessage(lock, *window, WM_MOVE, 0, packPoint(clientRect.left, clientRect.top));
  }
  return desk.windows.find(handle) != nullptr;
}

HWND createWindow(const CREATESTRUCTW& request, HWND parentHandle) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const auto style = static_cast<DWORD>(request.style);
  const std::optional<Placement> placement = placeWindow(desk, parentHandle, style);
  if (!placement) {
    return nullptr;
  }
  const std::shared_ptr<WindowClass> windowClass = desk.classes.findForCreation(request.lpszClass, request.hInstance);
  if (!windowClass) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The creating thread owns the window; its messages go to that thread's queue.
  desk.queues.current();
  auto record = std::make_shared<Window>();
  record->windowClass = windowClass;
  record->threadId = GetCurrentThreadId();
  record->procedure = windowClass->procedure;
  record->style = styleAsCreated(style);
  record->exStyle = adjustedExStyle(style, request.dwExStyle);
  record->id = reinterpret_cast<LONG_PTR>(request.hMenu);
  record->instance = request.hInstance;
  record->owner = placement->owner;
  record->windowRect = initialRect(style, request.x, request.y, request.cx, request.cy);
  record->clientRect = record->windowRect;
  record->extraBytes.resize(static_cast<std::size_t>(windowClass->windowExtraBytes));
  HWND handle = nullptr;
  try {
    handle = desk.windows.add(std::move(record), *placement->parent).handle;
  } catch (const std::length_error&) {
    SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return nullptr;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++windowClass->windowCount;

  if ((style & WS_THICKFRAME) != 0 || isOverlapped(style)) {
    applySizeLimits(lock, handle);
    if (desk.windows.find(handle) == nullptr) {
      return nullptr;
    }
  }
  CREATESTRUCTW create = request;
  create.hwndParent = placement->reportedParent;
  create.dwExStyle = desk.windows.find(handle)->exStyle;
  if (!runCreationMessages(lock, handle, create)) {
    return nullptr;
  }
  notifyParent(lock, *desk.windows.find(handle), WM_CREATE);
  if (desk.windows.find(handle) == nullptr) {
    return nullptr;
  }
  if ((style & WS_VISIBLE) != 0) {
    showWindow(lock, handle, SW_SHOW);
  }
  return desk.windows.find(handle) != nullptr ? handle : nullptr;
}

} // namespace

} // namespace win32::user

extern "C" {

WIN32_LAYER_API HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                                            HINSTANCE hInstance, LPVOID lpParam) {
  win32::noteContextualCall(win32ctl::ContextualCall::CreateWindow);
  if (win32::injectedFailure(win32ctl::Fault::CreateWindow)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const CREATESTRUCTW request{
      lpParam,      hInstance,   hMenu,    hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
      lpWindowName, lpClassName, dwExStyle};
  return win32::user::createWindow(request, hWndParent);
}

} // extern "C"
