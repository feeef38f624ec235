#include "default_ui_fixture.h"

#include <hostctl/host_control.h>
#include <win32_desktop.h>

DefaultUiTest::DefaultUiTest() {
  hostctl::resetHost();
  win32ctl::resetDesktop();
  desktop.emplace();
  ui = hostctl::buildDefaultHostUi(*desktop);
}

DefaultUiTest::~DefaultUiTest() {
  desktop.reset();
  win32ctl::resetDesktop();
  hostctl::resetHost();
}

POINT screenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

MessageRecorder::MessageRecorder(HWND window) : window_(window) {
  if (!SetWindowSubclass(window, record, 1, reinterpret_cast<DWORD_PTR>(this))) {
    ADD_FAILURE() << "the window cannot be subclassed";
  }
}

MessageRecorder::~MessageRecorder() { RemoveWindowSubclass(window_, record, 1); }

LRESULT CALLBACK MessageRecorder::record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR recorder) {
  reinterpret_cast<MessageRecorder*>(recorder)->messages.push_back(message);
  return DefSubclassProc(window, message, wParam, lParam);
}
