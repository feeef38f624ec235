// Helpers for the windowing tests. They use the public Win32 API only, so the tests that use them
// build against the real Windows headers too.
#pragma once

#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>
#ifndef _WIN32
// The windowing part of our layer, until <windows.h> and <commctrl.h> include it.
#include <win32/comctl.h>
#include <win32/gdi.h>
#include <win32/user.h>
#endif

// Rectangles compare and print in test expectations (found by argument-dependent lookup, so they
// live where RECT does).
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "(" << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << ")";
}

namespace usertest {

// A window class registered for the test's lifetime.
class WindowClass {
 public:
  explicit WindowClass(const wchar_t* name, WNDPROC procedure = DefWindowProcW, UINT style = 0,
                       HBRUSH background = nullptr);
  ~WindowClass();
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;

  const wchar_t* name() const { return name_.c_str(); }
  ATOM atom() const { return atom_; }

 private:
  std::wstring name_;
  ATOM atom_;
};

// A window destroyed at the end of the test unless it is gone already.
class Window {
 public:
  explicit Window(HWND handle = nullptr) : handle_(handle) {}
  Window(const wchar_t* className, DWORD style, HWND parent = nullptr, int id = 0, RECT rect = {0, 0, 100, 100},
         DWORD exStyle = 0);
  ~Window();
  Window(Window&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND get() const { return handle_; }
  operator HWND() const { return handle_; }

 private:
  HWND handle_;
};

// A WH_GETMESSAGE hook of the calling thread, removed at the end of the test.
class GetMessageHook {
 public:
  explicit GetMessageHook(HOOKPROC procedure);
  ~GetMessageHook();
  GetMessageHook(const GetMessageHook&) = delete;
  GetMessageHook& operator=(const GetMessageHook&) = delete;
  HHOOK get() const { return handle_; }

 private:
  HHOOK handle_;
};

// A GDI object deleted at the end of the test (unless handed over with release()).
template <typename Handle>
class GdiObject {
 public:
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() {
    if (handle_ != nullptr) {
      DeleteObject(handle_);
    }
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  Handle get() const { return handle_; }
  Handle release() {
    Handle handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  Handle handle_;
};

// One message as a window procedure received it.
struct Received {
  HWND window;
  UINT message;
  bool operator==(const Received& other) const { return window == other.window && message == other.message; }
};
void PrintTo(const Received& received, std::ostream* out);
std::string messageName(UINT message);

// Records the listed messages that MessageLog::procedure receives, from any thread, while the log
// lives (one log at a time). The procedure then passes the message to DefWindowProcW.
class MessageLog {
 public:
  explicit MessageLog(std::set<UINT> recorded);
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<Received> received() const;
  void clear();
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Records a message that another procedure received.
  static void record(HWND window, UINT message);

 private:
  std::set<UINT> recorded_;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

// Retrieves and dispatches (with TranslateMessage) everything in the calling thread's queue.
void pumpMessages();

} // namespace usertest
