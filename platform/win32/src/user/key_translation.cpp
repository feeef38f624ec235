// TranslateMessage: a key-down typed with the thread's key state posts WM_CHAR (WM_SYSCHAR for a
// system key) with the key message's lParam, behind the messages already posted.
#include "desktop.h"
#include "message_posting.h"
#include "virtual_keys.h"

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  if (lpMsg == nullptr) {
    return FALSE;
  }
  switch (lpMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Desktop& desk = desktop();
      const DesktopLock lock = lockDesktop();
      ThreadQueue& queue = *desk.queues.current();
      if (const wchar_t character = characterOf(static_cast<BYTE>(lpMsg->wParam), queue.keyState)) {
        const UINT message = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
        postToQueue(queue, makeQueuedMessage(desk, lpMsg->hwnd, message, static_cast<WPARAM>(character),
                                             lpMsg->lParam));
      }
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}

} // extern "C"
