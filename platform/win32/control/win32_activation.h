// Control API of the Win32 layer: what the activation-context calls recorded, and which context was
// active during the calls that Windows ties to one, for tests only.
#pragma once

#include <cstddef>

#include <win32/types.h>

namespace win32ctl {

// The calling thread's innermost active context, or null.
WIN32_LAYER_API HANDLE activeActivationContext();
// How many activations the calling thread has on its stack.
WIN32_LAYER_API std::size_t activationDepth();
// Contexts created and not yet released.
WIN32_LAYER_API std::size_t liveActivationContexts();

// Where the latest context made from a module's resource came from: the module and the resource name (an
// integer id, or the address of a name); null and 0 until one is made.
struct ResourceContextSource {
  HMODULE module = nullptr;
  ULONG_PTR resource = 0;
};
WIN32_LAYER_API ResourceContextSource lastResourceContextSource();

// The calls that run in the caller's activation context: Windows ties a window class, a window and a
// common-controls subclassing to the context active when they were made, and a subclass procedure's
// default processing runs the next procedures in the context active at its call.
enum class ContextualCall {
  RegisterClass, // RegisterClassW and RegisterClassExW
  CreateWindow,  // CreateWindowExW
  SetSubclass,   // SetWindowSubclass
  DefSubclass,   // DefSubclassProc
  Count          // the number of calls; keep it last
};

// The context that was active on its caller's thread during the latest call of `call` on any thread,
// whether the call succeeded or not; null when none was active or no such call has been made.
WIN32_LAYER_API HANDLE activationContextOfLastCall(ContextualCall call);

}  // namespace win32ctl
