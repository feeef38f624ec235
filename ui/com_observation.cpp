#include "ui/com_observation.h"

#include <hostsdk/hostsdk.h>

#include "bridge/dispatch_window.h"
#include "bridge/native_bridge.h"
#include "bridge/script_events.h"
#include "ui/compat_switches.h"
#include "ui/interception_failure.h"
#include "ui/native_failure.h"
#include "ui/viewport_window.h"
#include "ui/window_subclass.h"

namespace {

bool isLeftDragStep(UINT message, WPARAM wParam) { return message == WM_MOUSEMOVE && (wParam & MK_LBUTTON); }

// A move without the left button during the drag: the release went elsewhere, unseen.
bool isMoveWithoutButton(UINT message, WPARAM wParam) {
  return message == WM_MOUSEMOVE && !(wParam & MK_LBUTTON);
}

// Posting the completion ends the live drag even while comArmed is still set, so a later message
// cannot complete it twice.
bool isComDragLive(const NativeBridge& bridge) { return bridge.comArmed && !bridge.comCompletionPosted; }

void raiseComFrameEvent(NativeBridge& bridge) {
  if (!bridge.stopped && isComDragLive(bridge)) raiseScriptEvent(bridge, comFrameEvent);
}

void completeComDrag(NativeBridge& bridge, UINT message) {
  Interface* host = GetCOREInterface();
  if ((bridge.compatMask & compat::wrapComFrames) && !bridge.comRedrawSuspended) {
    host->DisableSceneRedraw();
    bridge.comRedrawSuspended = true;
  }
  // A bridge that the frame event stopped has no completion; its teardown ended the suspension.
  if (message == WM_LBUTTONUP && !bridge.comCancelSeen) raiseScriptEvent(bridge, comFrameEvent);
  if (bridge.stopped) return;
  bridge.comCanceled = bridge.comCancelSeen;
  bridge.comCompletionPosted = true;
  if (!PostMessageW(bridge.dispatchWindow, dispatchMessage, comCompletionNotification, 0)) {
    // The drag is over all the same: left armed, the next move would end it again as cancelled. The
    // failure report is all the script gets of it.
    bridge.comCompletionPosted = false;
    bridge.comArmed = false;
    throw NativeFailure(L"Native COM completion post failed");  // the stage's handler resumes scene redraw
  }
}

void runComObservation(NativeBridge& bridge, const MSG& message) {
  const UINT id = message.message;
  if (id == WM_LBUTTONDOWN && !bridge.comArmed && !bridge.comCompletionPosted && isInViewport(message.hwnd)) {
    bridge.comCancelSeen = false;
    raiseScriptEvent(bridge, viewportPressEvent);
  }
  // Tested after the press event, whose script handler may just have armed the drag.
  if (!isComDragLive(bridge)) return;
  if (isLeftDragStep(id, message.wParam)) trackWindow(bridge, message.hwnd, ComDragRole);
  const bool buttonWentUpUnseen = isMoveWithoutButton(id, message.wParam);
  // Escape only records the cancel; the drag completes at the later button release, which then
  // reports it as canceled.
  if ((id == WM_KEYDOWN && message.wParam == VK_ESCAPE) || id == WM_RBUTTONDOWN || buttonWentUpUnseen)
    bridge.comCancelSeen = true;
  if (id == WM_LBUTTONUP || id == WM_RBUTTONDOWN || buttonWentUpUnseen) completeComDrag(bridge, id);
}

// The window's processing of the step and the frame event; a failure in either is reported and the
// frame goes on with what it has.
LRESULT processDragStep(NativeBridge& bridge, HWND window, WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT result = 0;
  try {
    result = processByOlderProcedures(window, WM_MOUSEMOVE, wParam, lParam);
    raiseComFrameEvent(bridge);
  } catch (...) {
    reportInterceptionFailure(bridge, L"C++ COM frame failed", WM_MOUSEMOVE, wParam);
  }
  return result;
}

}  // namespace

// The suspension is recorded in comRedrawSuspended when it begins, so it is ended whenever that record
// is set: CompatMask may have changed meanwhile, and reading it again here would leave the host's scene
// redraw disabled for good.
void resumeComRedraw(NativeBridge& bridge) {
  if (!bridge.comRedrawSuspended) return;
  bridge.comRedrawSuspended = false;
  GetCOREInterface()->EnableSceneRedraw();
}

void finishComCompletion(NativeBridge& bridge) noexcept {
  try {
    resumeComRedraw(bridge);
    redrawAfterCom(bridge, ComRedrawAfter::completion);
  } catch (...) {
    reportInterceptionFailure(bridge, L"C++ COM observation failed", dispatchMessage, comCompletionNotification);
  }
}

void observeComInput(NativeBridge& bridge, const MSG& message) noexcept {
  try {
    runComObservation(bridge, message);
  } catch (...) {
    // completeComDrag may have suspended redraw before it threw.
    resumeComRedraw(bridge);
    reportInterceptionFailure(bridge, L"C++ COM observation failed", message.message, message.wParam);
  }
}

bool startsComFrame(const NativeBridge& bridge, UINT roles, UINT message, WPARAM wParam) {
  // A drag step that arrives while a wrapped frame is still running is not taken as another frame,
  // so wrapped frames do not nest.
  return (roles & ComDragRole) && isLeftDragStep(message, wParam) && isComDragLive(bridge) &&
         !bridge.comFrameActive;
}

// The wrapped frame resumes scene redraw whenever it suspended it: a script that switches wrapping off
// during the frame must not leave the host's redraw disabled for good.
LRESULT processComFrame(NativeBridge& bridge, HWND window, WPARAM wParam, LPARAM lParam) {
  if (!(bridge.compatMask & compat::wrapComFrames)) return processDragStep(bridge, window, wParam, lParam);
  Interface* host = GetCOREInterface();
  bridge.comFrameActive = true;
  host->DisableSceneRedraw();
  // processDragStep is noexcept, so the two resets below are reached even when the step or its
  // event fails.
  const LRESULT result = processDragStep(bridge, window, wParam, lParam);
  host->EnableSceneRedraw();
  bridge.comFrameActive = false;
  redrawAfterCom(bridge, ComRedrawAfter::frame);
  return result;
}

void redrawAfterCom(const NativeBridge& bridge, ComRedrawAfter moment) {
  if (bridge.stopped) return;
  Interface* host = GetCOREInterface();
  const bool atCurrentTime = bridge.compatMask & compat::redrawAtCurrentTime;
  // With both bits set and redraw enabled, the views are drawn once, at the host's time. With
  // redraw disabled, a frame falls back to compatTime and a completion draws nothing.
  if (atCurrentTime && !host->IsSceneRedrawDisabled())
    host->RedrawViews(host->GetTime(), REDRAW_INTERACTIVE, nullptr);
  else if ((bridge.compatMask & compat::redrawAtCompatTime) && (!atCurrentTime || moment == ComRedrawAfter::frame))
    host->RedrawViews(bridge.compatTime, REDRAW_INTERACTIVE, nullptr);
}
