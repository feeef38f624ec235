// All windows by handle, and the tree they form under the desktop window and the root of
// message-only windows. Handles are small, distinct and never reused.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "window.h"
#include "window_handles.h"

namespace win32::user {

class WindowTree {
 public:
  WindowTree(std::shared_ptr<WindowClass> desktopClass, std::shared_ptr<WindowClass> messageRootClass,
             SIZE screen);

  // Gives the window a handle and links it into parent's children: top-level windows on top (below
  // topmost ones unless topmost themselves), child windows at the bottom, as Windows places them.
  // What WindowHandles::add throws leaves the tree as it was.
  Window& add(std::shared_ptr<Window> window, Window& parent);
  // Unlinks the window from its parent and forgets its handle; children must be gone already.
  void remove(Window& window);
  // Moves the window, with its descendants, among parent's children, on top of their z-order (below
  // topmost ones unless topmost itself). The parent must not be the window or below it.
  void reparent(Window& window, Window& parent);

  Window* find(HWND handle) const { return handles_.find(handle); }
  // Without the lock: whether the handle names a window, its thread and whether it belongs to another
  // process.
  WindowHandles::Identity identity(HWND handle) const { return handles_.identity(handle); }
  // Without the lock: up to `room` characters of the window's class name copied, if the table keeps
  // the name (see WindowHandles::copyClassName).
  [[gnu::always_inline]] std::size_t copyClassName(HWND handle, wchar_t* buffer, std::size_t room) const {
    return handles_.copyClassName(handle, buffer, room);
  }
  // Marks the window as one of another process or of this one.
  void setOtherProcess(Window& window, bool otherProcess);
  // Keeps a window's memory alive while its procedure runs without the lock.
  std::shared_ptr<Window> hold(const Window& window) const { return handles_.hold(window.handle); }
  // How many windows were removed so far. Read without the lock, it tells a list of handles taken
  // under the lock whether every window it names may still exist.
  std::uint64_t removals() const { return removals_.load(std::memory_order_acquire); }
  std::size_t handlePages() const { return handles_.pages(); }
  void leaveHandles(std::uintptr_t count) { handles_.leaveOnly(count); }

  Window& desktop() const { return *desktop_; }
  Window& messageRoot() const { return *messageRoot_; }
  bool isSystem(const Window& window) const { return &window == desktop_ || &window == messageRoot_; }
  bool isTopLevel(const Window& window) const;
  bool isMessageOnly(const Window& window) const;
  // WS_VISIBLE on the window and every ancestor; message-only windows are never visible.
  bool isVisible(const Window& window) const;
  Window& topLevelOf(Window& window) const;

  // Windows in pre-order, depth first, in z-order; descendants() excludes the window itself.
  std::vector<Window*> descendants(const Window& window) const;
  template <class Visit>
  static void visitDescendants(const Window& window, Visit& visit) {
    for (Window* child : window.children) {
      visit(*child);
      if (!child->children.empty()) {
        visitDescendants(*child, visit);
      }
    }
  }
  std::vector<Window*> windowsOfThread(DWORD threadId) const;

  // Moves window among its siblings: to the top, to the bottom, or just below `after`.
  enum class ZOrder { Top, Bottom, After };
  void reorder(Window& window, ZOrder place, Window* after = nullptr);

 private:
  WindowHandles handles_{0x10010};
  std::atomic<std::uint64_t> removals_ = 0;
  Window* desktop_ = nullptr;
  Window* messageRoot_ = nullptr;
};

} // namespace win32::user
