// Control API of the Win32 layer: keyboard and mouse input as SendInput delivers it, for tests and
// the harness only (never for the plug-in).
//
// Input changes the asynchronous key state (GetAsyncKeyState) at once and queues the input message
// for the thread it is meant for; that thread's key state (GetKeyState) changes when the message
// leaves its queue. Keys go to the focus window of the thread that last took the focus; mouse input
// goes to the window with the mouse capture, else to the window under the point.
//
// Each input takes its time stamp as SendInput's `time` field does: the messages it makes carry it
// (GetMessageTime), and double clicks are decided by it; 0 stamps the input with GetTickCount.
#pragma once

#include <windows.h>

#include <win32/gdi.h>
#include <win32/user.h>

namespace win32ctl {

// Key messages carry the repeat count in lParam bits 0-15, the scan code in 16-23, the extended-key
// flag in 24, the Alt context in 29, the previous key state in 30 and the transition in 31. With
// Alt held (and Ctrl not), and for VK_MENU and VK_F10 themselves, they are WM_SYSKEYDOWN/WM_SYSKEYUP.
// VK_SHIFT, VK_CONTROL and VK_MENU stand for their left keys; VK_LSHIFT and the other sided keys
// arrive as the generic key with both state entries set, as on Windows.
WIN32_LAYER_API void keyDown(BYTE virtualKey, DWORD time = 0);
WIN32_LAYER_API void keyUp(BYTE virtualKey, DWORD time = 0);
// Auto-repeat of a held key: one key-down message with the previous-state bit set and the given
// repeat count (a key that is not held is pressed instead).
WIN32_LAYER_API void keyRepeat(BYTE virtualKey, WORD repeatCount = 1, DWORD time = 0);
// keyDown then keyUp.
WIN32_LAYER_API void keyPress(BYTE virtualKey);

enum class MouseButton { Left, Right, Middle };

// Moves the cursor to a screen point. Mouse messages carry client coordinates in lParam (screen
// coordinates for non-client messages) and the MK_* flags of the buttons, Shift and Ctrl in wParam.
WIN32_LAYER_API void mouseMove(POINT screenPoint, DWORD time = 0);
// Presses or releases a button at a screen point, moving the cursor there first if it is elsewhere.
// A press whose stamp is less than the double-click time after a click of the same button on the same
// window, within the double-click distance, is a double click (WM_xBUTTONDBLCLK) if the window's class
// has CS_DBLCLKS. The move to the point carries the press's stamp.
WIN32_LAYER_API void mouseDown(MouseButton button, POINT screenPoint, DWORD time = 0);
WIN32_LAYER_API void mouseUp(MouseButton button, POINT screenPoint, DWORD time = 0);
// mouseDown then mouseUp; mouseDoubleClick clicks twice; all with the one stamp.
WIN32_LAYER_API void mouseClick(MouseButton button, POINT screenPoint, DWORD time = 0);
WIN32_LAYER_API void mouseDoubleClick(MouseButton button, POINT screenPoint, DWORD time = 0);

} // namespace win32ctl
