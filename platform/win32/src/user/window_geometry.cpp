// Screen coordinates: a window's rectangles are stored in its parent's client coordinates, so a
// window's screen position is the sum of the client origins above it.
#include "window_geometry.h"

#include "window_frame.h"

namespace win32::user {

namespace {

bool isUnderPoint(const Desktop& desk, const Window& window, POINT screenPoint) {
  const RECT rect = screenWindowRect(desk, window);
  if ((window.style & WS_VISIBLE) == 0 || !containsPoint(rect, screenPoint)) {
    return false;
  }
  return !window.shape || window.shape->contains(POINT{screenPoint.x - rect.left, screenPoint.y - rect.top});
}

Window* childAtPoint(const Desktop& desk, Window& parent, POINT screenPoint) {
  for (Window* child : parent.children) {
    if (isUnderPoint(desk, *child, screenPoint)) {
      if ((child->style & WS_DISABLED) != 0) {
        return &parent;
      }
      return childAtPoint(desk, *child, screenPoint);
    }
  }
  return &parent;
}

} // namespace

POINT clientOrigin(const Desktop& desk, const Window& window) {
  const POINT parentOrigin = window.parent != nullptr ? clientOrigin(desk, *window.parent) : POINT{0, 0};
  return POINT{parentOrigin.x + window.clientRect.left, parentOrigin.y + window.clientRect.top};
}

RECT screenWindowRect(const Desktop& desk, const Window& window) {
  const POINT parentOrigin = window.parent != nullptr ? clientOrigin(desk, *window.parent) : POINT{0, 0};
  const RECT& rect = window.windowRect;
  return RECT{rect.left + parentOrigin.x, rect.top + parentOrigin.y, rect.right + parentOrigin.x,
              rect.bottom + parentOrigin.y};
}

RECT clientArea(const Window& window) {
  return RECT{0, 0, window.clientRect.right - window.clientRect.left, window.clientRect.bottom - window.clientRect.top};
}

RECT screenClientRect(const Desktop& desk, const Window& window) {
  const POINT origin = clientOrigin(desk, window);
  const RECT area = clientArea(window);
  return RECT{origin.x, origin.y, origin.x + area.right, origin.y + area.bottom};
}

Window* windowAtPoint(const Desktop& desk, POINT screenPoint) {
  for (Window* topLevel : desk.windows.desktop().children) {
    if ((topLevel->style & WS_DISABLED) == 0 && isUnderPoint(desk, *topLevel, screenPoint)) {
      return childAtPoint(desk, *topLevel, screenPoint);
    }
  }
  return nullptr;
}

int hitTest(const Desktop& desk, const Window& window, POINT screenPoint) {
  if (containsPoint(screenClientRect(desk, window), screenPoint)) {
    return HTCLIENT;
  }
  const RECT rect = screenWindowRect(desk, window);
  const RECT insets = frameInsets(window.style, window.exStyle);
  const LONG captionTop = rect.top + insets.top - captionHeight(window.style);
  const bool inCaption = screenPoint.y >= captionTop && screenPoint.y < rect.top + insets.top &&
                         screenPoint.x >= rect.left + insets.left && screenPoint.x < rect.right - insets.right;
  return inCaption ? HTCAPTION : HTBORDER;
}

} // namespace win32::user
