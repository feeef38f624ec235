// Windows of another process on Windows: each comes from a helper program beside vlxr-host.exe,
// vlxr-foreign-window.exe, which opens a visible top-level window with the title it is given (without
// taking the foreground from the harness), or a child of one of our windows of the class it is given,
// and ends when the harness closes its standard input or its window is destroyed. While the helper makes
// or closes its window, this thread answers what the helper sends to our windows.
#pragma once

#include <windows.h>

// Start a helper and answer its window; throw std::runtime_error when they cannot.
HWND openForeignWindow(const wchar_t* title);
HWND openForeignChild(HWND parent, const wchar_t* className);
// Ends every helper, waiting for each to exit.
void closeForeignWindows();
