// The fault handler while the bridge stops: a fault raised on another thread reaches the handler in the
// middle of the teardown, once the bridge is stopped but before it has let go of the running bridge.
#include <windows.h>

#include <commctrl.h>
#include <hostctl/default_host_ui.h>
#include <hostctl/host_control.h>

#include <chrono>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>

#include "own_bridge_testing.h"
#include "bridge/bridge_binding.h"
#include "bridge/native_bridge.h"

namespace {

constexpr DWORD applicationError = 0xE0000042;
constexpr auto patience = std::chrono::seconds(20);

// The fault's way through the handlers, step by step: raised, let on to the bridge's handler, done.
std::binary_semaphore faultRaised{0};
std::binary_semaphore faultMayGoOn{0};
std::binary_semaphore faultHandled{0};
std::atomic<bool> waitedTooLong{false};

void await(std::binary_semaphore& step) {
  if (!step.try_acquire_for(patience)) waitedTooLong = true;
}

// Registered first, before the bridge's handler: holds the fault until the teardown is under way.
LONG WINAPI holdFault(EXCEPTION_POINTERS* exception) {
  if (exception->ExceptionRecord->ExceptionCode == applicationError) {
    faultRaised.release();
    await(faultMayGoOn);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// Registered last: the fault continues once every handler has seen it.
LONG WINAPI continueAfterReport(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_EXECUTION; }

// On the dispatch window, which the teardown destroys after it has set `stopped` and removed the
// handler, and before it lets go of the running bridge: the held fault goes on from here.
LRESULT CALLBACK releaseFaultAtDestruction(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    faultMayGoOn.release();
    await(faultHandled);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

using StoppingFaultTest = OwnBridgeTest;

TEST_F(StoppingFaultTest, AFaultOnAnotherThreadDuringTheTeardownIsNotReported) {
  bind();
  ASSERT_TRUE(SetWindowSubclass(bridge->dispatchWindow, releaseFaultAtDestruction, 1, 0));
  PVOID holding = AddVectoredExceptionHandler(1, holdFault);
  PVOID continuing = AddVectoredExceptionHandler(0, continueAfterReport);

  std::thread faulting([] {
    RaiseException(applicationError, 0, 0, nullptr);
    faultHandled.release();
  });
  await(faultRaised);
  teardownBridge(*bridge);
  faulting.join();
  RemoveVectoredExceptionHandler(holding);
  RemoveVectoredExceptionHandler(continuing);

  EXPECT_FALSE(waitedTooLong) << "the fault did not meet the teardown";
  EXPECT_EQ(nullptr, runningBridge.load());
  EXPECT_FALSE(log.logExists()) << log.logBytes();

  // The same fault while bound is reported: the handler saw it above and kept silent only because the
  // bridge was stopping.
  bind();
  continuing = AddVectoredExceptionHandler(0, continueAfterReport);
  std::thread([] { RaiseException(applicationError, 0, 0, nullptr); }).join();
  RemoveVectoredExceptionHandler(continuing);
  EXPECT_NE(std::string::npos, log.logBytes().find("] fault 0xE0000042 at "));
}

}  // namespace
