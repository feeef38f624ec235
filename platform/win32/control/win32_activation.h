// Control API of the Win32 layer: what the activation-context calls recorded, for tests only.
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

}  // namespace win32ctl
