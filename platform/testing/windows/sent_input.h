// Keyboard and mouse input on Windows, sent with SendInput and awaited: each input carries a tag in
// dwExtraInfo, and the harness's own WH_GETMESSAGE hook notes the tags of the messages the thread
// retrieves, so that the message loop can run until the input sent last has arrived. The plug-in's hook,
// installed later, runs before the harness's and may turn the message into WM_NULL: the tag (which
// GetMessageExtraInfo gives for the retrieved message) still identifies it.
//
// Keys go to the focus window of the foreground thread, and mouse input to the window with the capture
// or under the point, so the window that the input is for is brought to the foreground first. Input for
// a window of another thread (or for no window) is sent but not awaited.
#pragma once

#include <windows.h>

#include "platform_support.h"

namespace sentinput {

// Installs the harness's hook (once: it is the thread's first, so every hook of the plug-in runs before it).
void install();

void keyDown(BYTE virtualKey);
void keyUp(BYTE virtualKey);
void keyRepeat(BYTE virtualKey);
void mouseMove(POINT screenPoint);
// Whether the cursor is somewhere else than `screenPoint`, so that input there begins with a move.
bool movesCursor(POINT screenPoint);
void mouseButton(MouseButton button, POINT screenPoint, bool down);

// Notes the message the thread retrieved last: a message loop calls it before it retrieves anything, since
// that message's hooks may still be running (the plug-in's ran the script, whose answer pumps) and the
// harness's hook, which runs after them, has not seen it yet.
void noteMessageInProgress();
// Whether input sent for this thread has not been retrieved yet.
bool awaited();
// Waits until a message arrives; throws std::runtime_error, naming the input, once the awaited input is
// overdue.
void waitForMessages();
// Throws std::runtime_error when a mouse move arrived somewhere else than where it was sent.
void checkArrivals();

// Releases the keys and buttons that the harness's input holds down.
void releaseHeld();
// Moves the cursor to the bottom-right corner of the virtual screen, where no window of the harness is,
// and waits until it is there.
void parkCursor();

}  // namespace sentinput
