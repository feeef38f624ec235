// A fresh host with the default host user interface on a fresh desktop for each test, and what the
// tests need to work its windows as a user would.
#pragma once

#include <commctrl.h>
#include <gtest/gtest.h>
#include <hostctl/default_host_ui.h>
#include <windows.h>

#include <optional>
#include <vector>

class DefaultUiTest : public testing::Test {
 protected:
  DefaultUiTest();
  ~DefaultUiTest() override;

  std::optional<hostctl::HostDesktop> desktop;
  hostctl::DefaultHostUi ui;
};

// A point of a window's client area, in screen coordinates.
POINT screenPoint(HWND window, int x, int y);

// Records the messages a window's procedure receives while the recorder exists.
class MessageRecorder {
 public:
  explicit MessageRecorder(HWND window);
  ~MessageRecorder();
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<UINT> messages;

 private:
  static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR recorder);
  HWND window_;
};
