// comctl32 subclassing. The first subclass replaces the window procedure with subclassProcedure,
// which runs the window's stack newest first; DefSubclassProc continues the innermost running call
// for that window with the next older subclass and finally the original procedure. A running call
// works on a snapshot of the stack and skips entries removed since, so a subclass may remove itself
// or others at any time. Removing the last subclass puts the original procedure back.
#include <memory>
#include <vector>

#include "activation_journal.h"
#include "callback_escapes.h"
#include "desktop.h"
#include "fault_injection.h"

namespace win32::user {

namespace {

struct RunningCall {
  HWND window = nullptr;
  WNDPROC original = nullptr;
  std::vector<std::shared_ptr<Subclass>> entries;
  std::size_t next = 0;
};

thread_local std::vector<RunningCall*> runningCalls;

class CallScope {
 public:
  explicit CallScope(RunningCall& call) { runningCalls.push_back(&call); }
  ~CallScope() { runningCalls.pop_back(); }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

LRESULT callNext(RunningCall& call, UINT message, WPARAM wParam, LPARAM lParam) {
  // Where this DefSubclassProc call starts; restored afterwards, so that a subclass that calls
  // DefSubclassProc again reaches the same next entry again.
  const std::size_t start = call.next;
  std::shared_ptr<Subclass> entry;
  DWORD_PTR refData = 0;
  {
    const DesktopLock lock = lockDesktop();
    std::size_t index = start;
    while (index < call.entries.size() && call.entries[index]->removed) {
      ++index;
    }
    if (index < call.entries.size()) {
      entry = call.entries[index];
      refData = entry->refData;
      call.next = index + 1;
    }
  }
  if (!entry) {
    return CallWindowProcW(call.original, call.window, message, wParam, lParam);
  }
  const LRESULT result = win32::callApplication(
      [&] { return entry->procedure(call.window, message, wParam, lParam, entry->id, refData); });
  call.next = start;
  return result;
}

LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RunningCall call;
  call.window = window;
  {
    const DesktopLock lock = lockDesktop();
    SubclassStack* stack = desktop().subclasses.find(window);
    if (stack == nullptr) {
      return DefWindowProcW(window, message, wParam, lParam);
    }
    call.original = stack->original;
    call.entries = stack->entries;
  }
  const CallScope scope(call);
  return callNext(call, message, wParam, lParam);
}

// The window if the calling thread may subclass it: its own, in this process.
Window* subclassableWindow(Desktop& desk, HWND handle) {
  Window* window = findWindowOrFail(desk, handle);
  return window != nullptr && isOwnedByCallingThread(*window) && !window->otherProcess ? window : nullptr;
}

} // namespace

} // namespace win32::user

using namespace win32::user;

extern "C" {

WIN32_LAYER_API BOOL WINAPI SetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                                              DWORD_PTR dwRefData) {
  win32::noteContextualCall(win32ctl::ContextualCall::SetSubclass);
  if (pfnSubclass == nullptr || win32::injectedFailure(win32ctl::Fault::SetSubclass)) {
    return FALSE;
  }
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* window = subclassableWindow(desk, hWnd);
  if (window == nullptr) {
    return FALSE;
  }
  if (const std::shared_ptr<Subclass> existing = desk.subclasses.findEntry(hWnd, pfnSubclass, uIdSubclass)) {
    existing->refData = dwRefData;
    return TRUE;
  }
  SubclassStack* stack = desk.subclasses.find(hWnd);
  if (stack == nullptr) {
    stack = &desk.subclasses.create(hWnd, window->procedure);
    window->procedure = subclassProcedure;
  }
  stack->entries.insert(stack->entries.begin(),
                        std::make_shared<Subclass>(Subclass{pfnSubclass, uIdSubclass, dwRefData, false}));
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI GetWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass,
                                              DWORD_PTR* pdwRefData) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  if (subclassableWindow(desk, hWnd) == nullptr) {
    return FALSE;
  }
  const std::shared_ptr<Subclass> entry = desk.subclasses.findEntry(hWnd, pfnSubclass, uIdSubclass);
  if (!entry) {
    return FALSE;
  }
  if (pdwRefData != nullptr) {
    *pdwRefData = entry->refData;
  }
  return TRUE;
}

WIN32_LAYER_API BOOL WINAPI RemoveWindowSubclass(HWND hWnd, SUBCLASSPROC pfnSubclass, UINT_PTR uIdSubclass) {
  Desktop& desk = desktop();
  const DesktopLock lock = lockDesktop();
  Window* window = subclassableWindow(desk, hWnd);
  const SubclassStack* stack = desk.subclasses.find(hWnd);
  if (window == nullptr || stack == nullptr) {
    return FALSE;
  }
  const WNDPROC original = stack->original;
  if (!desk.subclasses.removeEntry(hWnd, pfnSubclass, uIdSubclass)) {
    return FALSE;
  }
  if (desk.subclasses.find(hWnd) == nullptr && window->procedure == subclassProcedure) {
    window->procedure = original;
  }
  return TRUE;
}

WIN32_LAYER_API LRESULT WINAPI DefSubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  win32::noteContextualCall(win32ctl::ContextualCall::DefSubclass);
  for (auto call = runningCalls.rbegin(); call != runningCalls.rend(); ++call) {
    if ((*call)->window == hWnd) {
      return callNext(**call, uMsg, wParam, lParam);
    }
  }
  return 0;
}

} // extern "C"
