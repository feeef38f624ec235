// The bridge's hidden message-only dispatch window: notifications posted from hooks and procedures are
// turned into script events from the thread's message loop.
#pragma once

#include <windows.h>

class NativeBridge;

// The private dispatch message; wParam is a notification code, lParam 0.
inline constexpr UINT dispatchMessage = WM_APP + 0x341;

enum DispatchNotification : WPARAM {
  errorNotification = 1,
  worldCompletionNotification = 2,
  comCompletionNotification = 3,
  trackEditNotification = 4,
};

inline constexpr const wchar_t* dispatchWindowClass = L"VLXRNativeBridgeDispatchR6";

// Registers the window class on first use. False when it cannot be registered.
bool registerDispatchClass();
// The message-only dispatch window of `bridge`, or null.
HWND createDispatchWindow(NativeBridge& bridge);

LRESULT CALLBACK dispatchWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
