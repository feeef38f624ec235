#include "observation_testing.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <utility>


POINT centreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

bool logHas(const LogFolder& log, const std::string& text) {
  const std::vector<std::string> lines = log.logLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

namespace {

constexpr UINT_PTR failingProcessingId = 0xFA11;

LRESULT CALLBACK failingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR failingMessage) {
  if (message == failingMessage) throw std::runtime_error("the window's own processing failed");
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

FailingProcessing::FailingProcessing(HWND window, UINT message) : window_(window) {
  SetWindowSubclass(window, failingProcedure, failingProcessingId, message);
}

FailingProcessing::~FailingProcessing() {
  if (IsWindow(window_)) RemoveWindowSubclass(window_, failingProcedure, failingProcessingId);
}

namespace {

constexpr UINT_PTR processingActionId = 0xAC7;

}  // namespace

ProcessingAction::ProcessingAction(HWND window, UINT message, std::function<void()> action)
    : window_(window), message_(message), action_(std::move(action)) {
  SetWindowSubclass(window, procedure, processingActionId, reinterpret_cast<DWORD_PTR>(this));
}

ProcessingAction::~ProcessingAction() {
  if (IsWindow(window_)) RemoveWindowSubclass(window_, procedure, processingActionId);
}

LRESULT CALLBACK ProcessingAction::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self) {
  const auto& processing = *reinterpret_cast<const ProcessingAction*>(self);
  if (message == processing.message_) processing.action_();
  return DefSubclassProc(window, message, wParam, lParam);
}

void ObservationTest::SetUp() {
  BindingTest::SetUp();
  recordScriptEvents(*roots, events, [this](int code) {
    if (answer) answer(code);
  });
  start();
  SetFocus(ui.main);  // key input goes to the thread's focus window
}

void ObservationTest::press(POINT point, MouseButton button) {
  mouseDown(button, point);
  pumpMessages();
}

void ObservationTest::release(POINT point, MouseButton button) {
  mouseUp(button, point);
  pumpMessages();
}

void ObservationTest::releaseHere(MouseButton button) {
  POINT cursor{};
  GetCursorPos(&cursor);
  release(cursor, button);
}

void ObservationTest::moveTo(POINT point) {
  mouseMove(point);
  pumpMessages();
}

void ObservationTest::key(BYTE virtualKey) {
  keyPress(virtualKey);
  pumpMessages();
}

void ObservationTest::holdKey(BYTE virtualKey) {
  keyDown(virtualKey);
  pumpMessages();
}

void ObservationTest::dropKey(BYTE virtualKey) {
  keyUp(virtualKey);
  pumpMessages();
}

void ObservationTest::drag(POINT from, POINT to, int steps) {
  press(from);
  for (int step = 1; step <= steps; ++step)
    moveTo(POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
  release(to);
}

namespace {

DispatchMessages* recording = nullptr;

}  // namespace

DispatchMessages::DispatchMessages()
    : hook_(SetWindowsHookExW(WH_GETMESSAGE, hook, nullptr, GetCurrentThreadId())) {
  recording = this;
}

DispatchMessages::~DispatchMessages() {
  UnhookWindowsHookEx(hook_);
  recording = nullptr;
}

LRESULT CALLBACK DispatchMessages::hook(int code, WPARAM wParam, LPARAM lParam) {
  const MSG& message = *reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && wParam == PM_REMOVE && message.message == WM_APP + 0x341 && recording)
    recording->received_.emplace_back(message.wParam, message.lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
