// The state changes of the whole bridge: binding to the host's main window, the bridge reset and the
// teardown.
#pragma once

#include <windows.h>

class NativeBridge;

// Binds the bridge to the host's user interface: ends any previous binding, then makes the dispatch
// window, subclasses the main window's track bars and button parents, installs the message hook, the
// fault handler and the action notifications. A failure tears everything down again and raises the
// host's RuntimeError with its fixed text.
void bindBridge(NativeBridge& bridge, HWND mainWindow);

// Clears the armed observations, answers and error texts of a bound bridge; the binding stays.
void resetBridge(NativeBridge& bridge);

// Ends the binding completely: every hook, subclassing, window and registration of the bridge is removed
// and the bridge is stopped. Safe on a bridge that was never bound.
void teardownBridge(NativeBridge& bridge);
