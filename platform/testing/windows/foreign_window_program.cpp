// vlxr-foreign-window: a window of another process for the test platform on Windows. Reads a title (UTF-8,
// one line) from standard input, opens a visible top-level window of class HostForeignWindow with that
// title without activating it, writes the window's handle as a decimal number and a line end, and ends
// when its standard input closes.
#include <windows.h>

#include <cstdio>
#include <string>

#include "utf8_text.h"

namespace {

HWND window = nullptr;

std::string readLine(HANDLE input) {
  std::string line;
  char character = 0;
  DWORD read = 0;
  while (ReadFile(input, &character, 1, &read, nullptr) && read == 1 && character != '\n') line += character;
  return line;
}

LRESULT CALLBACK procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(handle, message, wParam, lParam);
}

// Waits for the end of standard input, then closes the window.
DWORD WINAPI closeAtEndOfInput(LPVOID input) {
  char ignored;
  DWORD read = 0;
  while (ReadFile(static_cast<HANDLE>(input), &ignored, 1, &read, nullptr) && read == 1) {
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::wstring title = wideOf(readLine(input));
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"HostForeignWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  window = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 240, 160, nullptr,
                           nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  char answer[32];
  const int length = std::snprintf(answer, sizeof answer, "%llu\n",
                                   static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  DWORD written = 0;
  WriteFile(output, answer, static_cast<DWORD>(length), &written, nullptr);
  CloseHandle(output);
  const HANDLE closer = CreateThread(nullptr, 0, closeAtEndOfInput, input, 0, nullptr);
  if (!closer) return 1;
  CloseHandle(closer);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
