// Subclassing of host windows: the records of tracked windows, the one subclass procedure and the
// initial subclassing of track bars and command-button parents at binding.
#pragma once

#include <windows.h>
#include <commctrl.h>

class NativeBridge;

// The identifier of every subclassing the bridge installs.
inline constexpr UINT_PTR bridgeSubclassId = 0x4A7C1E53;

// Subclasses `window` once and adds `roles` to its record; a null window is ignored. Throws
// NativeFailure "Native window subclass failed" when the subclassing cannot be installed.
void trackWindow(NativeBridge& bridge, HWND window, UINT roles);

// The enumeration procedure of the initial subclassing; lParam is the bridge. On failure it stores
// "C++ initial window subclass failed" in pickError and ends the enumeration.
BOOL CALLBACK subclassInitialWindow(HWND window, LPARAM bridgeParameter);

// Removes the subclassing of every tracked window that still exists and forgets them all.
void untrackWindows(NativeBridge& bridge);

// DefSubclassProc inside the module's activation context, as the isolation-aware wrappers make the call:
// the window's older subclasses and its own procedure process the message.
LRESULT processByOlderProcedures(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The subclass procedure; the reference data is the bridge.
LRESULT CALLBACK bridgeSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR bridgeData);
