// The bound bridge watched through user input: mouse and keyboard input posted through the Win32
// layer and taken through the thread's message loop, with the script's answers to its events.
#pragma once


#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "binding_testing.h"

// The centre of a window, in screen coordinates.
POINT centreOf(HWND window);
// A point of a window's client area, in screen coordinates.
POINT screenPoint(HWND window, int x, int y);

// Whether some line of the fault log contains `text`.
bool logHas(const LogFolder& log, const std::string& text);

// A failing host window procedure: a subclass of the window that throws when it is given `message`. Made
// before the bridge subclasses the window, it is reached from the bridge's default processing.
class FailingProcessing {
 public:
  FailingProcessing(HWND window, UINT message);
  ~FailingProcessing();
  FailingProcessing(const FailingProcessing&) = delete;
  FailingProcessing& operator=(const FailingProcessing&) = delete;

 private:
  HWND window_;
};

// A host window procedure that runs `action` when it is given `message`, then processes the message as
// before: a subclass of the window that, made before the bridge subclasses it, is reached from the
// bridge's default processing.
class ProcessingAction {
 public:
  ProcessingAction(HWND window, UINT message, std::function<void()> action);
  ~ProcessingAction();
  ProcessingAction(const ProcessingAction&) = delete;
  ProcessingAction& operator=(const ProcessingAction&) = delete;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR self);

  HWND window_;
  UINT message_;
  std::function<void()> action_;
};

// The notifications posted to the bound bridge's dispatch window, as (code, lParam) in the order the thread
// takes them from its queue, recorded by a message hook of the test for as long as this lives (one at a time).
class DispatchMessages {
 public:
  DispatchMessages();
  ~DispatchMessages();
  DispatchMessages(const DispatchMessages&) = delete;
  DispatchMessages& operator=(const DispatchMessages&) = delete;

  const std::vector<std::pair<WPARAM, LPARAM>>& received() const { return received_; }

 private:
  static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam);

  HHOOK hook_;
  std::vector<std::pair<WPARAM, LPARAM>> received_;
};

class ObservationTest : public BindingTest {
 public:
  // Input through the message loop, pumped until the queue is empty.
  void press(POINT point, MouseButton button = MouseButton::left);
  void release(POINT point, MouseButton button = MouseButton::left);
  // Releases where the cursor is, so that no move comes before the release.
  void releaseHere(MouseButton button = MouseButton::left);
  void moveTo(POINT point);
  void key(BYTE virtualKey);
  void holdKey(BYTE virtualKey);
  void dropKey(BYTE virtualKey);
  // A left drag from `from` to `to` in `steps` moves with the button down, then the release at `to`.
  void drag(POINT from, POINT to, int steps);

  const hostctl::DefaultHostUi& hostUi() const { return ui; }

 protected:
  void SetUp() override;

  // Runs for every script event after it is recorded; the answer of the script side.
  std::function<void(int code)> answer;
};
