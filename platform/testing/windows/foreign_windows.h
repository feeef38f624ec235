// Windows of another process on Windows: each comes from a helper program beside vlxr-host.exe,
// vlxr-foreign-window.exe, which opens a visible top-level window with the title it is given (without
// taking the foreground from the harness) and ends when the harness closes its standard input.
#pragma once

#include <windows.h>

// Starts a helper and answers its window; throws std::runtime_error when it cannot.
HWND openForeignWindow(const wchar_t* title);
// Ends every helper, waiting for each to exit.
void closeForeignWindows();
