// What the harness needs of the platform beyond the Win32 API: the temporary-folder setting, a fresh
// desktop, the message loop, input, injected faults, windows of another process, and what the plug-in
// holds of the platform. The Linux build asks our Win32 layer's control API (layer_platform.cpp); the
// Windows build drives the real platform (windows/): SendInput awaited through the harness's own hook,
// faults made through the modules' import entries, a helper process for windows of another process.
#pragma once

#include <windows.h>

#include <hostctl/host_desktop.h>

#include <cstddef>
#include <memory>
#include <string>

#include "injected_faults.h"

// The environment setting that GetTempPathW reads first (TMP).
bool readTemporaryFolderSetting(std::string& value);
void setTemporaryFolderSetting(const std::string& value);
void clearTemporaryFolderSetting();

// A desktop without windows, hooks, queued messages, pending injected faults or held input, with the
// cursor where no window of a scenario is.
void resetPlatform();

// The platform's part of one scenario run, for as long as it lives: on Windows the plug-in is loaded here
// first, and its import entries, the host layer's and the harness's own are replaced before the host's
// loader initialises it (injected faults and the holdings below go through them), and put back at the end.
class PlatformRun {
 public:
  explicit PlatformRun(const std::wstring& pluginPath);
  ~PlatformRun();
  PlatformRun(const PlatformRun&) = delete;
  PlatformRun& operator=(const PlatformRun&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Runs the thread's message loop until nothing is left to do or `budget` is spent: each message dispatched,
// here or by a loop nested in this one that shares the budget, takes one from it. Returns the number of
// messages this loop dispatched. On Windows the loop also waits until the input sent last for this thread
// has arrived, and throws std::runtime_error, naming the input, when it does not come.
std::size_t pumpMessages(std::size_t& budget);

enum class MouseButton { left, right };

// Input as SendInput makes it: the thread's key state changes when the message leaves the queue.
void keyDown(BYTE virtualKey);
void keyUp(BYTE virtualKey);
// Auto-repeats a held key: returns how many of `count` repeats the platform made at once (our layer
// makes one message with the repeat count, Windows one message per repeat, as for a program that keeps
// up with its input).
WORD keyRepeat(BYTE virtualKey, WORD count);
void mouseMove(POINT screenPoint);
void mouseDown(MouseButton button, POINT screenPoint);
void mouseUp(MouseButton button, POINT screenPoint);
// Releases what the run's input still holds down and parks the cursor, dispatching the messages that this
// makes within `budget`: the keys and buttons a scenario leaves held must not reach the next one. (Our
// layer forgets them with the desktop.)
void releaseHeldInput(std::size_t& budget);

// Makes the next `count` calls of the fault's Win32 functions fail.
void failNextCalls(InjectedFault fault, unsigned count);

// A new visible top-level window of another process, with that title.
HWND foreignWindow(hostctl::HostDesktop& desktop, const wchar_t* title);

// What the program holds of the platform now: message hooks, subclasses and vectored exception handlers
// installed, messages waiting in the calling thread's queue, and exceptions that left a callback. Our layer
// knows each. On Windows the hooks, subclasses and handlers are those installed through the import
// entries of the harness, the host layer and the plug-in (comctl32 is asked whether a subclass is still
// there); the queue's messages are counted by taking the posted ones out of it (input that the system
// makes itself, such as the mouse moves it sends when windows change under the cursor, is not counted);
// and an exception that leaves a callback is not known (it goes on into the system's code).
struct PlatformHoldings {
  std::size_t hooks = 0;
  std::size_t subclasses = 0;
  std::size_t exceptionHandlers = 0;
  std::size_t queuedMessages = 0;
  std::size_t callbackEscapes = 0;
};
PlatformHoldings platformHoldings();
