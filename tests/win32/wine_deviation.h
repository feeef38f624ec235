// Wine, the independent Win32 that the portable tests also run against, differs from documented
// Windows in a few recorded ways. A test skips such a check on Wine only, naming the deviation; on our
// layer, and on Windows, the check always runs.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

namespace win32test {

// Wine's ntdll exports wine_get_version; Windows' does not.
inline bool runningOnWine() {
#ifdef _WIN32
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
#else
  return false;
#endif
}

// Wine does not send WM_SETFONT or WM_GETFONT to a window of another process: it cannot pass the font
// handle there, so SendMessageW returns 0 and the window's procedure never sees the message (nor the
// WM_CTLCOLOR messages, which carry a device context). Probe: a child of our dialog that another process
// makes, of a class whose procedure keeps the font it is given (WM_SETFONT) and answers it (WM_GETFONT),
// answers 0 after SendMessageW(child, WM_SETFONT, font, FALSE); its procedure saw WM_SETTEXT sent the
// same way, but neither font message. Windows passes a message below WM_USER that carries no pointer to
// another process as it is, so a check that no font reached such a window holds nothing there.
inline constexpr const char* fontMessagesStayInTheirProcess =
    "WM_SETFONT and WM_GETFONT are not sent to a window of another process (documented: they are, as values)";

// Wine's GetGuiResources is not implemented: it answers 0, with ERROR_CALL_NOT_IMPLEMENTED, for every
// process and kind. Probe: GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) gives 0 before and after
// CreateFontW and CreateEllipticRgn, and 0 after their DeleteObject. Windows documents the count of the
// process's GDI objects, so a check that compares two counts holds nothing there.
inline constexpr const char* uncountedGdiObjects =
    "GetGuiResources is not implemented and counts no GDI objects (documented: the process's count)";

// Wine's RtlCaptureStackBackTrace walks on past a thread's first frame (RtlUserThreadStart in ntdll): the
// back trace ends with about four more entries, null or stale words of the stack that lie in no module.
// Probe: captured on any thread, the entries after RtlUserThreadStart's frame are NULL, the thread's start
// address, the start's argument (0x67FF0000 on the main thread) and NULL. Windows documents a back trace
// of the stack's frames, the outermost of which is the thread's start.
inline constexpr const char* framesPastTheThreadStart =
    "RtlCaptureStackBackTrace gives null and stale entries in no module after the thread's first frame "
    "(documented: the frames of the stack)";

} // namespace win32test

// Ends the test here, as skipped, when it runs on Wine; what it checked so far still counts.
#define SKIP_ON_WINE(deviation)                                                                              \
  if (!win32test::runningOnWine()) {                                                                          \
  } else                                                                                                      \
    GTEST_SKIP() << "Wine differs from documented Windows: " << deviation
