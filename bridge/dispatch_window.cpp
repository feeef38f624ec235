#include "bridge/dispatch_window.h"

#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "module/module_activation.h"
#include "ui/com_observation.h"

namespace {

void handleNotification(NativeBridge& bridge, WPARAM code) {
  switch (code) {
    case errorNotification:
      bridge.notificationPosted = false;
      raiseScriptEvent(bridge, errorNotificationEvent);
      return;
    case worldCompletionNotification:
      bridge.worldCompletionPosted = false;
      bridge.worldArmed = false;
      raiseScriptEvent(bridge, worldCompletionEvent);
      return;
    case comCompletionNotification:
      bridge.comCompletionPosted = false;
      bridge.comArmed = false;
      raiseScriptEvent(bridge, comCompletionEvent);
      finishComCompletion(bridge);
      return;
    case trackEditNotification:
      bridge.trackEditPosted = false;
      raiseScriptEvent(bridge, trackEditEvent);
      return;
    default:
      return;  // any other code is swallowed
  }
}

}  // namespace

bool registerDispatchClass() {
  const ModuleActivation activation;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = dispatchWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = dispatchWindowClass;
  return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND createDispatchWindow(NativeBridge& bridge) {
  const ModuleActivation activation;
  return CreateWindowExW(0, dispatchWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), &bridge);
}

LRESULT CALLBACK dispatchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bridge = reinterpret_cast<NativeBridge*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    return DefWindowProcW(window, message, wParam, lParam);
  }
  if (message == dispatchMessage && bridge && !bridge->stopped) {
    handleNotification(*bridge, wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
