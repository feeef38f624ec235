// What the module lookups need of the loader's reference counts.
#pragma once

#include <windows.h>

namespace win32 {

// Takes one more reference on a module that LoadLibraryW loaded, or pins it so that it is never
// unloaded. Images that came with the program are never unloaded, so for them this does nothing.
void retainModule(HMODULE module, bool pin);

} // namespace win32
