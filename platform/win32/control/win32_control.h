// Control API of the Win32 layer, for tests and the harness only (never for the plug-in): make calls
// fail on purpose and observe what the plug-in asked of the layer.
#pragma once

#include <cstddef>

#include <win32/types.h>

namespace win32ctl {

// A call that can be made to fail. An injected failure looks exactly like a real one: the same
// return value and the same GetLastError (or errno) as the call's own failure path.
enum class Fault {
  TempPath,    // GetTempPathW returns 0, ERROR_NO_UNICODE_TRANSLATION
  FileOpen,    // _wfopen_s returns EACCES with *stream == nullptr
  AddHandler,  // AddVectoredExceptionHandler returns NULL, ERROR_NOT_ENOUGH_MEMORY
  LoadLibrary, // LoadLibraryW returns NULL, ERROR_MOD_NOT_FOUND
  Allocation,  // reserved for the allocations of later parts of the layer
  RegisterClass, // RegisterClassW/RegisterClassExW return 0, ERROR_NOT_ENOUGH_MEMORY
  CreateWindow, // CreateWindowExW returns NULL before any message is sent, ERROR_NOT_ENOUGH_MEMORY
  SetHook,     // SetWindowsHookExW returns NULL, ERROR_NOT_ENOUGH_MEMORY
  SetSubclass, // SetWindowSubclass returns FALSE and leaves the last error alone, as comctl32 does
  PostMessage, // PostMessageW/PostThreadMessageW return FALSE, ERROR_NOT_ENOUGH_QUOTA (a full queue)
  GetDC,       // GetDC returns NULL, ERROR_NOT_ENOUGH_MEMORY
  CreateFont,  // CreateFontW/CreateFontIndirectW return NULL, ERROR_NOT_ENOUGH_MEMORY
  DeleteObject, // DeleteObject returns FALSE and the object stays alive
  EnumWindows, // EnumWindows/EnumChildWindows return FALSE without a callback, ERROR_NOT_ENOUGH_MEMORY
  SetWindowRgn, // SetWindowRgn returns 0 and the region stays the caller's, ERROR_NOT_ENOUGH_MEMORY
  SetWindowPos, // SetWindowPos/MoveWindow return FALSE before any message is sent, ERROR_ACCESS_DENIED
  CreateRgn,   // CreateRectRgn/CreateEllipticRgn return NULL, ERROR_NOT_ENOUGH_MEMORY
  CreateAccel, // CreateAcceleratorTableW returns NULL, ERROR_NOT_ENOUGH_MEMORY
  CopyAccel,   // CopyAcceleratorTableW with a destination copies nothing and returns 0, as for a table
               // destroyed after its entries were counted; counting (a null destination) still works
  Count        // the number of faults; keep it last
};

// The next `count` calls of `fault`'s function fail (replacing any count still pending).
WIN32_LAYER_API void failNext(Fault fault, unsigned count);
// Clears every pending injected failure.
WIN32_LAYER_API void reset();

// The number of times an exception left an application callback (a window, subclass or hook procedure,
// an enumeration callback) since the last reset(). Windows makes no promise for such an exception; the
// layer lets it go on unchanged and counts it here, once for each callback it leaves.
WIN32_LAYER_API std::size_t callbackEscapes();

// The vectored exception handlers registered now.
WIN32_LAYER_API std::size_t vectoredHandlerCount();

// Whether DisableThreadLibraryCalls has been called for `module` since LoadLibraryW loaded it.
WIN32_LAYER_API bool threadLibraryCallsDisabled(HMODULE module);

} // namespace win32ctl
