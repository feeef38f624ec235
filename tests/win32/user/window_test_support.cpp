// Helpers for the windowing tests.
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>

namespace usertest {

namespace {

std::atomic<MessageLog*> activeLog{nullptr};

} // namespace

WindowClass::WindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HBRUSH background) : name_(name) {
  WNDCLASSW windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  atom_ = RegisterClassW(&windowClass);
  EXPECT_NE(atom_, 0) << "RegisterClassW failed with " << GetLastError();
}

WindowClass::~WindowClass() {
  UnregisterClassW(name_.c_str(), GetModuleHandleW(nullptr));
}

Window::Window(const wchar_t* className, DWORD style, HWND parent, int id, RECT rect, DWORD exStyle)
    : handle_(CreateWindowExW(exStyle, className, L"", style, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr)) {
  EXPECT_NE(handle_, nullptr) << "CreateWindowExW failed with " << GetLastError();
}

Window::~Window() {
  if (handle_ != nullptr && IsWindow(handle_)) {
    DestroyWindow(handle_);
  }
}

GetMessageHook::GetMessageHook(HOOKPROC procedure)
    : handle_(SetWindowsHookExW(WH_GETMESSAGE, procedure, /*hmod=*/nullptr, /*dwThreadId=*/GetCurrentThreadId())) {
  EXPECT_NE(handle_, nullptr) << "SetWindowsHookExW failed with " << GetLastError();
}

GetMessageHook::~GetMessageHook() {
  UnhookWindowsHookEx(handle_);
}

std::string messageName(UINT message) {
  static const std::map<UINT, const char*> names = {
      {WM_NULL, "WM_NULL"},
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"},
      {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
  };
  const auto found = names.find(message);
  if (found != names.end()) {
    return found->second;
  }
  char text[32];
  std::snprintf(text, sizeof text, message >= WM_USER ? "WM_USER+%u" : "0x%04X",
                message >= WM_USER ? message - WM_USER : message);
  return text;
}

void PrintTo(const Received& received, std::ostream* out) {
  *out << "{" << static_cast<const void*>(received.window) << ", " << messageName(received.message) << "}";
}

MessageLog::MessageLog(std::set<UINT> recorded) : recorded_(std::move(recorded)) {
  activeLog = this;
}

MessageLog::~MessageLog() {
  activeLog = nullptr;
}

std::vector<Received> MessageLog::received() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void MessageLog::clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
}

void MessageLog::record(HWND window, UINT message) {
  MessageLog* log = activeLog.load();
  if (log != nullptr && log->recorded_.count(message) != 0) {
    const std::lock_guard<std::mutex> lock(log->mutex_);
    log->received_.push_back(Received{window, message});
  }
}

LRESULT CALLBACK MessageLog::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  record(window, message);
  return DefWindowProcW(window, message, wParam, lParam);
}

void pumpMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

} // namespace usertest
