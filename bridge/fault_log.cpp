#include "bridge/fault_log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cwchar>
#include <memory>

#include "bridge/native_bridge.h"

namespace {

constexpr size_t pathLength = MAX_PATH;
constexpr wchar_t logFileName[] = L"VelmoLegacyInput_fault.log";
constexpr size_t lineLength = 512;
constexpr int faultReportsPerBinding = 32;
constexpr DWORD stackFramesToSkip = 1;  // the handler itself
constexpr DWORD stackFramesReported = 32;
constexpr DWORD compilerThrowCode = 0xE06D7363;
constexpr DWORD errorSeverityBits = 0xC0000000;
constexpr unsigned long long accessWithoutParameters = 99;

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// The module that holds an address and the offset of the address in it; an empty path and offset 0
// when no module holds it.
struct ModuleOffset {
  wchar_t path[pathLength] = L"";
  unsigned long long offset = 0;
};

ModuleOffset locateAddress(const void* address) {
  ModuleOffset where;
  // A call through a null pointer faults at address 0, which lies in no module; asked with a null address,
  // GetModuleHandleExW would answer the program's own module.
  if (!address) return where;
  HMODULE module = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module)) {
    // Windows XP and Wine truncate a path that fills the buffer without a terminating NUL: the path is
    // ended here, as far as the buffer holds it.
    const DWORD length = GetModuleFileNameW(module, where.path, pathLength);
    where.path[std::min<size_t>(length, pathLength - 1)] = L'\0';
    where.offset = reinterpret_cast<ULONG_PTR>(address) - reinterpret_cast<ULONG_PTR>(module);
  }
  return where;
}

// Counts one more report unless the binding has had its share; safe when several threads fault at once.
bool claimFaultReport(NativeBridge& bridge) {
  int reported = bridge.faultCount.load();
  while (reported < faultReportsPerBinding) {
    if (bridge.faultCount.compare_exchange_weak(reported, reported + 1)) return true;
  }
  return false;
}

bool isReportedException(const EXCEPTION_RECORD& record) {
  return record.ExceptionCode != compilerThrowCode &&
         (record.ExceptionCode & errorSeverityBits) == errorSeverityBits;
}

}  // namespace

void appendLogLine(const wchar_t* text) {
  wchar_t folder[pathLength];
  const DWORD folderLength = GetTempPathW(pathLength, folder);
  // A folder too long for the buffer, or for the file name after it, loses the line like a missing
  // folder: the bounded formatting would otherwise stop the process, or the line land elsewhere. Every
  // other line fits its buffer: a module path has at most 260 characters, the texts are short literals.
  if (folderLength == 0 || folderLength + std::size(logFileName) > pathLength) return;
  wchar_t path[pathLength];
  swprintf_s(path, pathLength, L"%ls%ls", folder, logFileName);
  FILE* opened = nullptr;
  if (_wfopen_s(&opened, path, L"a, ccs=UTF-8") != 0) return;
  UniqueFile file(opened);
  fwprintf(file.get(), L"%ls\n", text);
}

void traceMessage(const wchar_t* text, UINT message, WPARAM wParam) {
  wchar_t line[lineLength];
  swprintf_s(line, lineLength, L"[%u] %ls msg=%u wp=%u", GetTickCount(), text, message, static_cast<UINT>(wParam));
  appendLogLine(line);
}

LONG WINAPI logFault(EXCEPTION_POINTERS* exception) {
  NativeBridge* bridge = runningBridge.load();
  if (!bridge || bridge->stopped.load(std::memory_order_relaxed) || !exception || !exception->ExceptionRecord) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (!isReportedException(record) || !claimFaultReport(*bridge)) return EXCEPTION_CONTINUE_SEARCH;

  const ModuleOffset faulting = locateAddress(record.ExceptionAddress);
  const unsigned long long access =
      record.NumberParameters >= 1 ? record.ExceptionInformation[0] : accessWithoutParameters;
  wchar_t line[lineLength];
  swprintf_s(line, lineLength, L"[%u] fault 0x%08X at %ls+0x%llX access=%llu stage=%d/%d", GetTickCount(),
             static_cast<unsigned>(record.ExceptionCode), faulting.path, faulting.offset, access,
             bridge->shortcutStage.load(), bridge->gestureStage.load());
  appendLogLine(line);

  PVOID frames[stackFramesReported];
  const USHORT captured = RtlCaptureStackBackTrace(stackFramesToSkip, stackFramesReported, frames, nullptr);
  for (USHORT index = 0; index < captured; ++index) {
    const ModuleOffset caller = locateAddress(frames[index]);
    swprintf_s(line, lineLength, L"%ls #%u %ls+0x%llX", L"  stack", static_cast<unsigned>(index), caller.path,
               caller.offset);
    appendLogLine(line);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}
