#include "import_faults.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

std::array<unsigned, static_cast<std::size_t>(InjectedFault::count)> pendingFailures{};

// True (and one pending failure used up) when the call is to fail.
bool injected(InjectedFault fault) {
  unsigned& pending = pendingFailures[static_cast<std::size_t>(fault)];
  if (pending == 0) return false;
  --pending;
  return true;
}

struct Subclass {
  HWND window;
  SUBCLASSPROC procedure;
  UINT_PTR id;
  bool operator==(const Subclass&) const = default;
};

struct Noted {
  std::vector<HHOOK> hooks;
  std::vector<PVOID> exceptionHandlers;
  std::vector<Subclass> subclasses;
};
Noted noted;

template <class Value>
void forget(std::vector<Value>& values, const Value& value) {
  values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

// The function that a replaced entry held: one for each replacement, taken from the first entry replaced.
template <auto Replacement>
decltype(Replacement)& original() {
  static decltype(Replacement) function = nullptr;
  return function;
}

template <class Result>
Result fail(DWORD error, Result result) {
  SetLastError(error);
  return result;
}

DWORD WINAPI getTempPath(DWORD length, LPWSTR buffer) {
  if (injected(InjectedFault::TempPath)) return fail(ERROR_NO_UNICODE_TRANSLATION, DWORD{0});
  return original<getTempPath>()(length, buffer);
}

errno_t __cdecl openFile(FILE** stream, const wchar_t* name, const wchar_t* mode) {
  if (stream && name && mode && injected(InjectedFault::FileOpen)) {
    *stream = nullptr;
    errno = EACCES;
    return EACCES;
  }
  return original<openFile>()(stream, name, mode);
}

PVOID WINAPI addHandler(ULONG first, PVECTORED_EXCEPTION_HANDLER handler) {
  if (handler && injected(InjectedFault::AddHandler)) return fail(ERROR_NOT_ENOUGH_MEMORY, PVOID{nullptr});
  const PVOID registration = original<addHandler>()(first, handler);
  if (registration) noted.exceptionHandlers.push_back(registration);
  return registration;
}

ULONG WINAPI removeHandler(PVOID registration) {
  const ULONG removed = original<removeHandler>()(registration);
  if (removed) forget(noted.exceptionHandlers, registration);
  return removed;
}

ATOM WINAPI registerClass(const WNDCLASSW* windowClass) {
  if (windowClass && injected(InjectedFault::RegisterClass)) return fail(ERROR_NOT_ENOUGH_MEMORY, ATOM{0});
  return original<registerClass>()(windowClass);
}

ATOM WINAPI registerClassEx(const WNDCLASSEXW* windowClass) {
  if (injected(InjectedFault::RegisterClass)) return fail(ERROR_NOT_ENOUGH_MEMORY, ATOM{0});
  return original<registerClassEx>()(windowClass);
}

HWND WINAPI createWindow(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter) {
  if (injected(InjectedFault::CreateWindow)) return fail(ERROR_NOT_ENOUGH_MEMORY, HWND{nullptr});
  return original<createWindow>()(exStyle, className, title, style, x, y, width, height, parent, menu, instance,
                                  parameter);
}

HHOOK WINAPI setHook(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId) {
  if (injected(InjectedFault::SetHook)) return fail(ERROR_NOT_ENOUGH_MEMORY, HHOOK{nullptr});
  const HHOOK hook = original<setHook>()(kind, procedure, module, threadId);
  if (hook) noted.hooks.push_back(hook);
  return hook;
}

BOOL WINAPI unhook(HHOOK hook) {
  const BOOL removed = original<unhook>()(hook);
  if (removed) forget(noted.hooks, hook);
  return removed;
}

// comctl32 leaves the last error alone when it refuses.
BOOL WINAPI setSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  if (procedure && injected(InjectedFault::SetSubclass)) return FALSE;
  const BOOL installed = original<setSubclass>()(window, procedure, id, data);
  const Subclass subclass{window, procedure, id};
  if (installed && std::find(noted.subclasses.begin(), noted.subclasses.end(), subclass) == noted.subclasses.end()) {
    noted.subclasses.push_back(subclass);
  }
  return installed;
}

BOOL WINAPI postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (injected(InjectedFault::PostMessage)) return fail(ERROR_NOT_ENOUGH_QUOTA, FALSE);
  return original<postMessage>()(window, message, wParam, lParam);
}

BOOL WINAPI postThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  if (injected(InjectedFault::PostMessage)) return fail(ERROR_NOT_ENOUGH_QUOTA, FALSE);
  return original<postThreadMessage>()(threadId, message, wParam, lParam);
}

// A window that does not exist fails as it would without the fault.
HDC WINAPI getDC(HWND window) {
  if ((!window || IsWindow(window)) && injected(InjectedFault::GetDC)) {
    return fail(ERROR_NOT_ENOUGH_MEMORY, HDC{nullptr});
  }
  return original<getDC>()(window);
}

HFONT WINAPI createFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  if (injected(InjectedFault::CreateFont)) return fail(ERROR_NOT_ENOUGH_MEMORY, HFONT{nullptr});
  return original<createFont>()(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, face);
}

HFONT WINAPI createFontIndirect(const LOGFONTW* font) {
  if (font && injected(InjectedFault::CreateFont)) return fail(ERROR_NOT_ENOUGH_MEMORY, HFONT{nullptr});
  return original<createFontIndirect>()(font);
}

// The object stays alive, and the last error is left alone.
BOOL WINAPI deleteObject(HGDIOBJ object) {
  if (object && injected(InjectedFault::DeleteObject)) return FALSE;
  return original<deleteObject>()(object);
}

// Neither calls back.
BOOL WINAPI enumWindows(WNDENUMPROC callback, LPARAM parameter) {
  if (injected(InjectedFault::EnumWindows)) return fail(ERROR_NOT_ENOUGH_MEMORY, FALSE);
  return original<enumWindows>()(callback, parameter);
}

BOOL WINAPI enumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter) {
  if (injected(InjectedFault::EnumWindows)) return fail(ERROR_NOT_ENOUGH_MEMORY, FALSE);
  return original<enumChildWindows>()(parent, callback, parameter);
}

// The region stays the caller's.
int WINAPI setWindowRegion(HWND window, HRGN region, BOOL redraw) {
  if (injected(InjectedFault::SetWindowRgn)) return fail(ERROR_NOT_ENOUGH_MEMORY, 0);
  return original<setWindowRegion>()(window, region, redraw);
}

// Refused before the window hears of it.
BOOL WINAPI setWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (injected(InjectedFault::SetWindowPos)) return fail(ERROR_ACCESS_DENIED, FALSE);
  return original<setWindowPos>()(window, insertAfter, x, y, width, height, flags);
}

BOOL WINAPI moveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (injected(InjectedFault::SetWindowPos)) return fail(ERROR_ACCESS_DENIED, FALSE);
  return original<moveWindow>()(window, x, y, width, height, repaint);
}

HRGN WINAPI createRectRegion(int left, int top, int right, int bottom) {
  if (injected(InjectedFault::CreateRgn)) return fail(ERROR_NOT_ENOUGH_MEMORY, HRGN{nullptr});
  return original<createRectRegion>()(left, top, right, bottom);
}

HRGN WINAPI createEllipticRegion(int left, int top, int right, int bottom) {
  if (injected(InjectedFault::CreateRgn)) return fail(ERROR_NOT_ENOUGH_MEMORY, HRGN{nullptr});
  return original<createEllipticRegion>()(left, top, right, bottom);
}

HACCEL WINAPI createAccelerators(LPACCEL entries, int count) {
  if (injected(InjectedFault::CreateAccel)) return fail(ERROR_NOT_ENOUGH_MEMORY, HACCEL{nullptr});
  return original<createAccelerators>()(entries, count);
}

// Copies nothing, as for a table destroyed after its entries were counted; counting still works.
int WINAPI copyAccelerators(HACCEL table, LPACCEL entries, int count) {
  if (entries && injected(InjectedFault::CopyAccel)) return 0;
  return original<copyAccelerators>()(table, entries, count);
}

struct Replaced {
  const char* dll;
  const char* function;
  void* replacement;
  void** original;
};

template <auto Replacement>
Replaced replaced(const char* dll, const char* function) {
  return {dll, function, reinterpret_cast<void*>(Replacement), reinterpret_cast<void**>(&original<Replacement>())};
}

const std::array replacedFunctions = {
    replaced<getTempPath>("kernel32.dll", "GetTempPathW"),
    replaced<addHandler>("kernel32.dll", "AddVectoredExceptionHandler"),
    replaced<removeHandler>("kernel32.dll", "RemoveVectoredExceptionHandler"),
    replaced<openFile>("msvcrt.dll", "_wfopen_s"),
    replaced<registerClass>("user32.dll", "RegisterClassW"),
    replaced<registerClassEx>("user32.dll", "RegisterClassExW"),
    replaced<createWindow>("user32.dll", "CreateWindowExW"),
    replaced<setHook>("user32.dll", "SetWindowsHookExW"),
    replaced<unhook>("user32.dll", "UnhookWindowsHookEx"),
    replaced<postMessage>("user32.dll", "PostMessageW"),
    replaced<postThreadMessage>("user32.dll", "PostThreadMessageW"),
    replaced<getDC>("user32.dll", "GetDC"),
    replaced<enumWindows>("user32.dll", "EnumWindows"),
    replaced<enumChildWindows>("user32.dll", "EnumChildWindows"),
    replaced<setWindowRegion>("user32.dll", "SetWindowRgn"),
    replaced<setWindowPos>("user32.dll", "SetWindowPos"),
    replaced<moveWindow>("user32.dll", "MoveWindow"),
    replaced<createAccelerators>("user32.dll", "CreateAcceleratorTableW"),
    replaced<copyAccelerators>("user32.dll", "CopyAcceleratorTableW"),
    replaced<createFont>("gdi32.dll", "CreateFontW"),
    replaced<createFontIndirect>("gdi32.dll", "CreateFontIndirectW"),
    replaced<deleteObject>("gdi32.dll", "DeleteObject"),
    replaced<createRectRegion>("gdi32.dll", "CreateRectRgn"),
    replaced<createEllipticRegion>("gdi32.dll", "CreateEllipticRgn"),
    replaced<setSubclass>("comctl32.dll", "SetWindowSubclass"),
};

// Whether comctl32 still has the subclass: asked of the comctl32 that installed it.
bool stillInstalled(const Subclass& subclass) {
  using GetWindowSubclass = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR*);
  HMODULE comctl32 = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(original<setSubclass>()), &comctl32)) {
    return false;
  }
  const auto query =
      reinterpret_cast<GetWindowSubclass>(reinterpret_cast<void (*)()>(GetProcAddress(comctl32, "GetWindowSubclass")));
  DWORD_PTR data = 0;
  return query && query(subclass.window, subclass.procedure, subclass.id, &data);
}

}  // namespace

ImportedCalls::ImportedCalls(const std::vector<HMODULE>& modules) {
  clearImportedFaults();
  noted = Noted{};
  for (HMODULE module : modules) {
    for (const Replaced& function : replacedFunctions) {
      for (void** entry : importEntries(module, function.dll, function.function)) {
        // Every module must call the same function through its entry, or one replacement could not serve them all.
        if (*function.original && *function.original != *entry) {
          throw std::runtime_error(std::string("the modules bind different functions ") + function.function);
        }
        *function.original = *entry;
        replaced_.emplace_back(entry, function.replacement);
      }
    }
  }
}

ImportedCalls::~ImportedCalls() { clearImportedFaults(); }

void failNextImportedCalls(InjectedFault fault, unsigned count) {
  pendingFailures[static_cast<std::size_t>(fault)] = count;
}

void clearImportedFaults() { pendingFailures.fill(0); }

ImportedHoldings importedHoldings() {
  std::erase_if(noted.subclasses, [](const Subclass& subclass) { return !stillInstalled(subclass); });
  return {noted.hooks.size(), noted.subclasses.size(), noted.exceptionHandlers.size()};
}
