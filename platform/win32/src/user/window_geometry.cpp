// Screen coordinates: a window's rectangles are stored in its parent's client coordinates, so a
// window's screen position is the sum of the client origins above it.
#include "window_geometry.h"

#include "coordinates.h"
#include "window_frame.h"

namespace win32::user {

namespace {

bool isUnderPoint(const Desktop& desk, const Window& window, POINT screenPoint) {
  const RECT rect = screenWindowRect(desk, window);
  if ((window.style & WS_VISIBLE) == 0 || !containsPoint(rect, screenPoint)) {
    return false;
  }
  return !window.shape || window.shape->contains(pointFrom(POINT{rect.left, rect.top}, screenPoint));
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
  return offsetPoint(POINT{window.clientRect.left, window.clientRect.top}, parentOrigin);
}

RECT screenWindowRect(const Desktop& desk, const Window& window) {
  const POINT parentOrigin = window.parent != nullptr ? clientOrigin(desk, *window.parent) : POINT{0, 0};
  return offsetRect(window.windowRect, parentOrigin);
}

RECT clientArea(const Window& window) {
  const RECT& client = window.clientRect;
  return RECT{0, 0, spanLength(client.left, client.right), spanLength(client.top, client.bottom)};
}

RECT screenClientRect(const Desktop& desk, const Window& window) {
  const POINT origin = clientOrigin(desk, window);
  const RECT area = clientArea(window);
  return RECT{origin.x, origin.y, spanEnd(origin.x, area.right), spanEnd(origin.y, area.bottom)};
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
  const long long clientTop = static_cast<long long>(rect.top) + insets.top;
  const bool inCaption = screenPoint.y >= clientTop - captionHeight(window.style) && screenPoint.y < clientTop &&
                         screenPoint.x >= static_cast<long long>(rect.left) + insets.left &&
                         screenPoint.x < static_cast<long long>(rect.right) - insets.right;
  return inCaption ? HTCAPTION : HTBORDER;
}

} // namespace win32::user
