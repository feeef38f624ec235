// The test platform: what the harness and the plug-in's tests need of the platform beyond the Win32 API:
// the temporary-folder setting, a fresh desktop, the message loop, input, injected faults, windows of
// another process, and what the program holds of the platform. The Linux build asks our Win32 layer's
// control API (layer_platform.cpp); the Windows build drives the real platform (windows/): SendInput
// awaited through the platform's own hook, faults made through the modules' import entries, a helper
// process for windows of another process.
#pragma once

#include <windows.h>

#include <hostctl/host_desktop.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "injected_fault.h"

// The environment setting that GetTempPathW reads first (TMP).
bool readTemporaryFolderSetting(std::string& value);
void setTemporaryFolderSetting(const std::string& value);
void clearTemporaryFolderSetting();

// A desktop without windows, hooks, queued messages, pending injected faults or held input, with the
// cursor where no window of a scenario is.
void resetPlatform();

// Makes the control classes that a host's own modules register, not the system, exist for the rest of the
// process, as a host does at start-up: the common controls' (InitCommonControlsEx; SysLink needs the
// common controls 6 that the program's manifest names) and the rich-edit controls' (RICHEDIT50W comes
// with Msftedit.dll, RichEdit20W with Riched20.dll, which stay loaded). Our layer has them from the start.
// Throws std::runtime_error, naming what failed.
void loadHostControlClasses();

// The platform's part of one scenario run or test, for as long as it lives: on Windows the plug-in (unless
// the path is empty) is loaded here first, and its import entries, the host layer's and the program's own
// are replaced before the host's loader initialises it (injected faults and the holdings below go through
// them), and put back at the end.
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
// The same within a budget of 10,000 messages; throws std::runtime_error when it is spent, since a loop
// still busy then would never become idle.
std::size_t pumpMessages();

enum class MouseButton { left, right };

// Input as SendInput makes it: the thread's key state changes when the message leaves the queue.
void keyDown(BYTE virtualKey);
void keyUp(BYTE virtualKey);
// Auto-repeats a held key: returns how many of `count` repeats the platform made at once (our layer
// makes one message with the repeat count, Windows one message per repeat, as for a program that keeps
// up with its input).
WORD keyRepeat(BYTE virtualKey, WORD count = 1);
// keyDown, then keyUp.
void keyPress(BYTE virtualKey);
void mouseMove(POINT screenPoint);
void mouseDown(MouseButton button, POINT screenPoint);
void mouseUp(MouseButton button, POINT screenPoint);
// Releases what the run's input still holds down and parks the cursor, dispatching the messages that this
// makes within `budget`: the keys and buttons a scenario leaves held must not reach the next one. (Our
// layer forgets them with the desktop.)
void releaseHeldInput(std::size_t& budget);

// Makes the next `count` calls of the fault's Win32 functions fail; clearInjectedFaults drops what is
// still pending.
void failNextCalls(InjectedFault fault, unsigned count);
void clearInjectedFaults();

// A new visible top-level window of another process, with that title.
HWND foreignWindow(hostctl::HostDesktop& desktop, const wchar_t* title);
// A new visible child of `parent`, a window of ours, that belongs to another process (a window of another
// program embedded in ours), of a control class (Edit, msctls_trackbar32, ...) or of the host's Qt window
// class; it starts without a font. On Windows the threads of the two windows then share their input
// state, as the system attaches them.
HWND foreignChild(hostctl::HostDesktop& desktop, HWND parent, const wchar_t* className);

// What the program holds of the platform now: message hooks, subclasses and vectored exception handlers
// installed, messages waiting in the calling thread's queue, and exceptions that left a callback. Our layer
// knows each. On Windows the hooks, subclasses and handlers are those installed through the import
// entries of the harness, the host layer and the plug-in (comctl32 is asked whether a subclass is still
// there); the queue's messages are counted by taking the posted ones out of it (input that the system
// makes itself, such as the mouse moves it sends when windows change under the cursor, is not counted, nor
// are the timer messages that come when a timer's time is up); and an exception that leaves a callback is
// not known (it goes on into the system's code).
struct PlatformHoldings {
  std::size_t hooks = 0;
  std::size_t subclasses = 0;
  std::size_t exceptionHandlers = 0;
  std::size_t queuedMessages = 0;
  std::size_t callbackEscapes = 0;
};
PlatformHoldings platformHoldings();
// The posted messages waiting in the calling thread's queue, in order, without timer messages. Windows can
// list them only by taking them out, so there they are taken out and posted again in order (the thread's
// message hooks see them taken, with PM_REMOVE, and their time is the new post's).
std::vector<MSG> postedMessages();

// The GDI objects the process holds now (fonts, regions, device contexts): on Windows GetGuiResources'
// count, on our layer its live objects without the stock ones. Tests compare two counts.
std::size_t gdiObjectCount();
// The description of a live font (GetObjectW); nothing for a deleted one.
std::optional<LOGFONTW> fontInfo(HFONT font);
