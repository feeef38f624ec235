// Window operations that other parts of the layer reuse. Each takes the desktop lock held and
// returns with it held; messages are sent with it released, so Window references may be stale
// afterwards.
#pragma once

#include "desktop.h"

namespace win32::user {

// DestroyWindow for a window the calling thread may destroy.
void destroyWindow(DesktopLock& lock, HWND handle);
// Sends the parent of a child window WM_PARENTNOTIFY for the event (WM_CREATE or WM_DESTROY).
void notifyParent(DesktopLock& lock, const Window& child, UINT event);
// Ends a creation that the window's procedure refused: it and the windows it made get WM_NCDESTROY,
// children first, and no WM_DESTROY.
void abandonCreation(DesktopLock& lock, HWND handle);
// ShowWindow; returns whether the window was visible before.
bool showWindow(DesktopLock& lock, HWND handle, int command);
// SetWindowPos for a window that exists; false when its procedure destroyed it meanwhile.
bool setWindowPos(DesktopLock& lock, HWND handle, WINDOWPOS position);
// Gives an activatable top-level window of the calling thread the focus, unless the focus is inside it.
void activateWindow(DesktopLock& lock, HWND handle);
// SetFocus for a window of the queue's thread (NULL: no focus); returns the previous focus.
HWND setFocus(DesktopLock& lock, ThreadQueue& queue, HWND target);
// SetCapture for a window of the queue's thread (NULL: release); returns the previous capture.
HWND setCapture(DesktopLock& lock, ThreadQueue& queue, HWND target);

} // namespace win32::user
