#include "foreign_windows.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "utf8_text.h"

namespace {

// A helper process with the write end of its standard input: closing it ends the helper.
struct Helper {
  HANDLE process = nullptr;
  HANDLE input = nullptr;
};
std::vector<Helper> helpers;

constexpr DWORD exitTimeout = 5000;  // ms

std::wstring helperPath() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length < MAX_PATH ? length : 0);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"vlxr-foreign-window.exe";
}

[[noreturn]] void cannot(const std::string& what) {
  throw std::runtime_error("the window of another process cannot be opened: " + what + " (error " +
                           std::to_string(GetLastError()) + ")");
}

// An anonymous pipe whose end `childEnd` (0 read, 1 write) the helper inherits.
void makePipe(HANDLE (&ends)[2], int childEnd) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  if (!CreatePipe(&ends[0], &ends[1], &inheritable, 0)) cannot("no pipe");
  SetHandleInformation(ends[1 - childEnd], HANDLE_FLAG_INHERIT, 0);
}

// Starts the helper with the two pipe ends as its standard input and output, and with no other handle.
HANDLE startHelper(HANDLE input, HANDLE output) {
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  HANDLE inherited[] = {input, output};
  if (!InitializeProcThreadAttributeList(list, 1, 0, &size) ||
      !UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr,
                                 nullptr)) {
    cannot("no handle list");
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input;
  startup.StartupInfo.hStdOutput = output;
  startup.lpAttributeList = list;
  std::wstring path = helperPath();
  std::wstring commandLine = L"\"" + path + L"\"";
  PROCESS_INFORMATION started{};
  const BOOL created = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, /*bInheritHandles=*/TRUE,
                                      EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo, &started);
  DeleteProcThreadAttributeList(list);
  if (!created) cannot("vlxr-foreign-window.exe does not start");
  CloseHandle(started.hThread);
  return started.hProcess;
}

void writeLine(HANDLE pipe, const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  if (!WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) cannot("the helper stopped");
}

// Answers what other threads send to this thread's windows, taking nothing from the queue: the helper's
// child of one of our windows notifies its parent as it is made and destroyed (WM_PARENTNOTIFY), and the
// helper waits for the answer.
void answerSends() {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Waits for the helper's answer, a line, answering sends meanwhile; empty when the helper ends without
// one or does not answer in time.
std::string readAnswer(HANDLE pipe, HANDLE process) {
  std::string line;
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < exitTimeout) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return line;  // the helper ended
    for (; available > 0; --available) {
      char character = 0;
      DWORD read = 0;
      if (!ReadFile(pipe, &character, 1, &read, nullptr) || read != 1) return line;
      if (character == '\n') return line;
      line += character;
    }
    MsgWaitForMultipleObjects(1, &process, FALSE, 10, QS_SENDMESSAGE);
    answerSends();
  }
  return line;
}

// Ends the helper, answering sends while it closes its window (a child of ours notifies its parent).
void end(const Helper& helper) {
  CloseHandle(helper.input);
  const ULONGLONG start = GetTickCount64();
  while (MsgWaitForMultipleObjects(1, &helper.process, FALSE, 10, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    answerSends();
    if (GetTickCount64() - start >= exitTimeout) {
      TerminateProcess(helper.process, 1);
      break;
    }
  }
  CloseHandle(helper.process);
}

// Starts a helper, sends it the request and answers its window.
HWND openWindow(const std::string& request) {
  HANDLE input[2];
  HANDLE output[2];
  makePipe(input, 0);
  makePipe(output, 1);
  HANDLE process = nullptr;
  try {
    process = startHelper(input[0], output[1]);
  } catch (...) {
    for (HANDLE handle : {input[0], input[1], output[0], output[1]}) CloseHandle(handle);
    throw;
  }
  CloseHandle(input[0]);
  CloseHandle(output[1]);
  helpers.push_back({process, input[1]});
  // The helper answers with its window's handle; it closes its output on failure.
  writeLine(input[1], request);
  const std::string answer = readAnswer(output[0], process);
  CloseHandle(output[0]);
  const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(answer.c_str(), nullptr, 10)));
  if (!IsWindow(window)) cannot("the helper opened no window");
  return window;
}

}  // namespace

HWND openForeignWindow(const wchar_t* title) { return openWindow("window " + utf8Of(title)); }

HWND openForeignChild(HWND parent, const wchar_t* className) {
  return openWindow("child " + std::to_string(reinterpret_cast<UINT_PTR>(parent)) + " " + utf8Of(className));
}

void closeForeignWindows() {
  for (const Helper& helper : helpers) end(helper);
  helpers.clear();
}
