// What the harness needs of the platform beyond the Win32 API: the temporary-folder setting, a fresh
// desktop, the message loop, injected input and faults, windows of another process. Input and fault
// injection exist only with our Win32 layer (the Linux build); on Windows those calls throw
// PlatformUnavailable, which the runner reports as a scenario error.
#pragma once

#include <windows.h>

#include <hostctl/host_desktop.h>

#include <cstddef>
#include <stdexcept>
#include <string>

class PlatformUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The environment setting that GetTempPathW reads first (TMP).
bool readTemporaryFolderSetting(std::string& value);
void setTemporaryFolderSetting(const std::string& value);
void clearTemporaryFolderSetting();

// A desktop without windows, hooks, queued messages or pending injected faults.
void resetPlatform();
// Runs the thread's message loop until nothing is left to do or `budget` is spent: each message dispatched,
// here or by a loop nested in this one that shares the budget, takes one from it. Returns the number of
// messages this loop dispatched.
std::size_t pumpMessages(std::size_t& budget);

enum class MouseButton { left, right };

void keyDown(BYTE virtualKey);
void keyUp(BYTE virtualKey);
void keyRepeat(BYTE virtualKey, WORD repeatCount);
void mouseMove(POINT screenPoint);
void mouseDown(MouseButton button, POINT screenPoint);
void mouseUp(MouseButton button, POINT screenPoint);

// Makes the next `count` calls of a Win32 function fail by the name of its fault (SetSubclass,
// PostMessage, ...); false for a name that is not one.
bool failNextCalls(const std::string& fault, unsigned count);
// The names failNextCalls knows, for messages.
std::string faultNames();

HWND foreignWindow(hostctl::HostDesktop& desktop, const wchar_t* title);

// What the program holds of the platform now: message hooks, subclasses and vectored exception handlers
// installed, messages waiting in the calling thread's queue, and exceptions that left a callback. Known
// only through the Win32 layer's control API: on Windows every count is 0.
struct PlatformHoldings {
  std::size_t hooks = 0;
  std::size_t subclasses = 0;
  std::size_t exceptionHandlers = 0;
  std::size_t queuedMessages = 0;
  std::size_t callbackEscapes = 0;
};
PlatformHoldings platformHoldings();
