// The window tree. Handles step by 4 from 0x10010 and are never handed out twice, so a stale handle
// is detectably invalid for the life of the process.
#include "window_tree.h"

#include <algorithm>

namespace win32::user {

namespace {

bool isTopmost(const Window& window) {
  return (window.exStyle & WS_EX_TOPMOST) != 0;
}

} // namespace

WindowTree::WindowTree(std::shared_ptr<WindowClass> desktopClass, std::shared_ptr<WindowClass> messageRootClass,
                       SIZE screen) {
  auto makeSystemWindow = [this](std::shared_ptr<WindowClass> windowClass, DWORD style, RECT rect) {
    auto window = std::make_shared<Window>();
    window->procedure = windowClass->procedure;
    window->windowClass = std::move(windowClass);
    window->style = style;
    window->windowRect = rect;
    window->clientRect = rect;
    window->otherProcess = true;
    Window* raw = window.get();
    handles_.add(std::move(window));
    return raw;
  };
  desktop_ = makeSystemWindow(std::move(desktopClass), WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              RECT{0, 0, screen.cx, screen.cy});
  messageRoot_ = makeSystemWindow(std::move(messageRootClass), WS_POPUP | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0});
}

Window& WindowTree::add(std::shared_ptr<Window> window, Window& parent) {
  window->parent = &parent;
  Window& added = *window;
  parent.children.push_back(&added);
  try {
    handles_.add(std::move(window));
  } catch (...) {
    parent.children.pop_back();
    throw;
  }
  if (!isChildWindow(added)) {
    reorder(added, ZOrder::Top);
  }
  return added;
}

void WindowTree::remove(Window& window) {
  if (window.parent != nullptr) {
    std::erase(window.parent->children, &window);
  }
  removals_.fetch_add(1, std::memory_order_release);
  handles_.remove(window.handle);
}

void WindowTree::reparent(Window& window, Window& parent) {
  std::erase(window.parent->children, &window);
  window.parent = &parent;
  reorder(window, ZOrder::Top);
}

void WindowTree::setOtherProcess(Window& window, bool otherProcess) {
  window.otherProcess = otherProcess;
  handles_.updateIdentity(window);
}

bool WindowTree::isTopLevel(const Window& window) const {
  return window.parent == desktop_ || window.parent == messageRoot_;
}

bool WindowTree::isMessageOnly(const Window& window) const {
  return isAncestor(*messageRoot_, window);
}

bool WindowTree::isVisible(const Window& window) const {
  for (const Window* current = &window; current != desktop_; current = current->parent) {
    if (current == nullptr || current == messageRoot_ || (current->style & WS_VISIBLE) == 0) {
      return false;
    }
  }
  return true;
}

Window& WindowTree::topLevelOf(Window& window) const {
  Window* current = &window;
  while (current->parent != nullptr && !isTopLevel(*current) && !isSystem(*current)) {
    current = current->parent;
  }
  return *current;
}

std::vector<Window*> WindowTree::descendants(const Window& window) const {
  std::vector<Window*> result;
  auto append = [&result](Window& descendant) { result.push_back(&descendant); };
  visitDescendants(window, append);
  return result;
}

std::vector<Window*> WindowTree::windowsOfThread(DWORD threadId) const {
  std::vector<Window*> result;
  for (const Window* root : {desktop_, messageRoot_}) {
    for (Window* window : descendants(*root)) {
      if (window->threadId == threadId) {
        result.push_back(window);
      }
    }
  }
  return result;
}

void WindowTree::reorder(Window& window, ZOrder place, Window* after) {
  std::vector<Window*>& siblings = window.parent->children;
  std::erase(siblings, &window);
  auto position = siblings.end();
  switch (place) {
    case ZOrder::Top:
      // Topmost windows stay above the others.
      position = isTopmost(window) ? siblings.begin()
                                   : std::find_if(siblings.begin(), siblings.end(),
                                                  [](const Window* sibling) { return !isTopmost(*sibling); });
      break;
    case ZOrder::Bottom:
      position = siblings.end();
      break;
    case ZOrder::After:
      position = std::find(siblings.begin(), siblings.end(), after);
      position = position == siblings.end() ? siblings.end() : position + 1;
      break;
  }
  siblings.insert(position, &window);
}

} // namespace win32::user
