// A window's record in the desktop. Every field is read and written under the desktop lock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include <win32/user.h>

#include "region.h"
#include "window_class_table.h"

namespace win32::user {

struct Window {
  // The handle and the children first, together: listing a window's descendants reads only these.
  HWND handle = nullptr;
  std::vector<Window*> children;  // z-order, top first
  std::shared_ptr<WindowClass> windowClass;
  DWORD threadId = 0;  // the creating thread, which owns the window; 0 for the system windows
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;  // a child's id, or the menu handle a top-level window was created with
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::wstring text;
  Window* parent = nullptr;  // the desktop for top-level windows, the message root for message-only ones
  HWND owner = nullptr;
  RECT windowRect{};  // in the parent's client coordinates (screen coordinates for top-level windows)
  RECT clientRect{};  // in the same coordinates as windowRect
  Region update;      // what needs painting, in client coordinates
  bool eraseBackground = false;
  std::optional<Region> shape;  // the window region, in window coordinates
  HRGN shapeRegion = nullptr;   // the region object SetWindowRgn took, which the window owns
  std::vector<BYTE> extraBytes;
  bool destroying = false;
  bool hung = false;
  bool otherProcess = false;
};

inline bool isChildWindow(const Window& window) {
  return (window.style & WS_CHILD) != 0;
}

// The windows' handles, in the same order: a list that stays valid while procedures run.
inline std::vector<HWND> handlesOf(const std::vector<Window*>& windows) {
  std::vector<HWND> handles;
  handles.reserve(windows.size());
  for (const Window* window : windows) {
    handles.push_back(window->handle);
  }
  return handles;
}

// Whether ancestor is a proper ancestor of window.
inline bool isAncestor(const Window& ancestor, const Window& window) {
  for (const Window* parent = window.parent; parent != nullptr; parent = parent->parent) {
    if (parent == &ancestor) {
      return true;
    }
  }
  return false;
}

// Whether window is root itself or lies below it; false for null.
inline bool isInTree(const Window& root, const Window* window) {
  return window != nullptr && (window == &root || isAncestor(root, *window));
}

} // namespace win32::user
