// DestroyWindow. A child's parent is told first (WM_PARENTNOTIFY; the window's descendants tell
// nobody), then owned windows go. Then the window loses the focus (WM_KILLFOCUS) and, without a
// message, the mouse capture, and is hidden; WM_DESTROY goes to it and its descendants parent first,
// WM_NCDESTROY children first, and each window's handle becomes invalid as soon as its own
// WM_NCDESTROY has returned. Windows being destroyed ignore further DestroyWindow calls.
#include <vector>

#include "message_delivery.h"
#include "painting.h"
#include "window_lifetime.h"
#include "window_operations.h"

namespace win32::user {

namespace {

std::vector<HWND> ownedWindows(const Desktop& desk, HWND owner) {
  std::vector<HWND> owned;
  for (const Window* root : {&desk.windows.desktop(), &desk.windows.messageRoot()}) {
    for (const Window* window : root->children) {
      if (window->owner == owner) {
        owned.push_back(window->handle);
      }
    }
  }
  return owned;
}

void sendDestroy(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  if (desk.windows.find(handle) == nullptr) {
    return;
  }
  sendMessage(lock, handle, WM_DESTROY, 0, 0);
  if (const Window* window = desk.windows.find(handle)) {
    for (HWND child : handlesOf(window->children)) {
      sendDestroy(lock, child);
    }
  }
}

void sendNcDestroy(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  const Window* window = desk.windows.find(handle);
  if (window == nullptr) {
    return;
  }
  for (HWND child : handlesOf(window->children)) {
    sendNcDestroy(lock, child);
  }
  if (desk.windows.find(handle) != nullptr) {
    sendMessage(lock, handle, WM_NCDESTROY, 0, 0);
  }
  if (Window* destroyed = desk.windows.find(handle)) {
    discardWindow(desk, *destroyed);
  }
}

} // namespace

void destroyWindow(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  Window* window = desk.windows.find(handle);
  if (window == nullptr || window->destroying) {
    return;
  }
  notifyParent(lock, *window, WM_DESTROY);
  for (HWND owned : ownedWindows(desk, handle)) {
    destroyWindow(lock, owned);
  }
  window = desk.windows.find(handle);
  if (window == nullptr || window->destroying) {
    return;
  }
  window->destroying = true;
  for (Window* below : desk.windows.descendants(*window)) {
    below->destroying = true;
  }
  const std::shared_ptr<ThreadQueue> queue = desk.queues.find(window->threadId);
  if (queue && isInTree(*window, desk.windows.find(queue->capture))) {
    queue->capture = nullptr;
  }
  if (isInTree(*window, desk.windows.find(desk.input.mouseCapture))) {
    desk.input.mouseCapture = nullptr;
  }
  window->style &= ~static_cast<DWORD>(WS_VISIBLE);
  clearUpdateTree(*window);
  if (queue && isInTree(*window, desk.windows.find(queue->focus))) {
    setFocus(lock, *queue, nullptr);
  }
  sendDestroy(lock, handle);
  sendNcDestroy(lock, handle);
}

void abandonCreation(DesktopLock& lock, HWND handle) {
  Desktop& desk = desktop();
  Window* window = desk.windows.find(handle);
  if (window == nullptr || window->destroying) {
    return;
  }
  window->destroying = true;
  for (Window* below : desk.windows.descendants(*window)) {
    below->destroying = true;
  }
  sendNcDestroy(lock, handle);
}

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI DestroyWindow(HWND hWnd) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  const Window* window = findWindowOrFail(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  if (!isOwnedByCallingThread(*window)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  destroyWindow(lock, hWnd);
  return TRUE;
}

} // extern "C"
