// SendMessageW and SendMessageTimeoutW. A window of the calling thread is called directly and never
// times out; another thread's window gets the message when its thread next retrieves messages, and
// SendMessageTimeoutW gives up after the time-out, answering 0 with ERROR_TIMEOUT and *lpdwResult set
// to 0. With SMTO_ABORTIFHUNG another thread's window marked hung gives up at once; a window of the
// calling thread never hangs for its own thread, as on Windows.
#include "message_delivery.h"

using namespace win32::user;

namespace {

LRESULT fail(PDWORD_PTR result, DWORD error) {
  if (result != nullptr) {
    *result = 0;
  }
  SetLastError(error);
  return 0;
}

LRESULT succeed(PDWORD_PTR result, LRESULT answer) {
  if (result != nullptr) {
    *result = static_cast<DWORD_PTR>(answer);
  }
  return 1;
}

} // namespace

extern "C" {

WIN32_LAYER_API LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  DesktopLock lock = lockDesktop();
  return sendMessage(lock, hWnd, Msg, wParam, lParam);
}

WIN32_LAYER_API LRESULT WINAPI SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags,
                                                   UINT uTimeout, PDWORD_PTR lpdwResult) {
  Desktop& desk = desktop();
  DesktopLock lock = lockDesktop();
  Window* window = desk.windows.find(hWnd);
  if (window == nullptr) {
    return fail(lpdwResult, ERROR_INVALID_WINDOW_HANDLE);
  }
  if (window->threadId == 0 || isOwnedByCallingThread(*window)) {
    return succeed(lpdwResult, callProcedure(lock, *window, Msg, wParam, lParam));
  }
  if ((fuFlags & SMTO_ABORTIFHUNG) != 0 && window->hung) {
    return fail(lpdwResult, ERROR_TIMEOUT);
  }
  const CrossThreadSend how{std::chrono::steady_clock::now() + std::chrono::milliseconds(uTimeout),
                            (fuFlags & SMTO_BLOCK) == 0};
  const std::optional<LRESULT> answer = sendToOtherThread(lock, *window, Msg, wParam, lParam, how);
  return answer ? succeed(lpdwResult, *answer) : fail(lpdwResult, ERROR_TIMEOUT);
}

} // extern "C"
