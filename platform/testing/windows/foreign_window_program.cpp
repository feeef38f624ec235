// vlxr-foreign-window: a window of another process for the test platform on Windows. Reads one request
// (UTF-8, one line) from standard input, opens the window it asks for, writes the window's handle as a
// decimal number and a line end, and ends when its standard input closes or its window is destroyed.
//
//   window TITLE              a visible top-level window of class HostForeignWindow with that title,
//                             shown without activating it
//   child PARENT CLASS        a visible child of the window PARENT (a decimal handle) of class CLASS: a
//                             class that the system or the common controls register (Edit,
//                             msctls_trackbar32, ...), else one that this program registers itself, whose
//                             windows keep the font they are given (WM_SETFONT, WM_GETFONT)
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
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
  switch (message) {
    case WM_SETFONT:
      SetWindowLongPtrW(handle, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(handle, GWLP_USERDATA);
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

// Ends the message loop when a window of a class that the program did not register is destroyed (with
// its parent, say), as the program's own procedure does for its windows.
LRESULT CALLBACK quitOnDestroy(HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefSubclassProc(handle, message, wParam, lParam);
}

bool registerClass(HINSTANCE instance, const wchar_t* name) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  return RegisterClassW(&windowClass) != 0;
}

HWND openTopLevel(HINSTANCE instance, const std::wstring& title) {
  if (!registerClass(instance, L"HostForeignWindow")) return nullptr;
  const HWND opened = CreateWindowExW(0, L"HostForeignWindow", title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 240, 160,
                                      nullptr, nullptr, instance, nullptr);
  if (opened) ShowWindow(opened, SW_SHOWNOACTIVATE);
  return opened;
}

HWND openChild(HINSTANCE instance, const std::string& request) {
  char* classStart = nullptr;
  const auto parent = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(request.c_str(), &classStart, 10)));
  if (*classStart != ' ') return nullptr;
  const std::wstring className = wideOf(classStart + 1);
  const INITCOMMONCONTROLSEX common{sizeof common, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
  WNDCLASSEXW known{};
  known.cbSize = sizeof known;
  const bool systemClass = GetClassInfoExW(nullptr, className.c_str(), &known);
  if (!systemClass && !registerClass(instance, className.c_str())) return nullptr;
  const HWND opened = CreateWindowExW(0, className.c_str(), L"", WS_CHILD | WS_VISIBLE, 10, 10, 240, 160, parent,
                                      nullptr, systemClass ? nullptr : instance, nullptr);
  if (opened && systemClass && !SetWindowSubclass(opened, quitOnDestroy, 0, 0)) {
    DestroyWindow(opened);
    return nullptr;
  }
  return opened;
}

HWND open(HINSTANCE instance, const std::string& request) {
  const std::string::size_type space = request.find(' ');
  const std::string kind = request.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : request.substr(space + 1);
  if (kind == "window") return openTopLevel(instance, wideOf(rest));
  if (kind == "child") return openChild(instance, rest);
  return nullptr;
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
  window = open(instance, readLine(input));
  if (!window) return 1;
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
