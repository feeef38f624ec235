// Control API of the Win32 layer's windowing part, for tests and the harness only (never for the
// plug-in): run the message loop, reset the desktop between tests, and give windows and the screen
// the properties that the plug-in cannot set itself.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <windows.h>

#include <win32/gdi.h>
#include <win32/user.h>

namespace win32ctl {

// Runs the calling thread's message loop (PeekMessageW with PM_REMOVE, TranslateMessage,
// DispatchMessageW) until the queue is empty and no window of the thread needs painting, and returns
// the number of messages dispatched. It stops early at WM_QUIT, which it leaves in the queue for the
// caller's own loop, and when a WM_PAINT leaves its window's update region as it was (the
// procedure neither validated nor painted), since that message would come back for ever.
WIN32_LAYER_API std::size_t pumpMessages();
// The same within a budget of messages: every message dispatched by this loop, or by a loop nested in it
// that shares the budget (a procedure that pumps again), takes one from it, and each loop sharing it
// returns once it is spent. Returns the number of messages this loop dispatched itself.
WIN32_LAYER_API std::size_t pumpMessages(std::size_t& budget);

// The time of the message that the calling thread's innermost DispatchMessageW delivers, or GetMessageTime
// outside any. GetMessageTime answers the message retrieved last, which a message loop run during a
// dispatch moves on.
WIN32_LAYER_API LONG dispatchedMessageTime();

// The messages waiting in the calling thread's queue, posted ones in order, then input in order. Nothing
// is removed and no hook runs; sent messages and pending paints are not listed.
WIN32_LAYER_API std::vector<MSG> queuedMessages();
// The WH_GETMESSAGE hooks installed now, of every thread.
WIN32_LAYER_API std::size_t hookCount();
// The comctl32 subclasses installed now, over every window.
WIN32_LAYER_API std::size_t subclassCount();

// Destroys every window (without sending messages), hook, registered class (the standard classes
// stay), accelerator table and GDI object (stock objects stay); empties every thread's queue; clears
// key, capture and focus state; and sets the screen DPI back to 96. Injected faults are cleared by
// win32ctl::reset(), not by this.
WIN32_LAYER_API void resetDesktop();

// A hung window (its thread has stopped retrieving messages for long) does not answer messages sent
// from other threads: SendMessageTimeoutW with SMTO_ABORTIFHUNG fails at once with ERROR_TIMEOUT,
// other sends wait for it. Messages sent while it was hung are delivered once it recovers (unless
// their sender gave up). As on Windows, the window's own thread still calls it directly.
WIN32_LAYER_API void setHung(HWND window, bool hung);

// The window then belongs to another process: GetWindowThreadProcessId reports another process id,
// GetWindowTextW reads its title without sending WM_GETTEXT, and SetWindowLongPtrW(GWLP_WNDPROC) and
// SetWindowSubclass refuse it.
WIN32_LAYER_API void setOtherProcess(HWND window, bool otherProcess);

// The screen's DPI, which GetDeviceCaps reports for LOGPIXELSX and LOGPIXELSY (96 by default).
WIN32_LAYER_API void setScreenDpi(int dpi);

// Sends WM_CANCELMODE to the calling thread's focus window and, if another window of the thread has
// the mouse capture, to that one too, as Windows does when a modal dialog box comes up.
WIN32_LAYER_API void cancelMode();

// The LOGFONTW a live font was created with; nothing for a deleted or unknown handle.
WIN32_LAYER_API std::optional<LOGFONTW> fontInfo(HFONT font);

// The number of live GDI objects (fonts, regions and device contexts), stock objects not counted.
WIN32_LAYER_API std::size_t gdiObjectCount();

// The pages of the table that finds windows by handle (512 handles a page). A page goes once all its
// handles have been handed out and their windows destroyed, so the count follows the windows alive.
WIN32_LAYER_API std::size_t windowHandlePages();
// Leaves only `count` window handles to be handed out, as if the process had used all the others
// (handles are 32-bit values and never come back); CreateWindowExW fails after that.
WIN32_LAYER_API void leaveWindowHandles(std::size_t count);

// The DeleteObject calls refused since resetDesktop because their region belonged to a window (a
// successful SetWindowRgn gives the region to the window for good): each one is a caller's fault.
WIN32_LAYER_API std::size_t refusedRegionDeletes();

} // namespace win32ctl
