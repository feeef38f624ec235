// The fault log: one UTF-8 text file in the user's temporary folder, appended a line at a time.
#pragma once

#include <windows.h>

// Appends one line. A missing temporary folder or a file that cannot be opened loses the line silently.
void appendLogLine(const wchar_t* text);

// Appends a trace line for a failure met while processing a message.
void traceMessage(const wchar_t* text, UINT message, WPARAM wParam);

// The vectored exception handler of a bound bridge: reports error exceptions, never handles them.
LONG WINAPI logFault(EXCEPTION_POINTERS* exception);
